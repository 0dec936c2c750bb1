#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

/// The countdown panel of a timed shop card: a clock whose hands spin and the
/// hours and minutes left. When the time is up it calls its `timerEnded`
/// callbacks once. The countdown runs on the menu (so it goes on while the card
/// is hidden) and reads the shop clock.
class LimitedTimeOfferPanel : public engine::Component {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::ui::RectTransform> clock, clockHandSmall, clockHandBig;
  TimePoint offerEndDate{};

  void Awake() override;
  void OnDestroy() override;

  void ToggleAnimated(bool tgl);
  void StartCounting(TimePoint endDate);
  void StopTimerCoroutine();
  bool counting() const;

  /// Adds an end callback under a name; a callback added again under the same
  /// name replaces the first, so an offer that starts twice in a visit still
  /// ends once.
  void AddTimerEnded(const std::string& name, std::function<void()> callback);
  size_t timerEndedCount() const { return timerEnded_.size(); }

  /// "02h 31m": whole hours (at least two digits) and the minutes rounded up, 1 to 59.
  static std::string FormatTimeLeft(std::chrono::system_clock::duration left);

 private:
  static engine::Routine Countdown(engine::Ref<LimitedTimeOfferPanel> self, int run);
  void CallTimerEnded();

  std::vector<std::pair<std::string, std::function<void()>>> timerEnded_;
  engine::Ref<engine::Component> host_;
  engine::RoutineHandle routine_{};
  int run_ = 0;
  bool counting_ = false;
};
