/*
 * Pins down ParseNumber's all-or-nothing reading for int and float, and TrimSpace as the separate
 * step for padded text.
 */
#include "engine/core/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

namespace {

using engine::ParseNumber;

TEST(ParseNumber, ReadsOnlyAWholeTextAsANumber) {
  // An empty value marks text that must be refused. 2147483647 is the largest 32-bit int, so
  // 2147483648 fails on range; "0x10" fails because reading stops at the x.
  struct Case {
    std::string_view text;
    std::optional<int> value;
  } cases[] = {
      {"12", 12},         {"-7", -7},  {"0", 0},    {"2147483647", 2147483647},
      {"12abc", {}},      {"abc", {}}, {"", {}},    {" 12", {}},
      {"12 ", {}},        {"+12", {}}, {"1.5", {}}, {"0x10", {}},
      {"2147483648", {}}, {"-", {}},   {"1e3", {}}, {"12\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumber<int>(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumber, FloatsTakeFractionsExponentsAndTheSpecialValues) {
  EXPECT_EQ(ParseNumber<float>("0.1"), 0.1f);
  EXPECT_EQ(ParseNumber<float>("-2.5e-3"), -2.5e-3f);
  EXPECT_EQ(ParseNumber<float>("1.0E-5"), 1.0e-5f);  // how the native file's writer spells small floats
  EXPECT_EQ(ParseNumber<float>("3"), 3.f);
  EXPECT_TRUE(std::isinf(*ParseNumber<float>("-inf")));
  EXPECT_TRUE(std::isnan(*ParseNumber<float>("nan")));
  // "1,5" and "1.5f" leave characters over, "1e999" exceeds float's range and "." has no digits.
  for (std::string_view bad : {"1.5f", "1,5", "", " 1.5", "+1.5", "1e999", "."})
    EXPECT_EQ(ParseNumber<float>(bad), std::nullopt) << '"' << bad << '"';
}

TEST(ParseNumber, TrimSpaceCutsOnlyTheEnds) {
  EXPECT_EQ(engine::TrimSpace("  a b \t\r\n"), "a b");
  EXPECT_EQ(engine::TrimSpace(" \t "), "");
  EXPECT_EQ(engine::TrimSpace(""), "");
  // Padded text, which the int cases refuse, parses once trimmed.
  EXPECT_EQ(ParseNumber<int>(engine::TrimSpace(" 42\n")), 42);
}

}  // namespace
