#pragma once

#include "stage/run/result_screen_data.h"

/// When each part of the result screen's count-up starts and how long it runs,
/// in seconds from the moment the window has arrived. Bar widths are fractions
/// of the bar's width.
struct ResultCountUp {
  enum class Bar { Below, Above, Equal };
  Bar bar = Bar::Equal;
  /// A finished section beat its best: marker fade, glow and red eyes.
  bool celebrate = false;
  /// The run's share of the section; every counter takes this many seconds.
  float fill = 0;
  float primaryTo = 0, secondaryTo = 0;
  float distanceAt = 0, zombiesAt = 0, chestsAt = 0, totalAt = 0;
  float totalSeconds = 0;
  /// 0 chest coins are written at once instead of counted.
  bool chestCoinsCount = false;

  float End() const { return totalAt + totalSeconds; }

  /// The plan for a result (its distance already set to the section's length
  /// after a finished section). A section of no length fills nothing.
  static ResultCountUp Plan(const ResultScreenData& data, bool finishedSection);
};
