#include "core/save/save_json.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/save/round_trip_time.h"

namespace {

using Status = SaveJson::Status;

TEST(SaveJson, LayoutIsThePrettyPrintedRecordInMemberOrder) {
  SaveManager::SaveData d;
  d.ints.Set("coins", 50);
  d.ints.Set("level", -3);
  d.strings.Set("name", "Zoë \"Z\"\n\t\\");
  d.lastSaveTimestamp = "2026-06-15T12:00:00.0000000Z";
  const char* expected = R"({
    "ints": {
        "_keys": [
            "coins",
            "level"
        ],
        "_values": [
            50,
            -3
        ]
    },
    "floats": {
        "_keys": [],
        "_values": []
    },
    "strings": {
        "_keys": [
            "name"
        ],
        "_values": [
            "Zoë \"Z\"\n\t\\"
        ]
    },
    "lastSaveTimestamp": "2026-06-15T12:00:00.0000000Z"
})";
  std::string text = SaveJson::Write(d);
  EXPECT_EQ(text, expected);
  // The same text nlohmann-json writes for the same document.
  EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump(4));
}

TEST(SaveJson, EveryValueKindRoundTripsExactly) {
  SaveManager::SaveData d;
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (int i : ints) d.ints.Set(fmt::format("i{}", i), i);
  const float floats[] = {0.1f,
                          1.f,
                          -0.f,
                          1e-45f,
                          3.4028235e38f,
                          1.17549435e-38f,
                          16777217.f,
                          123456.789f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < std::size(floats); ++i) d.floats.Set(fmt::format("f{}", i), floats[i]);
  d.floats.Set("nan", std::numeric_limits<float>::quiet_NaN());
  const char* strings[] = {"",        "plain",         "Ünïcödé ✓ 🙂", "Türkçe İı",
                           "русский", "ctrl \x01\x1f", "quote \" back \\"};
  for (size_t i = 0; i < std::size(strings); ++i) d.strings.Set(fmt::format("s{}", i), strings[i]);
  d.strings.Set("ключ 🙂", "non-ASCII key");
  d.lastSaveTimestamp = "2026-06-15T12:34:56.1234567Z";

  std::string text = SaveJson::Write(d);
  EXPECT_TRUE(nlohmann::json::accept(text));
  SaveJson::ReadResult r = SaveJson::Read(text);
  ASSERT_EQ(r.status, Status::Record) << r.error;
  for (int i : ints) EXPECT_EQ(r.data.ints.at(fmt::format("i{}", i)), i);
  for (size_t i = 0; i < std::size(floats); ++i) {
    float back = r.data.floats.at(fmt::format("f{}", i));
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << floats[i];
  }
  EXPECT_TRUE(std::isnan(r.data.floats.at("nan")));
  for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(r.data.strings.at(fmt::format("s{}", i)), strings[i]);
  EXPECT_EQ(r.data.strings.at("ключ 🙂"), "non-ASCII key");
  EXPECT_EQ(r.data.lastSaveTimestamp, d.lastSaveTimestamp);
  EXPECT_EQ(SaveJson::Write(r.data), text);
}

TEST(SaveJson, BytesThatAreNotUtf8StillGiveAFileThatParses) {
  SaveManager::SaveData d;
  d.strings.Set("bad", std::string("a\xff") + "b\xc3");  // a stray byte and a cut-off sequence
  d.strings.Set(std::string("\xed\xa0\x80"), "surrogate key");
  std::string text = SaveJson::Write(d);
  SaveJson::ReadResult r = SaveJson::Read(text);
  ASSERT_EQ(r.status, Status::Record) << r.error;
  EXPECT_EQ(r.data.strings.at("bad"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(r.data.strings.Count(), 2);
}

TEST(SaveJson, DamagedListsLoadWhatCanBeRead) {
  struct Case {
    const char* what;
    const char* json;
    std::vector<std::pair<std::string, int>> ints;
  };
  const Case cases[] = {
      {"more keys than values", R"({"ints":{"_keys":["a","b","c"],"_values":[1,2]}})", {{"a", 1}, {"b", 2}}},
      {"more values than keys", R"({"ints":{"_keys":["a"],"_values":[1,2,3]}})", {{"a", 1}}},
      {"a key twice: the later wins", R"({"ints":{"_keys":["a","b","a"],"_values":[1,2,3]}})", {{"a", 3}, {"b", 2}}},
      {"values before keys", R"({"ints":{"_values":[7],"_keys":["a"]}})", {{"a", 7}}},
      {"wrong-typed pairs are skipped",
       R"({"ints":{"_keys":["a",5,"c","d","e","f"],"_values":[1,2,"x",4.5,99999999999,[1]]}})",
       {{"a", 1}}},
      {"a whole number written as a float", R"({"ints":{"_keys":["a"],"_values":[4.0]}})", {{"a", 4}}},
      {"a map of the wrong type stays fresh", R"({"ints":[1,2],"floats":{"_keys":["f"],"_values":[1]}})", {}},
      {"unknown members are ignored",
       R"({"extra":{"ints":{"_keys":["x"],"_values":[1]}},"ints":{"_keys":["a"],"_values":[1],"more":[[]]}})",
       {{"a", 1}}},
      {"missing members", R"({})", {}},
  };
  for (const Case& c : cases) {
    SaveJson::ReadResult r = SaveJson::Read(c.json);
    ASSERT_EQ(r.status, Status::Record) << c.what << ": " << r.error;
    std::vector<std::pair<std::string, int>> got(r.data.ints.begin(), r.data.ints.end());
    EXPECT_EQ(got, c.ints) << c.what;
    EXPECT_EQ(r.data.lastSaveTimestamp, "0001-01-01T00:00:00.0000000") << c.what;
  }
}

TEST(SaveJson, TextsThatHoldNoRecordOrNoJson) {
  struct Case {
    const char* text;
    Status status;
  };
  const Case cases[] = {
      {"", Status::NoRecord},
      {"  \n\t", Status::NoRecord},
      {"null", Status::NoRecord},
      {"{\"ints\": {\"_keys\": [\"a\"", Status::Error},  // cut off
      {"{} trailing", Status::Error},
      {"[1, 2]", Status::Error},
      {"42", Status::Error},
      {"\"text\"", Status::Error},
      {"\xef\xbb\xbf{}", Status::Record},  // a byte-order mark is tolerated
      {"{\"lastSaveTimestamp\": 5}", Status::Record},
  };
  for (const Case& c : cases) {
    SaveJson::ReadResult r = SaveJson::Read(c.text);
    EXPECT_EQ(r.status, c.status) << c.text;
    EXPECT_EQ(r.error.empty(), c.status != Status::Error) << c.text;
  }
}

TEST(RoundTripTime, FormatsAndParsesTheRoundTripForm) {
  using Kind = RoundTripTime::Kind;
  struct Case {
    const char* text;
    bool ok;
    Kind kind;
    const char* utcSortable;
  };
  const Case cases[] = {
      {"2026-06-15T12:00:00.0000000Z", true, Kind::Utc, "2026-06-15 12:00:00Z"},
      {"0001-01-01T00:00:00.0000000", true, Kind::Unspecified, "0001-01-01 00:00:00Z"},
      {"2024-02-29T23:59:59.9999999Z", true, Kind::Utc, "2024-02-29 23:59:59Z"},
      {"2026-06-15T14:30:00.0000000+02:00", true, Kind::Local, "2026-06-15 12:30:00Z"},
      {"2026-06-15T12:00:00Z", true, Kind::Utc, "2026-06-15 12:00:00Z"},
      {"2026-06-15T12:00:00.5Z", true, Kind::Utc, "2026-06-15 12:00:00Z"},
      {"2025-02-29T00:00:00.0000000Z", false, Kind::Utc, ""},
      {"2026-13-01T00:00:00.0000000Z", false, Kind::Utc, ""},
      {"2026-06-15 12:00:00Z", false, Kind::Utc, ""},
      {"not a date", false, Kind::Utc, ""},
      {"", false, Kind::Utc, ""},
      {"2026-06-15T12:00:00.0000000Zjunk", false, Kind::Utc, ""},
  };
  for (const Case& c : cases) {
    auto t = RoundTripTime::Parse(c.text);
    ASSERT_EQ(t.has_value(), c.ok) << c.text;
    if (!t) continue;
    EXPECT_EQ(t->kind, c.kind) << c.text;
    EXPECT_EQ(t->UniversalSortable(), c.utcSortable) << c.text;
  }
  auto precise = RoundTripTime::Parse("2026-06-15T12:34:56.1234567Z");
  ASSERT_TRUE(precise);
  EXPECT_EQ(precise->ToString(), "2026-06-15T12:34:56.1234567Z");
  EXPECT_EQ(RoundTripTime::Parse("2026-06-15T14:30:00.0000000-05:30")->ToString(), "2026-06-15T14:30:00.0000000-05:30");
  EXPECT_EQ(RoundTripTime::MinValue().ToString(), "0001-01-01T00:00:00.0000000");
  using namespace std::chrono;
  auto t = sys_days{year{2026} / June / 15} + hours{12} + nanoseconds{123456789};
  EXPECT_EQ(RoundTripTime::FromUtc(t).ToString(), "2026-06-15T12:00:00.1234567Z");
  EXPECT_EQ(RoundTripTime::FromUtc(sys_days{year{1970} / 1 / 1}).ticks, 621355968000000000);
}

}  // namespace
