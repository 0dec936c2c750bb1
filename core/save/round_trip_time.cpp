/*
 * Converts between tick counts, calendar fields and the text forms of a time. Writing goes through
 * Split, which cuts ticks into a date and a time of day, and DateTime, which prints them; Parse
 * goes the other way with a cursor that Digits and Expect move along the text. The ticks hold the
 * wall time as written, so the UTC forms first take off the offset through UtcTicks.
 */
#include "core/save/round_trip_time.h"

#include <fmt/format.h>

namespace {

using namespace std::chrono;

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = 719'162;

// Rounds down where plain division rounds toward zero. Ticks go below zero when an offset is taken
// off an early date: 0001-01-01T00:00:00+02:00 gives day -1 with 22 hours left, not day 0 with a
// negative time.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct Fields {
  year_month_day date;
  int hour, minute, second;
  int64_t fraction;  // ticks within the second
};

Fields Split(int64_t ticks) {
  int64_t day = FloorDiv(ticks, kTicksPerDay);
  int64_t rest = ticks - day * kTicksPerDay;
  Fields f{year_month_day{sys_days{days{day - kEpochDays}}}, 0, 0, 0, 0};
  int64_t secs = rest / kTicksPerSecond;
  f.fraction = rest % kTicksPerSecond;
  f.hour = static_cast<int>(secs / 3600);
  f.minute = static_cast<int>(secs / 60 % 60);
  f.second = static_cast<int>(secs % 60);
  return f;
}

std::string DateTime(int64_t ticks, char separator) {
  Fields f = Split(ticks);
  return fmt::format("{:04}-{:02}-{:02}{}{:02}:{:02}:{:02}", static_cast<int>(f.date.year()),
                     static_cast<unsigned>(f.date.month()), static_cast<unsigned>(f.date.day()), separator, f.hour,
                     f.minute, f.second);
}

// Reads exactly `n` digits at `pos`.
std::optional<int> Digits(std::string_view s, size_t& pos, size_t n) {
  // A failed read leaves `pos` where it was. Signs and spaces are not digits, so the result is
  // never negative.
  if (pos + n > s.size()) return std::nullopt;
  int v = 0;
  for (size_t i = 0; i < n; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  pos += n;
  return v;
}

// Moves on only when the character matches, so Parse can also use it to try for an optional part.
bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

RoundTripTime RoundTripTime::FromUtc(system_clock::time_point utc) { return {TicksOf(utc), Kind::Utc, 0}; }

int64_t RoundTripTime::TicksOf(system_clock::time_point wall) {
  // Rounds down to whole ticks, before 1970 too. One second after the epoch gives 719162 days of
  // ticks plus 10,000,000.
  auto since = floor<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(wall.time_since_epoch());
  return since.count() + kEpochDays * kTicksPerDay;
}

std::string RoundTripTime::ToString() const {
  std::string s = DateTime(ticks, 'T') + fmt::format(".{:07}", Split(ticks).fraction);
  if (kind == Kind::Utc) return s + "Z";
  if (kind == Kind::Local) {
    // The sign is written apart from the digits: -330 becomes "-05:30", while dividing the
    // negative number would put a second minus before the minutes.
    int m = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    s += fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', m / 60, m % 60);
  }
  return s;
}

std::optional<RoundTripTime> RoundTripTime::Parse(std::string_view s) {
  size_t p = 0;
  auto y = Digits(s, p, 4);
  if (!y || !Expect(s, p, '-')) return std::nullopt;
  auto mo = Digits(s, p, 2);
  if (!mo || !Expect(s, p, '-')) return std::nullopt;
  auto d = Digits(s, p, 2);
  if (!d || !Expect(s, p, 'T')) return std::nullopt;
  auto h = Digits(s, p, 2);
  if (!h || !Expect(s, p, ':')) return std::nullopt;
  auto mi = Digits(s, p, 2);
  if (!mi || !Expect(s, p, ':')) return std::nullopt;
  auto se = Digits(s, p, 2);
  if (!se) return std::nullopt;
  int64_t fraction = 0;
  if (Expect(s, p, '.')) {
    int n = 0;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9' && n < 7; ++p, ++n) fraction = fraction * 10 + (s[p] - '0');
    if (n == 0) return std::nullopt;
    // Scales short fractions to ticks: ".5" reads 5 and becomes 5,000,000. An eighth digit stays
    // unread and fails the end check.
    for (; n < 7; ++n) fraction *= 10;
  }
  year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // Refuses what has the right digits but is no real time, such as 2026-02-30, year 0000 or second
  // 60.
  if (*y < 1 || !date.ok() || *h > 23 || *mi > 59 || *se > 59) return std::nullopt;
  RoundTripTime t;
  int64_t dayNumber = sys_days{date}.time_since_epoch().count() + kEpochDays;
  t.ticks = dayNumber * kTicksPerDay + (int64_t{*h} * 3600 + *mi * 60 + *se) * kTicksPerSecond + fraction;
  if (Expect(s, p, 'Z')) {
    t.kind = Kind::Utc;
  } else if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
    int sign = s[p++] == '-' ? -1 : 1;
    auto oh = Digits(s, p, 2);
    if (!oh || !Expect(s, p, ':')) return std::nullopt;
    auto om = Digits(s, p, 2);
    if (!om || *oh > 14 || *om > 59) return std::nullopt;
    t.kind = Kind::Local;
    t.offsetMinutes = sign * (*oh * 60 + *om);
  }
  // Text left over after the zone means this is not the round-trip form.
  if (p != s.size()) return std::nullopt;
  return t;
}

// The "Z" fits every kind, because the offset is already taken off.
std::string RoundTripTime::UniversalSortable() const { return UtcDateTime() + "Z"; }

std::string RoundTripTime::UtcDateTime() const { return DateTime(UtcTicks(), ' '); }
