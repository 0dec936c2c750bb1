/*
 * Runs a button that pays a configured reward for a video, a set number of times, and then hides
 * for a rest. Awake reads the configuration and SetUI decides whether the button shows. A click
 * asks AdManager for a video; its reward arrives in OnAdReward, which sends analytics, then lets
 * AdFinished store the count, the rest and the payment before DoAnimation shows them. The count
 * and the end of the rest live in player prefs and so outlast the object, while the configuration
 * is read again on each Awake.
 */
#include "store/ads/topbar_ad_button_controller.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/ui/coin_animator.h"
#include "core/ui/menu_shell.h"
#include "core/util/json_fields.h"
#include "core/util/log.h"
#include "core/util/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/platform/json_read.h"
#include "progression/achievements/achievements_manager.h"
#include "services/services.h"
#include "store/ads/ad_manager.h"
#include "store/shop/iap_manager.h"
#include "store/shop/store_controller.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(TopbarAdButtonController::I);

namespace {

const std::string kWatchesKey = "TopbarAdWatchesLeft";
const std::string kCooldownKey = "adTopbar_ReadyDateTime";
const char* const kKindNames[] = {"COINS", "GEMS", "FUEL"};

}  // namespace

// All or nothing: the values go into a local object, and the first bad field rejects the whole
// text, so a caller can't receive a half-read configuration. The error is written only on failure,
// and its pointer may be null.
std::optional<TopbarAdButtonConfigJSON> TopbarAdButtonConfigJSON::Parse(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<TopbarAdButtonConfigJSON> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  nlohmann::json j = engine::platform::ParseJson(text).value_or(nlohmann::json());
  if (!j.is_object()) return fail("not a JSON object");
  TopbarAdButtonConfigJSON c;
  // Both bounds are inclusive. rewardType must stay within 0 to 2 because it indexes the three
  // entries of kKindNames; a 3 is rejected as out of range. At least one watch is required, while
  // a cooldown of 0 minutes is allowed and means no rest.
  struct Field {
    const char* name;
    int* out;
    int min, max;
  } fields[] = {{"rewardType", &c.rewardType, 0, 2},
                {"rewardAmount", &c.rewardAmount, 1, INT_MAX},
                {"totalWatchesBeforeCooldown", &c.totalWatchesBeforeCooldown, 1, INT_MAX},
                {"cooldownInMinutes", &c.cooldownInMinutes, 0, INT_MAX}};
  for (const Field& f : fields) {
    auto it = j.find(f.name);
    auto v = it == j.end() ? std::nullopt : JsonValue<int>::From(*it);
    if (!v) return fail(fmt::format("\"{}\" is no whole number", f.name));
    if (*v < f.min || *v > f.max) return fail(fmt::format("\"{}\" is {}, out of range", f.name, *v));
    *f.out = *v;
  }
  return c;
}

void TopbarAdButtonController::Awake() {
  RewardedAdRequester::Awake();
  I = this;
  ReadConfig();
  // -1 means that no count was ever stored, so only then is it filled here. A changed total in the
  // configuration doesn't touch a stored count; it takes effect at the next refill in AdFinished.
  if (WatchesLeft() == -1) WatchesLeft(config.totalWatchesBeforeCooldown);
}

void TopbarAdButtonController::OnDestroy() {
  RewardedAdRequester::OnDestroy();
  if (I.get() == this) I = nullptr;
}

void TopbarAdButtonController::ReadConfig() {
  // Text that is already set wins over the file. A file that can't be loaded leaves the text
  // empty, which Parse turns down.
  if (defaultJSON.empty()) defaultJSON = Resources::LoadText(kDefaultFile).value_or("");
  std::string error;
  auto fromDefault = TopbarAdButtonConfigJSON::Parse(defaultJSON, &error);
  if (!fromDefault)
    Log::Error("Top bar video: the built-in configuration is bad (" + error + "); fixed values are used");
  const std::string remote = services::Services::remoteConfig().GetJson("TopbarAdButtonConfigJSON", defaultJSON);
  // The choice falls in three steps: the remote text, then the parsed default, then the struct's
  // own initial values. config therefore always ends up with usable numbers.
  if (auto c = TopbarAdButtonConfigJSON::Parse(remote, &error)) {
    config = *c;
    return;
  }
  Log::Error("Top bar video: the remote \"TopbarAdButtonConfigJSON\" is bad (" + error + "); the default stands");
  config = fromDefault.value_or(TopbarAdButtonConfigJSON{});
}

int TopbarAdButtonController::WatchesLeft() { return PlayerPrefsBridge::GetInt(kWatchesKey, -1); }

void TopbarAdButtonController::WatchesLeft(int left) { PlayerPrefsBridge::SetInt(kWatchesKey, left); }

TopbarAdButtonController::TimePoint TopbarAdButtonController::CooldownEndTime() {
  // Without a readable date the end is the earliest possible time, which lies before any current
  // time, so nothing holds the button back.
  return ShopClock::ReadDate(kCooldownKey).value_or(TimePoint::min());
}

void TopbarAdButtonController::CooldownEndTime(std::optional<TimePoint> end) {
  // An empty value leaves the stored date as it was; it doesn't clear it.
  if (end) ShopClock::WriteDate(kCooldownKey, *end);
}

bool TopbarAdButtonController::IsOnCooldown() const {
  // A date written while the clock ran ahead holds the button no longer than one rest.
  auto end = ShopClock::PullWithin(CooldownEndTime(), std::chrono::minutes(config.cooldownInMinutes));
  return end > ShopClock::Now();
}

void TopbarAdButtonController::ToggleButton(bool tgl) {
  if (adButton) adButton->gameObject().SetActive(tgl);
}

void TopbarAdButtonController::SetUI() {
  // Being online is judged by the store's initialisation, so without an IAPManager the button
  // stays hidden.
  const bool online = IAPManager::I && IAPManager::I->_isInitialized;
  if (!online || IsOnCooldown() || GameDataManager::ShowTutorial) {
    ToggleButton(false);
    return;
  }
  ToggleButton(true);
  if (rewardText) rewardText->text(fmt::format("<sprite={}>{}", config.rewardType, config.rewardAmount));
}

void TopbarAdButtonController::OnAdButtonClick() {
  // Until the previous reward has landed a click does nothing, not even the sound.
  if (animating) return;
  AdManager::currentActiveMenuAdController = AdRequester::Topbar;
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  AdManager::ShowRewardedAd(false);
}

void TopbarAdButtonController::OnAdReward() {
  AchievementsManager::UpdateAchievementProgress(AchievementsManager::TenAdsWatched, 1);
  // Must come before AdFinished, which changes both the balance and the watch count that the event
  // reports as they stood before the payment.
  SendAdAnalytics();
  AdFinished();
}

void TopbarAdButtonController::SendAdAnalytics() {
  int before = kind() == RewardType::COINS  ? BalanceManager::coins
               : kind() == RewardType::GEMS ? BalanceManager::gems
               : GameDataManager::I         ? GameDataManager::I->CurrentFuel()
                                            : 0;
  int level = GameDataManager::I ? GameDataManager::I->LevelID() : 1;
  int section = GameDataManager::I ? GameDataManager::I->SectionID() : 1;
  services::Services::analytics().CustomEvent(
      "topbar_ad", {{"rewardType", std::string(kKindNames[config.rewardType])},
                    {"balanceBeforeAd", before},
                    {"watchesLeft", fmt::format("{}/{}", WatchesLeft(), config.totalWatchesBeforeCooldown)},
                    {"levelnumber", level},
                    {"sectionnumber", section}});
  AdManager::SentAdEvents();
}

void TopbarAdButtonController::AdFinished() {
  int left = WatchesLeft() - 1;
  WatchesLeft(left);
  // With a total of 3, the first two videos store 2 and 1. The third reaches 0, so the count goes
  // straight back to 3 for the time after the rest, and the rest begins now.
  if (left <= 0) {
    WatchesLeft(config.totalWatchesBeforeCooldown);
    CooldownEndTime(ShopClock::Now() + std::chrono::minutes(config.cooldownInMinutes));
  }
  switch (kind()) {
    case RewardType::COINS:
      BalanceManager::AddCoins(config.rewardAmount);
      break;
    case RewardType::GEMS:
      BalanceManager::AddGems(config.rewardAmount);
      break;
    case RewardType::FUEL:
      if (GameDataManager::I) {
        GameDataManager::I->SetCurrentFuel(GameDataManager::I->CurrentFuel() + config.rewardAmount, true);
      } else {
        Log::Error("Top bar video: no progress record to add the fuel to");
      }
      break;
  }
  // The count, the rest and the reward are saved before anything flies.
  PlayerPrefsBridge::Flush();
  Log::Message(fmt::format("Top bar video: paid {} {}", config.rewardAmount, kKindNames[config.rewardType]));
  DoAnimation(config.rewardAmount);
}

void TopbarAdButtonController::DoAnimation(int added) {
  // The landed callback is the one place that clears this, so the path with a flight and the path
  // without one both have to end there.
  animating = true;
  StoreController* shop = StoreController::I.get();
  MenuShell* menu = MenuShell::I.get();
  struct Flight {
    engine::Ref<CoinAnimator> animator;
    engine::ui::Text* target = nullptr;
    float endSize = 74.2f;
    int final = 0;
  } f;
  // If the shop or the menu is missing, f keeps its null animator and target, and the check
  // further down skips the flight.
  if (shop && menu) {
    switch (kind()) {
      case RewardType::COINS:
        // AdFinished has already paid, so the balance given here is the final figure, reward
        // included.
        f = {shop->coinAnimator, menu->coinsText(), 71.2f, BalanceManager::coins};
        break;
      case RewardType::GEMS:
        f = {shop->gemAnimator, menu->gemsText(), 74.2f, BalanceManager::gems};
        break;
      case RewardType::FUEL:
        f = {shop->fuelAnimator, menu->fuelText(), 74.2f, GameDataManager::I ? GameDataManager::I->CurrentFuel() : 0};
        break;
    }
  }
  const bool dialogOpen = CoinAnimator::notEnoughDialogOpen && CoinAnimator::notEnoughDialogOpen();
  // This object may be gone when the reward lands, so the callback holds a Ref. The top bar is
  // updated before that check, because its values need refreshing even if the button no longer
  // exists.
  engine::Ref<TopbarAdButtonController> self = this;
  auto landed = [self] {
    if (MenuShell::I) {
      MenuShell::I->UpdateTopBarValues();
      MenuShell::I->RefreshFuelDisplays();
    }
    if (!self) return;
    self->animating = false;
    // Decides anew whether the button shows; after the last watch the rest has begun and this
    // hides it.
    self->SetUI();
  };
  if (!f.animator || !f.target || !rewardText || dialogOpen) {
    // Paid all the same; only the picture is missing where the shop's animators are.
    landed();
    return;
  }
  f.animator->AnimateFromPositionToPosition(
      CoinAnimator::GetFirstCharPosition(*rewardText), CoinAnimator::GetFirstCharPosition(*f.target), *f.target,
      rewardText->fontSize, f.endSize, added, f.final, landed, kind() == RewardType::FUEL);
}
