#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

/// The menu's fuel tank: one unit back every 5 minutes while the menu runs, all
/// the units of the time spent away at the first tick after the player comes
/// back, never above the tank's capacity. It writes every fuel display of the
/// menu (the garage's cost text, the shop's tanks with their countdown, the top
/// bar), keeps one local reminder set for the moment the tank will be full,
/// answers a Play press without enough fuel, and flashes the top bar's fuel
/// value when a stage is paid. Every change of the tank reaches it through
/// GameDataManager::OnFuelChanged.
class FuelController : public engine::Component {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  /// The menu's controller; the last one made wins, empty outside the menu.
  static inline engine::Ref<FuelController> I;
  /// The stored period start's format (invariant culture), read strictly.
  static inline const std::string DATE_TIME_FORMAT = "MM'/'dd'/'yy H:mm:ss";
  static constexpr std::chrono::minutes kRefillPeriod{5};
  static inline const std::string kChannelId = "fuelFullNotifChannel";

  /// One of the shop's tank displays: the amount, its bar and the refill countdown.
  struct TankDisplay {
    engine::Ref<engine::ui::Text> valueText;
    engine::Ref<engine::ui::Image> progressBar;
    engine::Ref<engine::ui::Text> refillTimeText;
  };

  engine::Ref<engine::ui::Text> fuelCostText;
  engine::Color costColorAffordable = engine::Color::FromRGB(0x6ad13f);
  engine::Color costColorUnaffordable = engine::Color::FromRGB(0xf2503f);
  /// The shop's tanks, set by the shop's part of the scene.
  std::vector<TankDisplay> shopTankDisplays;
  /// The running refill routine, or empty.
  engine::RoutineHandle regularFuelRewardTimer;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Every fuel display from the tank, and the refill routine running.
  void UpdateUI();
  /// Reschedules the tank-full reminder, or cancels it when the tank is full.
  void SetFuelFullNotification();
  /// Play with less fuel than the stage costs: the shop's not-enough dialog on its fuel offer.
  void ClickedPlayWithoutFuel();
  /// The top bar's fuel value flashes (a stage was paid).
  void DoCurrentFuelTextHighlightAnimation();

  /// The start of the current refill period, local time. A stored text that is
  /// not a date in DATE_TIME_FORMAT is logged and replaced by now.
  TimePoint LastRegularFuelRewardDateTime();
  void SetLastRegularFuelRewardDateTimeToNow(std::optional<TimePoint> dt = std::nullopt);
  engine::Routine RegularFuelTimerIEnumerator();

  /// One refill tick: the countdown texts, then the units of the periods that
  /// have passed. Returns the units added.
  int RefillStep();

  // The arithmetic, apart so tests can read it.
  /// A bar is drawn a little fuller when low and a little emptier when high.
  static float BarFill(int current, int capacity);
  /// "+1 in 4m 7s"; the time left never reads below 0 or above a period.
  static std::string RefillTimeText(std::chrono::duration<double> elapsed);
  /// When a tank `missing` units short is full, moved out of the night (23:00
  /// to 09:59 wait for 10 o'clock), plus 10 s.
  static TimePoint FullTankTime(TimePoint periodStart, int missing);
  /// The reminder text after `stored` (−1 before the first): 0, 1, 2, 0, ...;
  /// a stored index out of −1 to 2 starts again at 0.
  static int NextTextIndex(int stored);

 private:
  bool listening_ = false;
};
