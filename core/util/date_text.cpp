/*
 * Converts wall times to and from two fixed text forms that differ only in the width of the year.
 * Formatting splits a time into calendar fields and prints them; parsing walks the text once with
 * a shared position, checks the fields, and builds the time through Make. Fractions of a second
 * are dropped when formatting.
 */
#include "core/util/date_text.h"

#include <fmt/format.h>

namespace DateText {
namespace {

using namespace std::chrono;

struct Fields {
  int year, month, day, hour, minute, second;
};

// Uses floor rather than truncation so times before 1970 split correctly: one second before the
// epoch is 23:59:59 on the previous day, not a negative time of day.
Fields Split(TimePoint wall) {
  const auto day = floor<days>(wall);
  const year_month_day ymd{day};
  const hh_mm_ss hms{floor<seconds>(wall - day)};
  return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(hms.hours().count()),
          int(hms.minutes().count()), int(hms.seconds().count())};
}

/// Reads exactly `width` digits (or 1..width when `minWidth` is smaller) at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t minWidth, size_t width, int& out) {
  size_t n = 0;
  int value = 0;
  while (n < width && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') {
    value = value * 10 + (text[pos + n] - '0');
    ++n;
  }
  // On failure neither pos nor out has been touched; both change only once enough digits were
  // found.
  if (n < minWidth) return false;
  pos += n;
  out = value;
  return true;
}

bool Literal(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

std::optional<TimePoint> Parse(std::string_view text, size_t yearWidth) {
  size_t pos = 0;
  // The checks run left to right and stop at the first mismatch, each moving pos past what it
  // read. The final comparison with the size refuses trailing text.
  Fields f{};
  if (!Digits(text, pos, 2, 2, f.month) || !Literal(text, pos, '/') || !Digits(text, pos, 2, 2, f.day) ||
      !Literal(text, pos, '/') || !Digits(text, pos, yearWidth, yearWidth, f.year) || !Literal(text, pos, ' ') ||
      !Digits(text, pos, 1, 2, f.hour) || !Literal(text, pos, ':') || !Digits(text, pos, 2, 2, f.minute) ||
      !Literal(text, pos, ':') || !Digits(text, pos, 2, 2, f.second) || pos != text.size())
    return std::nullopt;
  if (yearWidth == 2) f.year += 2000;
  const year_month_day ymd{year{f.year}, month{unsigned(f.month)}, day{unsigned(f.day)}};
  // Must precede Make, which would roll 02/30/2026 over to March 2 instead of refusing it.
  if (!ymd.ok() || f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
  return Make(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

}  // namespace

TimePoint Make(int y, int mo, int d, int h, int mi, int s) {
  // The full name is needed because the variable being declared already hides the chrono type day.
  const sys_days day{year{y} / month{unsigned(mo)} / std::chrono::day{unsigned(d)}};
  return TimePoint{day + hours{h} + minutes{mi} + seconds{s}};
}

std::string FormatShort(TimePoint wall) {
  const Fields f = Split(wall);
  // The double remainder keeps the two digits non-negative for years below zero. The century is
  // lost, so only years 2000 to 2099 read back unchanged.
  return fmt::format("{:02}/{:02}/{:02} {}:{:02}:{:02}", f.month, f.day, ((f.year % 100) + 100) % 100, f.hour,
                     f.minute, f.second);
}

std::optional<TimePoint> ParseShort(std::string_view text) { return Parse(text, 2); }

std::string FormatLong(TimePoint wall) {
  const Fields f = Split(wall);
  return fmt::format("{:02}/{:02}/{:04} {}:{:02}:{:02}", f.month, f.day, f.year, f.hour, f.minute, f.second);
}

std::optional<TimePoint> ParseLong(std::string_view text) { return Parse(text, 4); }

}  // namespace DateText
