/*
 * Checks that ParseJson accepts nesting up to the limit and refuses it one level past, for plain
 * and ordered documents, and that malformed text gives no document but the parser's own message.
 */
#include "engine/platform/json_read.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::platform {
namespace {

// The innermost value adds no level unless inside brings its own: depth 2 with '[' gives [[1]].
std::string Nested(int depth, char open, const std::string& inside = "1") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open == '[' ? "[" : "{\"k\":";
  s += inside;
  for (int i = 0; i < depth; ++i) s += open == '[' ? "]" : "}";
  return s;
}

// Far deeper input than anything we write is corrupt, however it nests, and
// is refused without building it (a million levels would overflow any walk).
TEST(ParseJson, RefusesNestingPastTheLimit) {
  struct Case {
    std::string text;
    bool ok;
  };
  // The mixed case nests 32 arrays around 33 objects, 65 levels, so it is refused only when both
  // kinds share one count. The unclosed texts fail at level 65, before the missing brackets are
  // noticed. The last text is long but one level deep.
  const Case cases[] = {
      {Nested(kMaxJsonDepth, '['), true},
      {Nested(kMaxJsonDepth, '{'), true},
      {Nested(kMaxJsonDepth + 1, '['), false},
      {Nested(kMaxJsonDepth + 1, '{'), false},
      {Nested(kMaxJsonDepth / 2, '[', Nested(kMaxJsonDepth / 2 + 1, '{')), false},
      {"{\"owned\":" + std::string(200000, '['), false},
      {"{\"fuelCosts\":" + std::string(1000000, '['), false},
      {"[" + std::string(100, '1') + "]", true},
  };
  for (const Case& c : cases) {
    std::string error;
    auto j = ParseJson(c.text, &error);
    EXPECT_EQ(j.has_value(), c.ok) << c.text.substr(0, 40);
    EXPECT_EQ(error.empty(), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
    }
    EXPECT_EQ(ParseJson<nlohmann::ordered_json>(c.text).has_value(), c.ok);
  }
}

TEST(ParseJson, ReadsWhatJsonReadsAndNamesWhatIsWrong) {
  auto j = ParseJson(R"({"a": [1, 2.5, "x", null, true], "b": {}})");
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)["a"][1].get<double>(), 2.5);
  EXPECT_TRUE((*j)["b"].is_object());
  auto ordered = ParseJson<nlohmann::ordered_json>(R"({"z": 1, "a": 2})");
  ASSERT_TRUE(ordered);
  // A plain nlohmann::json sorts its keys and would give "a" first.
  EXPECT_EQ(ordered->begin().key(), "z");
  for (const char* bad : {"", "{", "{\"a\": 1} 2", "nul", "[1,]"}) {
    std::string error;
    EXPECT_FALSE(ParseJson(bad, &error)) << bad;
    EXPECT_NE(error.find("parse error"), std::string::npos) << bad << ": " << error;
  }
}

}  // namespace
}  // namespace engine::platform
