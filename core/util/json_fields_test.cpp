// The strict field reader on numbers a data file may hold that its field's type
// can't: each is refused with the reader's error line and the default stays.
#include "core/util/json_fields.h"

#include <gtest/gtest.h>

#include "engine/testing/log_capture.h"

namespace {

enum class Kind { Int, Unsigned, Float, Vec2, IntList };

struct Case {
  const char* json;  // the value of the field "v"
  Kind kind;
  const char* problem;  // nullptr: read
  double read = 0;      // what was read (a Vec2's x, a list's first element)
};

// Reads "v" as the case's type; the default 7 (or {7, 7}, {7}) when refused.
double ReadAs(const JsonFieldReader& r, Kind kind, bool* ok) {
  switch (kind) {
    case Kind::Int: {
      int v = 7;
      *ok = r.Read("v", v);
      return v;
    }
    case Kind::Unsigned: {
      unsigned v = 7;
      *ok = r.Read("v", v);
      return v;
    }
    case Kind::Float: {
      float v = 7;
      *ok = r.Read("v", v);
      return v;
    }
    case Kind::Vec2: {
      engine::Vec2 v{7, 7};
      *ok = r.Read("v", v);
      return v.x;
    }
    case Kind::IntList: {
      std::vector<int> v{7};
      *ok = r.Read("v", v);
      return v.empty() ? -1 : v[0];
    }
  }
  return 0;
}

TEST(JsonFieldReader, NumbersTheFieldCannotHoldAreOutOfRangeAndKeepTheDefault) {
  const Case cases[] = {
      {"2147483647", Kind::Int, nullptr, 2147483647},
      {"-2147483648", Kind::Int, nullptr, -2147483648.0},
      {"12.0", Kind::Int, nullptr, 12},
      {"-2147483648.0", Kind::Int, nullptr, -2147483648.0},
      {"2147483648", Kind::Int, "is out of range"},
      {"-2147483649", Kind::Int, "is out of range"},
      {"18446744073709551615", Kind::Int, "is out of range"},
      {"3e9", Kind::Int, "is out of range"},
      {"2147483648.0", Kind::Int, "is out of range"},
      {"-1e300", Kind::Int, "is out of range"},
      {"2.5", Kind::Int, "has the wrong type"},
      {"\"12\"", Kind::Int, "has the wrong type"},
      {"4294967295", Kind::Unsigned, nullptr, 4294967295.0},
      {"-1", Kind::Unsigned, "is out of range"},
      {"-1.0", Kind::Unsigned, "is out of range"},
      {"4294967296", Kind::Unsigned, "is out of range"},
      {"0.5", Kind::Float, nullptr, 0.5},
      {"-3", Kind::Float, nullptr, -3},
      {"1e39", Kind::Float, "is out of range"},
      {"-1e300", Kind::Float, "is out of range"},
      {"true", Kind::Float, "has the wrong type"},
      {R"({"x": 1.5, "y": 2})", Kind::Vec2, nullptr, 1.5},
      {R"({"x": 1e39, "y": 2})", Kind::Vec2, "is out of range"},
      {R"({"x": 1})", Kind::Vec2, "has the wrong type"},
      {"[3, 4]", Kind::IntList, nullptr, 3},
      {"[3, 5000000000]", Kind::IntList, "is out of range"},
      {"[3, \"4\"]", Kind::IntList, "has the wrong type"},
  };
  for (const Case& c : cases) {
    engine::testing::LogCapture log;
    const nlohmann::json root = nlohmann::json::parse(std::string(R"({"v": )") + c.json + "}");
    const JsonFieldReader reader(root, "[Test]", "numbers.json");
    bool ok = false;
    const double read = ReadAs(reader, c.kind, &ok);
    if (!c.problem) {
      EXPECT_TRUE(ok) << c.json << "\n" << log.Joined();
      EXPECT_EQ(read, c.read) << c.json;
      EXPECT_TRUE(log.lines.empty()) << c.json << "\n" << log.Joined();
      continue;
    }
    EXPECT_FALSE(ok) << c.json;
    EXPECT_EQ(read, 7) << c.json << ": the default stays";
    ASSERT_EQ(log.lines.size(), 1u) << c.json;
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error) << c.json;
    EXPECT_EQ(log.lines[0].text, std::string("[Test] numbers.json: field \"v\" ") + c.problem) << c.json;
  }
}

// Readers of their own records take whole numbers through the same check.
TEST(JsonValue, AWholeNumberOutsideTheIntRangeIsRefusedWhereverItIsRead) {
  EXPECT_EQ(JsonValue<int>::From(nlohmann::json(1e10)), std::nullopt);
  EXPECT_EQ(JsonValue<int>::From(nlohmann::json(-5)), -5);
  EXPECT_EQ(JsonValue<int>::From(nlohmann::json(std::uint64_t{1} << 40)), std::nullopt);
}

}  // namespace
