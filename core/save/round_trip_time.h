#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A date and time kept as ticks (100 ns units since 0001-01-01 00:00:00) with
/// its zone kind, in the text forms the save file and the cloud copy use.
struct RoundTripTime {
  enum class Kind { Unspecified, Utc, Local };

  int64_t ticks = 0;
  Kind kind = Kind::Unspecified;
  /// For Local: the offset from UTC the text was written with.
  int offsetMinutes = 0;

  /// 0001-01-01 00:00:00, no zone.
  static RoundTripTime MinValue() { return {}; }
  static RoundTripTime FromUtc(std::chrono::system_clock::time_point utc);
  /// A time point whose calendar fields are the wall time (as engine::Clock::LocalNow gives).
  static int64_t TicksOf(std::chrono::system_clock::time_point wall);

  /// The instant in UTC ticks (an unspecified time counts as UTC).
  int64_t UtcTicks() const { return ticks - int64_t{offsetMinutes} * 60 * 10'000'000; }

  /// "2026-06-15T12:00:00.0000000Z"; no zone letter when unspecified, "+02:00" when local.
  std::string ToString() const;
  /// Reads the round-trip form (0 to 7 fractional digits); nullopt when it is not one.
  static std::optional<RoundTripTime> Parse(std::string_view text);

  /// The UTC instant as "2026-06-15 12:00:00Z".
  std::string UniversalSortable() const;
  /// The UTC instant as "2026-06-15 12:00:00".
  std::string UtcDateTime() const;

  bool operator==(const RoundTripTime&) const = default;
};
