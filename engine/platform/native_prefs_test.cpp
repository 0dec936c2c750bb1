/*
 * Checks the native key/value store against real files in the data folder: what the setters write,
 * what the reader makes of hand-written XML, and what becomes of a file it can't parse. The store
 * keeps its values in memory between the static calls, so Reload is what makes a getter look at
 * the disk again, while ReadFileEntries reads the file afresh each time. The tests that touch the
 * store build a HeadlessWorld before their first call.
 */
#include "engine/platform/native_prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/testing/headless_world.h"

namespace engine::platform {
namespace {

// Replaces the whole file without going through the store, so values already held in memory don't
// change. The stream closes on return, which puts the text on disk before the caller's next read.
void WriteNative(const std::string& text) {
  std::ofstream f(NativePrefs::FilePath(), std::ios::binary);
  f << text;
}

TEST(PercentEncoding, EncodesAllButUnreservedAndDecodesLeniently) {
  EXPECT_EQ(PercentEncode("a b/ü~-_."), "a%20b%2F%C3%BC~-_.");
  // The escape %2f is in lower case here: decoding takes both cases, though encoding writes upper
  // case.
  EXPECT_EQ(PercentDecode("a%20b%2f%C3%BC"), "a b/ü");
  EXPECT_EQ(PercentDecode("100%"), "100%");
  // "%zz" has no hex digits and "%2" ends one digit short, so both stay as typed.
  EXPECT_EQ(PercentDecode("%zz%2"), "%zz%2");
  // A plus is a plain character, not a blank as in form encoding.
  EXPECT_EQ(PercentDecode("a+b"), "a+b");
}

TEST(NativePrefs, ValuesReachTheFileAndComeBackAfterAReload) {
  testing::HeadlessWorld world;
  NativePrefs::SetInt("count", -7);
  NativePrefs::SetFloat("volume", 0.1f);
  NativePrefs::SetString("name with <xml> & blanks", "Zoë & \"friends\"");
  // Without this the getters below would answer from memory and prove nothing about the file.
  NativePrefs::Reload();
  EXPECT_EQ(NativePrefs::GetInt("count"), -7);
  // Compared exactly: the text in the file must carry enough digits to give back the same float.
  EXPECT_EQ(NativePrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(NativePrefs::GetString("name with <xml> & blanks"), "Zoë & \"friends\"");
  EXPECT_EQ(NativePrefs::GetInt("volume", 3), 3) << "a float is not an int";
  EXPECT_TRUE(NativePrefs::HasKey("volume"));

  auto text = ReadFile(NativePrefs::FilePath());
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("<int name=\"count\" value=\"-7\" />"), std::string::npos) << *text;
  // Blanks, angle brackets, ampersands and quotes are all percent-encoded, so none reaches the XML
  // raw; ë is the two UTF-8 bytes C3 AB.
  EXPECT_NE(
      text->find("<string name=\"name%20with%20%3Cxml%3E%20%26%20blanks\">Zo%C3%AB%20%26%20%22friends%22</string>"),
      std::string::npos)
      << *text;

  NativePrefs::SetString("count", "now a text");  // one value per key
  // Getting the default shows that the text replaced the int entry instead of standing beside it.
  EXPECT_EQ(NativePrefs::GetInt("count", 1), 1);
  NativePrefs::DeleteKey("count");
  EXPECT_FALSE(NativePrefs::HasKey("count"));
  NativePrefs::DeleteAll();
  NativePrefs::Reload();
  EXPECT_FALSE(NativePrefs::HasKey("volume"));
}

TEST(NativePrefs, ReadsEntriesOfEveryTypeInFileOrder) {
  testing::HeadlessWorld world;
  WriteNative(R"(<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <string name="s%20k">a%20b</string>
    <boolean name="b" value="true" />
    <long name="l" value="12345678901" />
    <int name="noValue" />
    <set name="set"><string>x</string></set>
    <float name="f" value="1.5" />
    <string name="empty"></string>
</map>)");
  auto r = NativePrefs::ReadFileEntries();
  ASSERT_TRUE(r.ok) << r.error;
  // The <string> nested inside the set is part of that entry's content and doesn't count as an
  // eighth.
  ASSERT_EQ(r.entries.size(), 7u);
  const char* types[] = {"String", "Boolean", "Long", "Integer", "HashSet", "Float", "String"};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(r.entries[i].typeName, types[i]);
  EXPECT_EQ(r.entries[0].storedKey, "s%20k");
  EXPECT_EQ(*r.entries[0].value, "a%20b");
  // An entry with no value attribute has no value at all, while the empty string element below has
  // one of length zero.
  EXPECT_FALSE(r.entries[3].value.has_value());
  EXPECT_EQ(*r.entries[6].value, "");
  // The getter decodes key and value; the entries above show both still encoded.
  EXPECT_EQ(NativePrefs::GetString("s k"), "a b");
  EXPECT_EQ(NativePrefs::GetFloat("f"), 1.5f);
}

// A number is the whole value, the same rule the one-time import applies, so
// the store and the import never disagree on what a key holds.
TEST(NativePrefs, ANumberIsReadOnlyFromAWholeValue) {
  testing::HeadlessWorld world;
  WriteNative(R"(<map>
    <int name="digits" value="12" />
    <int name="trailing" value="12abc" />
    <int name="padded" value=" 12" />
    <int name="plus" value="+12" />
    <int name="huge" value="99999999999" />
    <float name="small" value="1.0E-5" />
    <float name="notANumber" value="NaN" />
    <float name="comma" value="1,5" />
    <float name="suffix" value="1.5f" />
</map>)");
  NativePrefs::Reload();
  EXPECT_EQ(NativePrefs::GetInt("digits", -1), 12);
  // 99999999999 is beyond an int's 2147483647, and it gives the default, neither clamped nor
  // wrapped.
  for (const char* key : {"trailing", "padded", "plus", "huge"}) EXPECT_EQ(NativePrefs::GetInt(key, -1), -1) << key;
  EXPECT_EQ(NativePrefs::GetFloat("small", -1), 1.0e-5f);
  // NaN is an accepted float value; it never compares equal to itself, hence isnan.
  EXPECT_TRUE(std::isnan(NativePrefs::GetFloat("notANumber", -1)));
  for (const char* key : {"comma", "suffix"}) EXPECT_EQ(NativePrefs::GetFloat(key, -1), -1) << key;
}

std::vector<std::filesystem::path> KeptAside(std::string_view why) {
  std::vector<std::filesystem::path> out;
  std::string prefix = NativePrefs::FilePath().filename().string() + "." + std::string(why) + "-";
  for (auto& e : std::filesystem::directory_iterator(DataFolder())) {
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  }
  // Directory order is unspecified. Sorting by name puts the latest timestamp last, which the test
  // below relies on when it takes back() as the newest copy.
  std::sort(out.begin(), out.end());
  return out;
}

// Every damaged file keeps its own copy: a second one never replaces the first.
TEST(NativePrefs, AnUnreadableFileIsAnErrorAndIsKeptAsideBeforeTheFirstWrite) {
  testing::HeadlessWorld world;
  // In order: an unclosed map, no XML, a different root, an entry without a name, and a
  // well-formed map that is too big with its 17 MiB of blanks.
  std::vector<std::string> bad = {"<map><int name=\"a\" value=\"1\">", "not xml", "<other/>",
                                  "<map><int value=\"1\"/></map>", "<map>" + std::string(17u << 20, ' ') + "</map>"};
  for (size_t i = 0; i < bad.size(); ++i) {
    WriteNative(bad[i]);
    NativePrefs::Reload();
    EXPECT_FALSE(NativePrefs::ReadFileEntries().ok) << bad[i].substr(0, 30);
    EXPECT_FALSE(NativePrefs::HasKey("a"));
    EXPECT_EQ(ReadFile(NativePrefs::FilePath()).value_or(""), bad[i]) << "reading alone leaves the file";
    // Reading has left the bad file in place; this first write is what moves its content aside.
    NativePrefs::SetInt("new", 1);
    auto aside = KeptAside("unreadable");
    // One more copy each round: had a copy overwritten an earlier one, the count would fall short.
    ASSERT_EQ(aside.size(), i + 1);
    EXPECT_EQ(ReadFile(aside.back()).value_or(""), bad[i]);
    EXPECT_TRUE(NativePrefs::ReadFileEntries().ok);
  }
  WriteNative("  \n");
  EXPECT_TRUE(NativePrefs::ReadFileEntries().ok) << "an empty file is an empty store";
}

}  // namespace
}  // namespace engine::platform
