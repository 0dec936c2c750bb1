/*
 * Checks parsing of the text table, the choice of language, text lookup and the device's language
 * name. The parse tests work on plain strings, while the fixture tests write a table into the
 * headless world's data folder and let LocalizationManager load it from there. That manager is one
 * instance shared by the tests, so each fixture test calls init before it reads a text. The last
 * test steers the device language through an environment variable.
 */
#include "core/text/localization_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/util/resources.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

// Five items, of which three survive: the one without an id and the second "PAUSE" are dropped.
// The XML declaration follows the opening bracket directly because XML allows nothing before it,
// not even a line break.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<stringresources>
  <strings>
    <string id="PAUSE"><en>Pause</en><de>Pause</de><ru>Пауза</ru><sk>Pauza</sk><chn>x</chn></string>
    <string id="Not enough gems. Need more?"><en>Not enough gems. Need more?</en><pt>Gemas insuficientes. Mais?</pt></string>
    <string><en>no id</en></string>
    <string id="PAUSE"><en>second copy</en></string>
    <string id="EMPTY"></string>
  </strings>
</stringresources>)";

// A world whose assets folder holds the given table.
class TableFixture : public ::testing::Test {
 protected:
  // The folders come first because ofstream does not create them. The stream is a temporary, so
  // the file is flushed and closed at the end of that statement, before the assets folder is
  // switched. The file is kTablePath plus ".xml" below that folder.
  void WriteTable(const std::string& xml) {
    auto dir = world.dataDir() / "assets" / "localized_texts";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "text.xml") << xml;
    Resources::SetAssetsFolder(world.dataDir() / "assets");
  }
  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
};

// Kept items close up the gaps: "EMPTY" is fifth in the XML but lands at index 2. An item needs
// only an id, not texts, to be kept. The size checks are ASSERTs because the indexing after them
// would otherwise read past the end.
TEST(TextTableParse, ReadsItemsInOrderAndSkipsBrokenOnes) {
  std::string error;
  std::vector<std::string> problems;
  auto table = XMLLocalizedStringContainer::Parse(kTable, &error, &problems);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->xmlLocalizedStringNodes.size(), 3u);
  const auto& pause = table->xmlLocalizedStringNodes[0];
  EXPECT_EQ(pause.id, "PAUSE");
  EXPECT_EQ(pause.en, "Pause");  // the first copy wins
  EXPECT_EQ(pause.ru, "Пауза");
  EXPECT_EQ(pause.sk, "Pauza");
  EXPECT_EQ(pause.es, "");  // absent element
  EXPECT_EQ(table->xmlLocalizedStringNodes[2].id, "EMPTY");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("no id"), std::string::npos);
  EXPECT_NE(problems[1].find("\"PAUSE\" stands more than once"), std::string::npos);
}

// The inputs are an empty text, elements left open, a well-formed document with the wrong root,
// and no markup at all. Each must give a reason as well as nullopt.
TEST(TextTableParse, RejectsTextsThatAreNoTable) {
  for (const char* bad : {"", "<stringresources><strings>", "<other><strings/></other>", "not xml at all"}) {
    std::string error;
    EXPECT_FALSE(XMLLocalizedStringContainer::Parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(TableFixture, InitSelectsTheLanguageByItsEnglishName) {
  WriteTable(kTable);
  auto& lm = LocalizationManager::i();
  struct Case {
    const char* language;
    const char* code;
    const char* pause;
  };
  // "Norwegian" and "Unknown" have no entry in systemLanguageCodes and so select "en". "Spanish"
  // is a known language without a text for PAUSE, and the result is empty: there is no fallback to
  // the English text.
  for (const Case& c : {Case{"German", "de", "Pause"}, Case{"Russian", "ru", "Пауза"}, Case{"Norwegian", "en", "Pause"},
                        Case{"Unknown", "en", "Pause"}, Case{"Spanish", "es", ""}}) {
    lm.init(c.language);
    EXPECT_EQ(lm._currentLanguage, c.code) << c.language;
    EXPECT_EQ(lm.GetText("PAUSE"), c.pause) << c.language;
  }
  lm.init("Portuguese");
  EXPECT_EQ(lm.GetText("Not enough gems. Need more?"), "Gemas insuficientes. Mais?");
  EXPECT_EQ(lm.GetText("Not enough gems. Need more"), "");  // ids are exact
  EXPECT_EQ(lm.GetText("MISSING"), "");
  EXPECT_EQ(lm.GetText("xx", "PAUSE"), "");
  // Naming a language reads its texts without switching to it; the current language is still
  // Portuguese here.
  EXPECT_EQ(lm.GetText("ru", "PAUSE"), "Пауза");
  // Five inits in the loop and one for Portuguese, each parsing the table anew and reporting its
  // one duplicate.
  EXPECT_EQ(log.Count("stands more than once"), 6u);  // logged at every init
}

// Covers both ways a load can fail: no file at all, and a file cut off in the middle. The second
// must not leave behind the item that was already opened.
TEST_F(TableFixture, AMissingOrBrokenTableLeavesEveryTextEmpty) {
  Resources::SetAssetsFolder(world.dataDir() / "nowhere");
  auto& lm = LocalizationManager::i();
  lm.init("German");
  EXPECT_EQ(lm.GetText("PAUSE"), "");
  EXPECT_TRUE(log.Contains("No resource \"localized_texts/text\""));

  WriteTable("<stringresources><strings><string id='A'>");
  lm.init("German");
  EXPECT_EQ(lm.GetText("A"), "");
  EXPECT_TRUE(log.Contains("is unreadable"));
  // The language is selected even though the table failed to load.
  EXPECT_EQ(lm._currentLanguage, "de");
}

TEST(SystemLanguage, IsTheDeviceLanguageByItsEnglishName) {
  struct Case {
    const char* env;
    const char* name;
  };
  // The region and encoding in "pt_BR.UTF-8" do not affect the name. "nb" is none of the eight
  // languages and gives "Unknown", which init in turn treats as English.
  for (const Case& c :
       {Case{"pt_BR.UTF-8", "Portuguese"}, Case{"tr", "Turkish"}, Case{"nb", "Unknown"}, Case{"de", "German"}}) {
    setenv("HILLHORDE_LANGUAGE", c.env, 1);
    EXPECT_EQ(LocalizationManager::GetApplicationSystemLanguage(), c.name) << c.env;
  }
  // The environment belongs to the whole process, so the last value, "de", would otherwise reach
  // later tests. The loop uses EXPECT, which does not return on failure, so this line is still
  // reached.
  unsetenv("HILLHORDE_LANGUAGE");
}

}  // namespace
