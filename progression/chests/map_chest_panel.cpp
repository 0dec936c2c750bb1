/*
 * Takes one section's reward from claimable to paid and shows it flying to the top bar. UpdateUI
 * sets the state, and Collect acts only on a panel in the Claim state: it stores the claim and
 * pays at once, so what follows is only for show. The top bar slides down, FlyReward sends the
 * icons to the matching counter, and FlightEnded puts everything back. The static animating flag
 * is shared by the panels, so a claim is refused while another one's flight runs. Hooks and menu
 * objects are optional and are tested before use.
 */
#include "progression/chests/map_chest_panel.h"

#include <fmt/format.h>

#include <cstdlib>

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "progression/chests/chests_manager.h"
#include "progression/chests/chests_ui_controller.h"
#include "services/services.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(MapChestPanel::hooks, MapChestPanel::animating);

namespace {

using RewardType = ChestRewardsData::RewardType;

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

engine::Vec2 ScreenCentre(const engine::Component& c) {
  // Without a RectTransform the result is the default Vec2, not an error.
  auto* rt = c.gameObject().GetComponent<engine::ui::RectTransform>();
  return rt ? rt->screenBounds().center() : engine::Vec2{};
}

}  // namespace

std::string MapChestPanel::ClaimedKey(int levelID, int sectionID) {
  return fmt::format("ChestsRewardClaimed_{}_{}", levelID, sectionID);
}

// Counts levels from 0 where the newer key counts from 1: level 3 is "ChestsRewardClaimed2" here
// and "ChestsRewardClaimed_3_1" for its first section there.
std::string MapChestPanel::LegacyClaimedKey(int levelID) { return fmt::format("ChestsRewardClaimed{}", levelID - 1); }

// Reading can write to the store although the method is const: the first read of a section under
// an old level key stores the section's own key.
bool MapChestPanel::Claimed() const {
  const std::string key = ClaimedKey(levelID, sectionID);
  // The old one-per-level key still claims its three sections; the section's own
  // key takes it over once, rather than being written again at every read.
  if (PlayerPrefsBridge::GetInt(LegacyClaimedKey(levelID), 0) == 1 && PlayerPrefsBridge::GetInt(key, 0) != 1) {
    PlayerPrefsX::SetBool(key, true);
  }
  return PlayerPrefsBridge::GetInt(key, 0) == 1;
}

void MapChestPanel::Claimed(bool on) const {
  const std::string key = ClaimedKey(levelID, sectionID);
  // Compares first, so that setting the value it already has causes no write.
  if ((PlayerPrefsBridge::GetInt(key, 0) == 1) != on) PlayerPrefsX::SetBool(key, on);
}

engine::Color MapChestPanel::RewardColor(RewardType type) {
  switch (type) {
    case RewardType::FUEL:
      return {0.69f, 0.77f, 0.23f, 1};
    case RewardType::COINS:
      return {0.98f, 0.75f, 0.38f, 1};
    case RewardType::GEMS:
      // Gems leave the switch for the colour at the end, which also serves a value outside the
      // listed ones.
      break;
  }
  return {0.64f, 0.74f, 0.75f, 1};
}

void MapChestPanel::UpdateUI(State newState, RewardType rewardType, std::optional<std::string> newRewardText,
                             std::optional<std::string> newProgressText) {
  // Cached before the icon is appended, so Collect can build its own text from the plain "3/3".
  // Passing no progress text empties the cache but leaves the label as it is.
  progressTextCached = newProgressText.value_or("");
  state = newState;
  // The search keeps a text that already carries an icon, like the one from Collect, from getting
  // a second.
  if (newProgressText && newProgressText->find("sprite") == std::string::npos) *newProgressText += " <sprite=0>";
  if (rewardText && newRewardText) rewardText->text(*newRewardText);
  if (progressText && newProgressText) progressText->text(*newProgressText);
  if (claimButtonText) claimButtonText->text(TextManager::claim);
  if (txtPanelHint) txtPanelHint->text(TextManager::MAP_LEVEL_REWARD);
  if (claimObjects) Show(&claimObjects->gameObject(), state == State::Claim);
  Show(tick.get(), state != State::Normal);
  Show(hint.get(), levelID == 1 && sectionID == 1);
  if (rewardText) {
    // The label's own sprite set is read once, before the first swap. Read later, it could already
    // be the fuel set, and a panel going back to coins or gems would keep fuel icons.
    if (!defaultRewardSpritesRead_) {
      defaultRewardSprites_ = rewardText->spriteSet();
      defaultRewardSpritesRead_ = true;
    }
    rewardText->color = RewardColor(rewardType);
    rewardText->spriteSet(rewardType == RewardType::FUEL ? fuelSpriteAsset : defaultRewardSprites_);
  }
  // Runs at every refresh of a claimable panel, not only when the state changes, so the hook must
  // bear repeated calls.
  if (state == State::Claim && hooks.chestPanelClaimable) hooks.chestPanelClaimable(levelID, sectionID);
}

void MapChestPanel::Collect() {
  // Only a panel showing its claim pays, and only once, however it is called.
  if (animating || !ChestsManager::I || state != State::Claim || Claimed()) return;
  animating = true;
  if (claimBtn) claimBtn->interactable(false);
  // Stays locked until FlightEnded, so each path from here on has to reach that method.
  if (hooks.garageButtonInteractable) hooks.garageButtonInteractable(false);
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  // Stored before anything is paid: a further call then stops at the Claimed check above, and the
  // redraw below already reads the section as claimed.
  Claimed(true);
  if (engine::ui::Image* hand = hooks.chestOnboardingHand ? hooks.chestOnboardingHand() : nullptr) {
    // A tween still running on the hand would work against the fade.
    engine::tween::Kill(*hand);
    // The hand may be destroyed during the half second of the fade, so the callback holds a
    // reference it can test.
    engine::Ref<engine::GameObject> handGO = &hand->gameObject();
    engine::tween::FadeAlpha(*hand, 0, 0.5f).OnComplete([handGO] {
      if (handGO) handGO->SetActive(false);
    });
  }
  // Sent ahead of the payment, so the reported gem balance doesn't include this reward.
  services::Services::analytics().CustomEvent("chestsRewardClaim", {{"stage", fmt::format("{}_{}", levelID, sectionID)},
                                                                    {"currentGemsBalance", BalanceManager::gems}});

  auto [value, type] = ChestsManager::I->GetSectionReward(levelID, sectionID);
  const int amount = std::abs(value);
  // Kept because the top bar has to start from the old amount after the tank is already filled.
  const int fuelBefore = GameDataManager::I ? GameDataManager::I->CurrentFuel() : 0;
  switch (type) {
    case RewardType::GEMS:
      BalanceManager::AddGems(amount);
      break;
    case RewardType::COINS:
      BalanceManager::AddCoins(amount);
      break;
    case RewardType::FUEL:
      // The tank may go over its capacity: the reward is never cut.
      if (GameDataManager::I) GameDataManager::I->SetCurrentFuel(fuelBefore + amount, true);
      break;
  }

  TopBar* bar = MenuShell::I ? MenuShell::I->topbar.get() : nullptr;
  if (bar) {
    if (engine::ui::RectTransform* container = hooks.topbarContainer ? hooks.topbarContainer() : nullptr) {
      bar->MoveUnder(*container);
    }
    // Shows just the counter of the currency being paid.
    bar->ToggleContents(type == RewardType::COINS, type == RewardType::GEMS, type == RewardType::FUEL, false);
    bar->ToggleBackground(false);
    if (type == RewardType::FUEL && bar->fuelText && GameDataManager::I) {
      // With 40 in the tank and a reward of 25, the label starts at 40 while the tank already
      // holds 65; the flight then brings it up.
      bar->fuelText->text(TopBar::FormatFuel(fuelBefore, GameDataManager::I->GetTankCapacity()));
    }
  }

  // The pair -1, -1 fits no panel and withdraws the last claimable one. It has to come before the
  // redraw, in which panels that can still be claimed report themselves again.
  if (hooks.chestPanelClaimable) hooks.chestPanelClaimable(-1, -1);
  if (ChestsUIController::I) ChestsUIController::I->UpdateUI();
  // Sets this panel even when there is no controller to do it. The reward text is left out and so
  // stays as it is, ready for the flight.
  UpdateUI(State::Claimed, type, std::nullopt, progressTextCached + " <sprite=0>");
  if (MenuShell::I) MenuShell::I->UpdateMapBtn();
  // UpdateUI has just hidden these objects, as the state is no longer Claim; they are shown again
  // because FlightEnded still moves them.
  if (claimObjects) claimObjects->gameObject().SetActive(true);

  engine::Ref<MapChestPanel> self = this;
  auto fly = [self, type, amount] {
    // The panel can be gone by the time the bar has come down, hence the tested reference.
    if (self) self->FlyReward(type, amount);
  };
  if (bar) {
    bar->SlideDown(0.5f, fly);
  } else {
    fly();
  }
}

void MapChestPanel::FlyReward(RewardType type, int amount) {
  engine::Ref<MapChestPanel> self = this;
  auto ended = [self] {
    if (self) self->FlightEnded();
  };
  TopBar* bar = MenuShell::I ? MenuShell::I->topbar.get() : nullptr;
  CoinAnimator* animator = hooks.animator ? hooks.animator(type) : nullptr;
  engine::ui::Text* target = !bar                        ? nullptr
                             : type == RewardType::GEMS  ? bar->gemsText.get()
                             : type == RewardType::COINS ? bar->coinsText.get()
                                                         : bar->fuelText.get();
  engine::ui::Image* icon = !bar                        ? nullptr
                            : type == RewardType::GEMS  ? bar->gemImage.get()
                            : type == RewardType::COINS ? bar->coinImage.get()
                                                        : bar->fuelImage.get();
  // With no bar there is no target, so that case ends here too. The counters are then set
  // directly, and the flight must still be ended, or animating would stay set and the garage
  // button locked.
  if (!animator || !target || !rewardText) {
    if (MenuShell::I) MenuShell::I->UpdateTopBarValues();
    ended();
    return;
  }
  const engine::Vec2 from = ScreenCentre(*rewardText);
  // Without an icon the flight aims at the first character of the counter.
  const engine::Vec2 to = icon ? ScreenCentre(*icon) : CoinAnimator::GetFirstCharPosition(*target);
  const float startSize = rewardText->fontSize;
  switch (type) {
    case RewardType::GEMS:
      // The last number is the balance with the reward already in it: 10 gems and a reward of 50
      // pass 50 and 60.
      animator->AnimateFromPositionToPosition(from, to, *target, startSize, 74.2f, amount, BalanceManager::gems, ended);
      break;
    case RewardType::COINS:
      animator->AnimateFromPositionToPosition(from, to, *target, startSize, 71.2f, amount, BalanceManager::coins,
                                              ended);
      break;
    case RewardType::FUEL: {
      // The delayed call outlives this method, so it holds references it can test instead of raw
      // pointers.
      engine::Ref<CoinAnimator> fuel = animator;
      engine::Ref<engine::ui::Text> text = target;
      engine::tween::DelayedCall(*this, 0.3f, [fuel, text, from, to, startSize, amount, ended] {
        if (MenuShell::I) MenuShell::I->RefreshFuelDisplays();
        // Ends the flight even if its objects have gone in the meantime, for the same reason as
        // the early exit above.
        if (!fuel || !text || !GameDataManager::I) return ended();
        fuel->AnimateFromPositionToPosition(from, to, *text, startSize, 74.2f, amount,
                                            GameDataManager::I->CurrentFuel(), ended, true);
      });
      break;
    }
  }
}

void MapChestPanel::FlightEnded() {
  if (claimObjects) engine::tween::MoveAnchoredY(*claimObjects, 72, 0.7f).SetEase(engine::tween::Ease::OutQuint);
  // Captures nothing, since hooks is static, and so still works if the panel is destroyed while
  // the bar slides up.
  auto unlock = [] {
    if (hooks.garageButtonInteractable) hooks.garageButtonInteractable(true);
  };
  if (TopBar* bar = MenuShell::I ? MenuShell::I->topbar.get() : nullptr) {
    bar->SlideUp(unlock);
  } else {
    unlock();
  }
  // Cleared without waiting for the bar, whereas the garage button is freed only once the bar
  // reports that it is up.
  animating = false;
  if (hooks.chestOnboardingRewardClaimed) hooks.chestOnboardingRewardClaimed();
}
