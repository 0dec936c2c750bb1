#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

/// The marker at the screen's edge pointing at the tower: the countdown, the
/// distance and, after the rescue, a check mark.
class SurvivorsLevelMarker : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::ui::Text> distanceText;
  engine::GameObject* checkmark = nullptr;

  /// Whole minutes in at least two digits and the seconds part: 75.4 s is "01:15".
  static std::string CountdownText(double seconds);
  /// Whole metres rounded up, never below 1: 10.2 is "11m".
  static std::string DistanceText(float metres);

  void ShowTexts(bool shown);
};
