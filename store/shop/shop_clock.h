#pragma once

#include <chrono>
#include <optional>
#include <string>

/// The one clock every shop timer reads (offers, countdowns, ad cards, the free
/// bonus, the shop's stored dates). It never runs backwards: the latest UTC time
/// it has seen is kept in the save, and while the device clock is behind it by at
/// most two days the shop keeps that time (a clock set back to restart a timer
/// gains nothing). A device clock further behind counts as corrected (a phone
/// that ran ahead and was set right) and is taken as it is.
class ShopClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  ShopClock() = delete;

  /// How far behind the device clock may be and still be overruled.
  static constexpr std::chrono::hours kTolerance{48};
  static inline const std::string kHighWaterKey = "shopClockHighWaterUtc";

  /// Now in UTC.
  static TimePoint UtcNow();
  /// Now as a wall time (the local calendar fields, as the stored dates hold them).
  static TimePoint Now();
  /// A stored time at most `span` ahead of now: a date written while the clock ran
  /// ahead would otherwise hold a timer for longer than it can last.
  static TimePoint PullWithin(TimePoint storedWall, Duration span);

  /// The stored "MM'/'dd'/'yy H:mm:ss" wall date under `key`, or nullopt (missing or unreadable).
  static std::optional<TimePoint> ReadDate(const std::string& key);
  static void WriteDate(const std::string& key, TimePoint wall);

  /// Forgets the time seen in memory (a test's restart); the stored one is read again.
  static void Reset();
};
