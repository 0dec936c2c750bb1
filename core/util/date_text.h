#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

/// The two wall-clock date texts the game stores for its timers (fuel refill,
/// survivors, offers, cool-downs and quests), in the invariant culture:
///   short: "MM'/'dd'/'yy H:mm:ss"    e.g. "01/31/26 7:05:09"
///   long:  "MM'/'dd'/'yyyy H:mm:ss"  e.g. "01/31/2026 7:05:09"
/// Times are engine::Clock wall times (a time point whose UTC calendar fields are
/// the local ones). Parsing is strict: the exact field widths, real calendar dates,
/// nothing before or after; a two-digit year is 2000 + yy. Anything else reads as
/// nullopt and never throws, so each owner picks its own default for a bad text.
namespace DateText {

using TimePoint = std::chrono::system_clock::time_point;

std::string FormatShort(TimePoint wall);
std::optional<TimePoint> ParseShort(std::string_view text);

std::string FormatLong(TimePoint wall);
std::optional<TimePoint> ParseLong(std::string_view text);

/// A wall time from its calendar fields (no validation beyond the calendar's own).
TimePoint Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace DateText
