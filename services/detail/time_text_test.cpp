/*
 * Checks that times survive FormatIso followed by ParseIso unchanged, and that ParseIso refuses
 * malformed or out-of-range text.
 */
#include "services/detail/time_text.h"

#include <gtest/gtest.h>

namespace services::detail {
namespace {

using namespace std::chrono;

TEST(TimeText, RoundTripsToTheTick) {
  // The epoch, a plain noon, and a leap day whose 123456700 ns are a whole number of 100 ns ticks,
  // so nothing is lost in seven digits.
  const TimePoint times[] = {
      TimePoint{},
      sys_days{year{2026} / June / 15} + hours{12},
      sys_days{year{2024} / February / 29} + hours{23} + minutes{59} + seconds{59} +
          duration_cast<system_clock::duration>(nanoseconds{123456700}),
  };
  for (TimePoint t : times) {
    auto text = FormatIso(t);
    auto back = ParseIso(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, t) << text;
  }
  EXPECT_EQ(FormatIso(times[1]), "2026-06-15T12:00:00.0000000Z");
  EXPECT_EQ(FormatIso(times[2], false), "2024-02-29T23:59:59.1234567");
}

TEST(TimeText, RefusesWhatIsNotATime) {
  EXPECT_TRUE(ParseIso("2026-06-15T12:00:00"));
  EXPECT_TRUE(ParseIso("2026-06-15T12:00:00.5Z"));
  // Covers missing parts, impossible dates and hours, a point without digits, and junk at either
  // end.
  for (const char* bad : {"", "2026-06-15", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-06-15T24:00:00Z",
                          "2026-06-15T12:00:00.Z", "2026-06-15T12:00:00Zjunk", "x026-06-15T12:00:00Z"}) {
    EXPECT_FALSE(ParseIso(bad)) << bad;
  }
}

}  // namespace
}  // namespace services::detail
