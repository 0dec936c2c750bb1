#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace services::detail {

using TimePoint = std::chrono::system_clock::time_point;

/// "2026-06-15T12:00:00.0000000Z": ISO 8601 with seven fractional digits, so a
/// stored time reads back to the same 100 ns tick it was written with.
std::string FormatIso(TimePoint t, bool utcSuffix = true);
/// Reads what FormatIso writes; the fraction (up to nine digits) and the "Z" are optional.
std::optional<TimePoint> ParseIso(std::string_view text);

}  // namespace services::detail
