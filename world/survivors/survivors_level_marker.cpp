#include "world/survivors/survivors_level_marker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

std::string SurvivorsLevelMarker::CountdownText(double seconds) {
  const long whole = static_cast<long>(std::max(0.0, seconds));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string SurvivorsLevelMarker::DistanceText(float metres) {
  return fmt::format("{}m", static_cast<long>(std::ceil(std::clamp(metres, 1.f, 9999999.f))));
}

void SurvivorsLevelMarker::ShowTexts(bool shown) {
  if (timeText) timeText->gameObject().SetActive(shown);
  if (distanceText) distanceText->gameObject().SetActive(shown);
}
