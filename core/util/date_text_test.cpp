/*
 * Pins down the stored date forms by writing known times, reading them back, and feeding the
 * parsers near misses that must yield no value.
 */
#include "core/util/date_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DateText, WritesTheStoredFormsAndReadsThemBack) {
  const auto t = DateText::Make(2026, 1, 31, 7, 5, 9);
  EXPECT_EQ(DateText::FormatShort(t), "01/31/26 7:05:09");
  EXPECT_EQ(DateText::FormatLong(t), "01/31/2026 7:05:09");
  EXPECT_EQ(DateText::ParseShort("01/31/26 7:05:09"), t);
  EXPECT_EQ(DateText::ParseLong("01/31/2026 7:05:09"), t);
  // A two-digit hour and the last second of a day complement the one-digit hour above.
  const auto late = DateText::Make(2030, 12, 1, 23, 59, 59);
  EXPECT_EQ(DateText::ParseShort(DateText::FormatShort(late)), late);
  EXPECT_EQ(DateText::ParseLong(DateText::FormatLong(late)), late);
}

// Both ends of the range are covered: 00 reads as 2000 and 99 as 2099, with no pivot to the 1900s.
TEST(DateText, ATwoDigitYearIsThisCentury) {
  EXPECT_EQ(DateText::ParseShort("01/31/30 7:05:09"), DateText::Make(2030, 1, 31, 7, 5, 9));
  EXPECT_EQ(DateText::ParseShort("06/15/99 0:00:00"), DateText::Make(2099, 6, 15));
  EXPECT_EQ(DateText::ParseShort("06/15/00 12:00:00"), DateText::Make(2000, 6, 15, 12));
}

TEST(DateText, RefusesEverythingThatIsNotExactlyTheForm) {
  // Each text breaks one rule, such as a field width, a separator, a range or a stray space. In
  // "107:05:09" the hour takes at most two digits, so the 7 stands where the colon must be.
  for (const char* bad : {"", "garbage", "1/31/26 7:05:09", "01/31/2026 7:05:09", "13/01/26 7:05:09",
                          "02/30/26 7:05:09", "01/31/26 24:00:00", "01/31/26 7:60:00", "01/31/26 7:05:9",
                          "01/31/26 7:05:09 ", " 01/31/26 7:05:09", "01-31-26 7:05:09", "01/31/26 107:05:09",
                          "01/31/26T7:05:09", "-1/31/26 7:05:09"}) {
    EXPECT_FALSE(DateText::ParseShort(bad).has_value()) << bad;
  }
  EXPECT_FALSE(DateText::ParseLong("01/31/26 7:05:09").has_value());
  // 2027 has no February 29 and 2028 does, so this pair shows that the calendar is checked and not
  // just the day's range.
  EXPECT_FALSE(DateText::ParseLong("02/29/2027 7:05:09").has_value());
  EXPECT_TRUE(DateText::ParseLong("02/29/2028 17:05:09").has_value());
}

}  // namespace
