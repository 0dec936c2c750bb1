/*
 * Refills the tank from a period start kept in the player prefs, and keeps the displays and the
 * reminder in step with it. UpdateUI starts a routine that calls RefillStep about once a second. A
 * step that finds a period over moves the stored start, then writes the new amount, and the fuel
 * event leads back to UpdateUI and SetFuelFullNotification. That order matters because the
 * reminder is worked out from both the start and the amount.
 */
#include "menu/fuel/fuel_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/util/date_text.h"
#include "core/util/log.h"
#include "core/util/reminder_time.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "menu/menu_controller.h"
#include "services/services.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(FuelController::I);

namespace {

namespace tw = engine::tween;
using namespace std::chrono;

const char* const kPeriodStartKey = "LastRegularFuelRewardDateTime";
const char* const kNotifIdKey = "FuelFullLastNotifID";
const char* const kTextIndexKey = "FuelNotifTextIndex";

std::string HexRGB(engine::Color c) {
  // Clamping comes before scaling, so a channel outside 0 to 1 still gives two digits: 1.2 becomes
  // FF, and 0.5 rounds from 127.5 to 128, which is 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return fmt::format("{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

}  // namespace

void FuelController::Awake() {
  I = this;
  // Only a missing start is written here. An existing one must stay, since the time spent away is
  // paid from it.
  if (!PlayerPrefsBridge::HasKey(kPeriodStartKey)) SetLastRegularFuelRewardDateTimeToNow();
}

void FuelController::OnEnable() {
  // It listens from its first enabling until it is destroyed, once however often it is enabled.
  if (listening_) return;
  listening_ = true;
  MenuTextController::OnLanguageChange.Subscribe(*this, [this] { UpdateUI(); });
  GameDataManager::OnFuelChanged.Subscribe(*this, [this] {
    UpdateUI();
    SetFuelFullNotification();
  });
}

void FuelController::OnDisable() {
  if (regularFuelRewardTimer) StopRoutine(regularFuelRewardTimer);
  // With the handle empty, the next UpdateUI starts a new routine; enabling the component does not
  // start one by itself.
  regularFuelRewardTimer = {};
}

void FuelController::OnDestroy() {
  if (I == this) I = nullptr;
}

// ---- displays ----

float FuelController::BarFill(int current, int capacity) {
  if (capacity <= 0) return 0;
  const int half = capacity / 2;
  // With a capacity of 100, 1 gives 0.01 + 0.03 = 0.04 and 50 gives 0.50 − 0.03 = 0.47. An empty
  // tank gets no lift, so its bar stays at 0.
  const float offset = current < half ? (current == 0 ? 0.f : 0.03f) : -0.03f;
  return static_cast<float>(current) / static_cast<float>(capacity) + offset;
}

void FuelController::UpdateUI() {
  if (!GameDataManager::I) return;
  auto& gdm = *GameDataManager::I;
  const int current = gdm.CurrentFuel(), capacity = gdm.GetTankCapacity(), cost = gdm.GetCurrentLevelFuelCost();
  if (fuelCostText) {
    const engine::Color color = current < cost ? costColorUnaffordable : costColorAffordable;
    fuelCostText->text(
        fmt::format("{}: <color=#{}><alpha=#CC><sprite=2> {}", TextManager::FUEL_COST, HexRGB(color), cost));
  }
  for (TankDisplay& tank : shopTankDisplays) {
    if (tank.valueText) tank.valueText->text(fmt::format("{}/{}", current, capacity));
    if (tank.progressBar) tank.progressBar->fillAmount = BarFill(current, capacity);
  }
  if (MenuController::I) MenuController::I->UpdateTopBarFuelValue();
  if (!regularFuelRewardTimer) regularFuelRewardTimer = StartRoutine(RegularFuelTimerIEnumerator());
}

void FuelController::DoCurrentFuelTextHighlightAnimation() {
  if (!MenuController::I || !MenuController::I->topbar || !MenuController::I->topbar->fuelText) return;
  engine::ui::Text& text = *MenuController::I->topbar->fuelText;
  tw::PunchScale(text.transform(), {1.1f, 1.1f}, 0.24f, 0, 1).SetLoops(1, tw::LoopType::Yoyo);
  const engine::Color before = text.color;
  engine::Ref<engine::ui::Text> ref = text;
  // The colour was read before the fade to white began, so this second tween can lead back to it.
  // The text may be gone by the time the first one ends, hence the Ref and its test.
  tw::Color(text, engine::Color::white(), 0.3f).OnComplete([ref, before] {
    if (ref) tw::Color(*ref, before, 0.25f);
  });
}

void FuelController::ClickedPlayWithoutFuel() {
  if (MenuController::I && MenuController::I->shop.openNotEnoughFuel) MenuController::I->shop.openNotEnoughFuel();
}

// ---- the period start ----

FuelController::TimePoint FuelController::LastRegularFuelRewardDateTime() {
  const TimePoint now = engine::Clock::LocalNow();
  // A missing key falls back to now in the stored format, so it takes the same path through the
  // parser.
  const std::string stored = PlayerPrefsBridge::GetString(kPeriodStartKey, DateText::FormatShort(now));
  if (auto parsed = DateText::ParseShort(stored)) return *parsed;
  Log::Error(
      fmt::format("[FuelController] The stored refill start \"{}\" is not a date; the refill starts now", stored));
  // Overwriting the bad text keeps the error from being logged again at the next tick.
  SetLastRegularFuelRewardDateTimeToNow(now);
  return now;
}

void FuelController::SetLastRegularFuelRewardDateTimeToNow(std::optional<TimePoint> dt) {
  // A caller that already holds a time passes it, so the stored start agrees with its own
  // arithmetic.
  PlayerPrefsBridge::SetString(kPeriodStartKey, DateText::FormatShort(dt ? *dt : engine::Clock::LocalNow()));
}

// ---- the refill ----

std::string FuelController::RefillTimeText(duration<double> elapsed) {
  const duration<double> period = kRefillPeriod;
  // 53 s elapsed leave 247 s, shown as 4m 7s; 12 minutes leave 0, and a negative elapsed time
  // leaves a whole period.
  const duration<double> left = std::clamp(period - elapsed, duration<double>::zero(), period);
  const long total = static_cast<long>(left.count());  // whole seconds, as a time span's parts are
  return fmt::format("+1 in {}m {}s", total / 60 % 60, total % 60);
}

int FuelController::RefillStep() {
  if (!GameDataManager::I) return 0;
  auto& gdm = *GameDataManager::I;
  const TimePoint now = engine::Clock::LocalNow();
  duration<double> elapsed = now - LastRegularFuelRewardDateTime();
  if (elapsed < duration<double>::zero()) {
    // The clock was set back: the period starts again from now instead of waiting for the clock.
    Log::Warning("[FuelController] The refill started in the future; it starts again now");
    SetLastRegularFuelRewardDateTimeToNow(now);
    elapsed = duration<double>::zero();
  }
  for (TankDisplay& tank : shopTankDisplays) {
    if (tank.refillTimeText) tank.refillTimeText->text(RefillTimeText(elapsed));
  }
  // Exactly five minutes pay nothing yet; the period has to be exceeded.
  if (elapsed <= duration<double>(kRefillPeriod)) return 0;
  // The period moves first, so the reminder the new amount sets counts from now.
  SetLastRegularFuelRewardDateTimeToNow(now);
  const int current = gdm.CurrentFuel(), capacity = gdm.GetTankCapacity();
  int added = 0;
  // A full or overfilled tank gets no units, but its period has already restarted, so time spent
  // full is not paid out later.
  if (current < capacity) {
    // Only whole periods count: 12 minutes give 2 units, and the other 2 minutes are lost because
    // the start has moved to now.
    const int units = static_cast<int>(std::floor(elapsed / duration<double>(kRefillPeriod)));
    gdm.SetCurrentFuel(current + units, false);
    // The amount is read back because the tank may take fewer units than it is given: 99 of 100
    // after 30 minutes is offered 6 and gains 1.
    added = gdm.CurrentFuel() - current;
  }
  if (MenuController::I && MenuController::I->shop.updateFuelRefillAvailable) {
    MenuController::I->shop.updateFuelRefillAvailable();
  }
  UpdateUI();
  return added;
}

engine::Routine FuelController::RegularFuelTimerIEnumerator() {
  if (!PlayerPrefsBridge::HasKey(kPeriodStartKey)) SetLastRegularFuelRewardDateTimeToNow();
  // The first step runs before the handle is stored, so the test comes after each wait.
  do {
    RefillStep();
    // This wait follows game time, so ticks stop at time scale 0, while RefillStep measures the
    // period by the clock.
    co_await engine::Seconds{1};
  } while (regularFuelRewardTimer);
  co_await engine::NextFrame{};
  regularFuelRewardTimer = {};
}

// ---- the tank-full reminder ----

FuelController::TimePoint FuelController::FullTankTime(TimePoint periodStart, int missing) {
  // A start at 22:50 with 3 units missing gives 23:05, which moves to 10:05 the next morning; the
  // 10 s are added after that shift.
  return ReminderTime::OutOfNightHours(periodStart + missing * kRefillPeriod) + seconds{10};
}

int FuelController::NextTextIndex(int stored) {
  if (stored < -1 || stored > 2) {
    Log::Error(
        fmt::format("[FuelController] Stored reminder text {} is not one of the three; the first one is used", stored));
    return 0;
  }
  return stored > 1 ? 0 : stored + 1;
}

void FuelController::SetFuelFullNotification() {
  if (!GameDataManager::I) return;
  auto& notifications = services::Services::notifications();
  const int missing = GameDataManager::I->GetTankCapacity() - GameDataManager::I->CurrentFuel();
  // An overfilled tank gives a negative number here and counts as full.
  if (missing <= 0) {
    notifications.Cancel(PlayerPrefsBridge::GetInt(kNotifIdKey, -1));
    return;
  }
  const TimePoint fire = FullTankTime(LastRegularFuelRewardDateTime(), missing);
  const int index = NextTextIndex(PlayerPrefsBridge::GetInt(kTextIndexKey, -1));
  // The index moves on at each rescheduling, not at each reminder shown.
  PlayerPrefsBridge::SetInt(kTextIndexKey, index);
  // Both arrays must keep three entries, as NextTextIndex returns 0 to 2 and nothing else checks
  // the index.
  const std::string* const titles[] = {&TextManager::NOTIF_TANK_REFILL_1_TITLE, &TextManager::NOTIF_TANK_REFILL_2_TITLE,
                                       &TextManager::NOTIF_TANK_REFILL_3_TITLE};
  const std::string* const texts[] = {&TextManager::NOTIF_TANK_REFILL_1_TEXT, &TextManager::NOTIF_TANK_REFILL_2_TEXT,
                                      &TextManager::NOTIF_TANK_REFILL_3_TEXT};
  // The old reminder has to be cancelled before its stored id is overwritten below, or it could no
  // longer be found and would fire beside the new one.
  notifications.Cancel(PlayerPrefsBridge::GetInt(kNotifIdKey, -1));
  notifications.RegisterChannel({kChannelId, "Fuel Full Channel", "Fuel full notification", 4});
  services::Notification n;
  n.title = *titles[index];
  n.text = *texts[index];
  n.largeIcon = "icon_1";
  n.smallIcon = "icon_0";
  n.fireTime = fire;
  n.intentData = "fuel";
  PlayerPrefsBridge::SetInt(kNotifIdKey, notifications.Schedule(n, kChannelId));
}
