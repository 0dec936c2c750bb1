/*
 * Converts between system_clock times and fixed-width ISO 8601 text. ParseIso eats its string_view
 * from the front through ReadInt and Expect, then checks the ranges, and accepts a text only if
 * nothing is left over. No time zone is converted: with or without the suffix, the clock's own UTC
 * is meant.
 */
#include "services/detail/time_text.h"

#include <fmt/format.h>

#include <cctype>

namespace services::detail {
namespace {

using namespace std::chrono;

// Takes exactly `digits` digits, so "7-" fails for two. A failure leaves `s` as it was but may
// have changed `out`.
bool ReadInt(std::string_view& s, int digits, int& out) {
  if (s.size() < static_cast<size_t>(digits)) return false;
  out = 0;
  for (int i = 0; i < digits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  s.remove_prefix(digits);
  return true;
}

bool Expect(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

std::string FormatIso(TimePoint t, bool utcSuffix) {
  auto ticks = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(t.time_since_epoch());
  // Rounding down keeps `rest` between 0 and 24 h even before 1970: one second before the epoch is
  // 23:59:59 on the day before.
  auto day = floor<days>(sys_time<decltype(ticks)>(ticks));
  year_month_day ymd{day};
  auto rest = ticks - duration_cast<decltype(ticks)>(day.time_since_epoch());
  hh_mm_ss hms{duration_cast<seconds>(rest)};
  auto fraction = (rest - duration_cast<decltype(ticks)>(floor<seconds>(rest))).count();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count(), fraction, utcSuffix ? "Z" : "");
}

std::optional<TimePoint> ParseIso(std::string_view s) {
  int y, mo, d, h, mi, sec;
  if (!ReadInt(s, 4, y) || !Expect(s, '-') || !ReadInt(s, 2, mo) || !Expect(s, '-') || !ReadInt(s, 2, d) ||
      !Expect(s, 'T') || !ReadInt(s, 2, h) || !Expect(s, ':') || !ReadInt(s, 2, mi) || !Expect(s, ':') ||
      !ReadInt(s, 2, sec)) {
    return std::nullopt;
  }
  int64_t nanos = 0;
  if (Expect(s, '.')) {
    int digits = 0;
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front())) && digits < 9) {
      nanos = nanos * 10 + (s.front() - '0');
      s.remove_prefix(1);
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    // Pads to nanoseconds: ".5" reads 5 and gains eight zeros, 500000000.
    for (; digits < 9; ++digits) nanos *= 10;
  }
  Expect(s, 'Z');
  // A tenth fractional digit is left over too, and refused here.
  if (!s.empty()) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // The date must be valid before sys_days converts it. A leap second (":60") is refused.
  if (!ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  auto t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{sec} + nanoseconds{nanos};
  return time_point_cast<system_clock::duration>(t);
}

}  // namespace services::detail
