#pragma once

#include <chrono>

namespace engine {

/// The wall clock game code reads (never the system clock directly), so tests
/// can set and advance it.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint UtcNow();
  /// Local time as a time point whose UTC calendar fields are the local ones
  /// (format it as if it were UTC to show the local date and time).
  static TimePoint LocalNow();
  static std::chrono::minutes LocalUtcOffset();

  /// Test clock: fixed at `utc` until advanced.
  static void SetTestTime(TimePoint utc);
  static void AdvanceTestTime(std::chrono::system_clock::duration by);
  static void SetTestUtcOffset(std::chrono::minutes offset);
  static void UseSystemClock();
  static bool isTestClock();
};

}  // namespace engine
