/*
 * Checks the save text in both directions: records built in memory are written and compared or
 * read back, and hand-made texts are read to see which status, problems and values come out. Most
 * tests run a table of cases through one loop, with the case's name or text in the failure
 * message. The Record helper completes a record around the maps a case supplies, so that a case
 * can break one place and leave the rest whole. The last test turns to the time type behind the
 * record's timestamp text.
 */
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

// The match is byte for byte: member order, four-space indents, "[]" for an empty list and no
// newline at the end. The keys are set in alphabetical order, so this does not tell insertion
// order from sorted order.
TEST(SaveJson, LayoutIsThePrettyPrintedRecordInMemberOrder) {
  SaveManager::SaveData d;
  d.ints.Set("coins", 50);
  d.ints.Set("level", -3);
  d.strings.Set("name", "Zoë \"Z\"\n\t\\");
  d.lastSaveTimestamp = "2026-06-15T12:00:00.0000000Z";
  // In this raw string \n, \t and \" are JSON escapes of two characters each, while the value set
  // above holds the real newline, tab and quotes. The ë stays as plain UTF-8.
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
  // Only the literal pins the member order. The second check follows the order it finds in the
  // text: ordered_json keeps it, where plain json would sort "floats" before "ints".
  EXPECT_EQ(text, expected);
  // The same text nlohmann-json writes for the same document.
  EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump(4));
}

TEST(SaveJson, EveryValueKindRoundTripsExactly) {
  SaveManager::SaveData d;
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (int i : ints) d.ints.Set(fmt::format("i{}", i), i);
  // 0.1f has no exact binary form, 1e-45f rounds to the smallest subnormal, 3.4028235e38f is the
  // largest finite float and 1.17549435e-38f the smallest normal one. 16777217.f is already
  // 16777216 here, as a float has 24 bits of precision.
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
  // NaN stays out of the array because the loop over it compares bits, and the text "NaN" does not
  // say which of the many NaN bit patterns it was.
  d.floats.Set("nan", std::numeric_limits<float>::quiet_NaN());
  const char* strings[] = {"",        "plain",         "Ünïcödé ✓ 🙂", "Türkçe İı",
                           "русский", "ctrl \x01\x1f", "quote \" back \\"};
  for (size_t i = 0; i < std::size(strings); ++i) d.strings.Set(fmt::format("s{}", i), strings[i]);
  d.strings.Set("ключ 🙂", "non-ASCII key");
  d.lastSaveTimestamp = "2026-06-15T12:34:56.1234567Z";

  std::string text = SaveJson::Write(d);
  // A second parser judges the text first, so a mistake that Write and Read share can't pass as a
  // round trip.
  EXPECT_TRUE(nlohmann::json::accept(text));
  SaveJson::ReadResult r = SaveJson::Read(text);
  ASSERT_EQ(r.status, Status::Record) << r.error;
  for (int i : ints) EXPECT_EQ(r.data.ints.at(fmt::format("i{}", i)), i);
  for (size_t i = 0; i < std::size(floats); ++i) {
    float back = r.data.floats.at(fmt::format("f{}", i));
    // Compared as bits because -0.f == 0.f is true: a lost sign would go unnoticed with a plain
    // comparison.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << floats[i];
  }
  EXPECT_TRUE(std::isnan(r.data.floats.at("nan")));
  for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(r.data.strings.at(fmt::format("s{}", i)), strings[i]);
  EXPECT_EQ(r.data.strings.at("ключ 🙂"), "non-ASCII key");
  EXPECT_EQ(r.data.lastSaveTimestamp, d.lastSaveTimestamp);
  // Writing what was read must give the same text, which also covers the NaN entry and the order
  // of the keys.
  EXPECT_EQ(SaveJson::Write(r.data), text);
}

TEST(SaveJson, BytesThatAreNotUtf8StillGiveAFileThatParses) {
  SaveManager::SaveData d;
  // The literal is in two parts because a hex escape takes in every hex digit after it: "\xffb"
  // would be one escape. 0xFF occurs nowhere in UTF-8, and 0xC3 opens a two-byte sequence that
  // never gets its second byte.
  d.strings.Set("bad", std::string("a\xff") + "b\xc3");  // a stray byte and a cut-off sequence
  // These three bytes would encode U+D800, a surrogate, which UTF-8 does not allow. Being a key,
  // it shows that keys are repaired as well as values.
  d.strings.Set(std::string("\xed\xa0\x80"), "surrogate key");
  std::string text = SaveJson::Write(d);
  SaveJson::ReadResult r = SaveJson::Read(text);
  ASSERT_EQ(r.status, Status::Record) << r.error;
  // EF BF BD is U+FFFD in UTF-8, here one for each bad byte; the good "a" and "b" around them
  // stay.
  EXPECT_EQ(r.data.strings.at("bad"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(r.data.strings.Count(), 2);
}

// A file's three maps, with "floats" and "strings" empty and a timestamp.
std::string Record(std::string_view ints, std::string_view floats = R"("_keys":[],"_values":[])",
                   std::string_view strings = R"("_keys":[],"_values":[])") {
  // In a fmt format "{{" stands for one brace, so "{{{}}}" puts braces around an argument. Each
  // argument is therefore the inside of a map, and it goes in unchecked, so a case may leave out
  // or spoil a list.
  return fmt::format(R"({{"ints":{{{}}},"floats":{{{}}},"strings":{{{}}},"lastSaveTimestamp":"2026-01-01T00:00:00Z"}})",
                     ints, floats, strings);
}

TEST(SaveJson, AWholeRecordIsReadAsItStands) {
  struct Case {
    const char* what;
    std::string json;
    std::vector<std::pair<std::string, int>> ints;
  };
  // Pairs are expected in the order the map iterates: in the first case "a" goes from 1 to 3 and
  // still comes before "b". The smallest int is spelled -2147483647 - 1 because 2147483648, before
  // the minus applies, does not fit an int. The "ints" nested in "extra" must not be taken for the
  // record's own.
  const Case cases[] = {
      {"a key twice: the later wins", Record(R"("_keys":["a","b","a"],"_values":[1,2,3])"), {{"a", 3}, {"b", 2}}},
      {"values before keys", Record(R"("_values":[7],"_keys":["a"])"), {{"a", 7}}},
      {"a whole number written as a float", Record(R"("_keys":["a"],"_values":[4.0])"), {{"a", 4}}},
      {"the extremes of an int",
       Record(R"("_keys":["a","b"],"_values":[2147483647,-2147483648])"),
       {{"a", 2147483647}, {"b", -2147483647 - 1}}},
      {"unknown members are ignored",
       R"({"extra":{"ints":{"_keys":["x"],"_values":[1]}},"ints":{"_keys":["a"],"_values":[1],"more":[[]]},
           "floats":{"_keys":[],"_values":[]},"strings":{"_keys":[],"_values":[]},"lastSaveTimestamp":"x"})",
       {{"a", 1}}},
      {"a byte-order mark", "\xef\xbb\xbf" + Record(R"("_keys":[],"_values":[])"), {}},
  };
  for (const Case& c : cases) {
    SaveJson::ReadResult r = SaveJson::Read(c.json);
    ASSERT_EQ(r.status, Status::Record) << c.what << ": " << r.error;
    EXPECT_TRUE(r.problems.empty()) << c.what;
    std::vector<std::pair<std::string, int>> got(r.data.ints.begin(), r.data.ints.end());
    EXPECT_EQ(got, c.ints) << c.what;
  }
}

// Anything short of a whole record is damage: each problem names its map and
// key, and what could be read is there for the caller to fall back on.
TEST(SaveJson, ADamagedRecordNamesEveryProblemAndKeepsWhatCanBeRead) {
  struct Case {
    const char* what;
    std::string json;
    std::vector<std::pair<std::string, int>> ints;
    std::string problem;
    // One fault gives one problem unless the case says otherwise: "{}" lacks three maps and the
    // timestamp, hence 4.
    size_t problems = 1;
  };
  // The numbers sit just past a limit: 2147483648 is the largest int plus one,
  // 18446744073709551616 is 2^64, and 1e39 fits a double but not a float. Messages must show a
  // number as the file wrote it, and key positions count from 0, so the 5 in ["a",5] is key 1. 0.5
  // is refused, not cut to 0.
  const Case cases[] = {
      {"an empty object", "{}", {}, R"(no "ints")", 4},
      {"the ints made a list",
       R"({"ints":[1,2],"floats":{"_keys":[],"_values":[]},"strings":{"_keys":[],"_values":[]},)"
       R"("lastSaveTimestamp":"x"})",
       {},
       R"("ints" is a list, not a map)"},
      {"no timestamp",
       R"({"ints":{"_keys":["a"],"_values":[1]},"floats":{"_keys":[],"_values":[]},)"
       R"("strings":{"_keys":[],"_values":[]}})",
       {{"a", 1}},
       R"(no "lastSaveTimestamp")"},
      {"a timestamp that is no text",
       R"({"ints":{"_keys":[],"_values":[]},"floats":{"_keys":[],"_values":[]},"strings":{"_keys":[],"_values":[]},)"
       R"("lastSaveTimestamp":5})",
       {},
       R"("lastSaveTimestamp" is 5, not a text)"},
      {"no values list", Record(R"("_keys":["a"])"), {}, R"("ints" has no "_values")", 2},
      {"a values list that is no list",
       Record(R"("_keys":["a"],"_values":{"a":1})"),
       {},
       R"("ints": "_values" is an object, not a list)",
       2},
      {"more keys than values",
       Record(R"("_keys":["a","b","c"],"_values":[1,2])"),
       {{"a", 1}, {"b", 2}},
       R"("ints" has 3 keys but 2 values)"},
      {"more values than keys",
       Record(R"("_keys":["a"],"_values":[1,2,3])"),
       {{"a", 1}},
       R"("ints" has 1 keys but 3 values)"},
      {"a key that is no text",
       Record(R"("_keys":["a",5],"_values":[1,2])"),
       {{"a", 1}},
       R"("ints": key 1 is 5, not a text)"},
      {"an int past the int range",
       Record(R"("_keys":["a","coins"],"_values":[1,2147483648])"),
       {{"a", 1}},
       R"("ints": "coins" is 2147483648, out of range)"},
      {"an int past even 64 bits",
       Record(R"("_keys":["coins"],"_values":[18446744073709551616])"),
       {},
       R"("ints": "coins" is 18446744073709551616, out of range)"},
      {"a huge negative float",
       Record(R"("_keys":["coins"],"_values":[-1e26])"),
       {},
       R"("ints": "coins" is -1e26, out of range)"},
      {"an int written as a text",
       Record(R"("_keys":["coins"],"_values":["987654"])"),
       {},
       R"("ints": "coins" is "987654", not a whole number)"},
      {"half an int",
       Record(R"("_keys":["showTutorial"],"_values":[0.5])"),
       {},
       R"("ints": "showTutorial" is 0.5, not a whole number)"},
      {"a list where an int should be",
       Record(R"("_keys":["a"],"_values":[[1]])"),
       {},
       R"("ints": "a" is a list, not a whole number)"},
      {"a float past the float range",
       Record(R"("_keys":[],"_values":[])", R"("_keys":["f"],"_values":[1e39])"),
       {},
       R"("floats": "f" is 1e39, out of range)"},
      {"a float written as a word",
       Record(R"("_keys":[],"_values":[])", R"("_keys":["f"],"_values":["big"])"),
       {},
       R"("floats": "f" is "big", not a number)"},
      {"a number where a text should be",
       Record(R"("_keys":[],"_values":[])", R"("_keys":[],"_values":[])", R"("_keys":["name"],"_values":[5])"),
       {},
       R"("strings": "name" is 5, not a text)"},
  };
  for (const Case& c : cases) {
    SaveJson::ReadResult r = SaveJson::Read(c.json);
    ASSERT_EQ(r.status, Status::Damaged) << c.what;
    EXPECT_EQ(r.problems.size(), c.problems) << c.what << ": " << r.error;
    // The error text joins only the first problems, so the one looked for has to be among them;
    // the full count is checked against the list above.
    EXPECT_NE(r.error.find(c.problem), std::string::npos) << c.what << ": " << r.error;
    std::vector<std::pair<std::string, int>> got(r.data.ints.begin(), r.data.ints.end());
    EXPECT_EQ(got, c.ints) << c.what;
  }
}

TEST(SaveJson, TextsThatHoldNoRecordOrNoJson) {
  struct Case {
    std::string text;
    Status status;
  };
  // Blank text counts as empty. Valid JSON that is not an object is an Error, not Damaged. The 100
  // nested lists are closed properly, so only their depth can be what is refused.
  const Case cases[] = {
      {"", Status::NoRecord},
      {"  \n\t", Status::NoRecord},
      {"null", Status::NoRecord},
      {"{\"ints\": {\"_keys\": [\"a\"", Status::Error},  // cut off
      {"{} trailing", Status::Error},
      {"[1, 2]", Status::Error},
      {"42", Status::Error},
      {"\"text\"", Status::Error},
      {R"({"ints":)" + std::string(5000, '['), Status::Error},  // deeper than anything we write
      {R"({"strings":{"_keys":["k"],"_values":[)" + std::string(100, '[') + std::string(100, ']') + "]}}",
       Status::Error},
  };
  for (const Case& c : cases) {
    SaveJson::ReadResult r = SaveJson::Read(c.text);
    EXPECT_EQ(r.status, c.status) << c.text.substr(0, 40);
    // An error text comes with Error and with no other status here; NoRecord leaves it empty.
    EXPECT_EQ(r.error.empty(), c.status != Status::Error) << c.text.substr(0, 40);
  }
  // Case 8 is the 5000 brackets, which are also never closed, so the status alone would not show
  // that depth was the reason. A case added before it shifts this index.
  EXPECT_NE(SaveJson::Read(cases[8].text).error.find("nested deeper than"), std::string::npos);
}

TEST(RoundTripTime, FormatsAndParsesTheRoundTripForm) {
  using Kind = RoundTripTime::Kind;
  struct Case {
    const char* text;
    bool ok;
    Kind kind;
    const char* utcSortable;
  };
  // The sortable form is in UTC and drops the fraction without rounding: 23:59:59.9999999 stays
  // 23:59:59, and 14:30 at +02:00 becomes 12:30. Where `ok` is false, the last two fields are
  // fillers that the loop skips.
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
  // The offset comes back as it was written; the time is not turned into UTC.
  EXPECT_EQ(RoundTripTime::Parse("2026-06-15T14:30:00.0000000-05:30")->ToString(), "2026-06-15T14:30:00.0000000-05:30");
  EXPECT_EQ(RoundTripTime::MinValue().ToString(), "0001-01-01T00:00:00.0000000");
  using namespace std::chrono;
  // A tick is 100 ns, so 123456789 ns become 1234567 ticks and the last 89 ns are dropped.
  auto t = sys_days{year{2026} / June / 15} + hours{12} + nanoseconds{123456789};
  EXPECT_EQ(RoundTripTime::FromUtc(t).ToString(), "2026-06-15T12:00:00.1234567Z");
  // Ticks count from 0001-01-01: 719162 days up to 1970 times 864000000000 ticks a day.
  EXPECT_EQ(RoundTripTime::FromUtc(sys_days{year{1970} / 1 / 1}).ticks, 621355968000000000);
}

}  // namespace
