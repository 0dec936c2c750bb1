// Checks the shipped text table against every id the game asks for.
#include <gtest/gtest.h>

#include <string>

#include "core/text/localization_manager.h"
#include "core/text/lstring.h"
#include "core/util/resources.h"

namespace {

// Parses the shipped table once per test into a map by id, so that the tests can ask for any text
// in any language without going through TextManager.
class ShippedTable : public ::testing::Test {
 protected:
  void SetUp() override {
    auto xml = Resources::LoadText(LocalizationManager::kTablePath);
    ASSERT_TRUE(xml) << "no text table under " << Resources::AssetsFolder();
    std::string error;
    std::vector<std::string> problems;
    auto parsed = XMLLocalizedStringContainer::Parse(*xml, &error, &problems);
    ASSERT_TRUE(parsed) << error;
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (auto& node : parsed->xmlLocalizedStringNodes) table[node.id] = node;
  }
  // The text of an id in every language; a missing id fails the test.
  std::vector<std::string> Texts(const std::string& id) {
    std::vector<std::string> out;
    auto it = table.find(id);
    if (it == table.end()) {
      ADD_FAILURE() << "id \"" << id << "\" is not in the table";
      return out;
    }
    // Keeps the order of the manager's language list; the tests use one index for both the text
    // and its language code.
    for (const std::string& code : LocalizationManager::i().languages) out.push_back(*it->second.ForCode(code));
    return out;
  }
  std::map<std::string, XMLLocalizedStringNode> table;
};

TEST_F(ShippedTable, EveryIdTheGameAsksForHasATextInAllEightLanguages) {
  std::vector<std::string> ids;
  for (const std::string* id : LString::All()) ids.push_back(*id);
  // Tip ids are built from numbers at run time, so they are added by hand here. 16 matches
  // TextManager::kTipCount.
  for (int n = 1; n <= 16; ++n) ids.push_back("TIP_" + std::to_string(n));
  // Pins the length of the id list; adding or removing an id means changing this number.
  EXPECT_EQ(LString::All().size(), 275u);
  for (const std::string& id : ids) {
    auto texts = Texts(id);
    for (size_t l = 0; l < texts.size(); ++l) {
      // A text made only of blanks, tabs or line breaks counts as empty.
      EXPECT_NE(texts[l].find_first_not_of(" \t\n"), std::string::npos)
          << "\"" << id << "\" is empty in " << LocalizationManager::i().languages[l];
    }
  }
}

TEST_F(ShippedTable, TextsThatAreTakenApartHaveTheirSeparators) {
  const auto& langs = LocalizationManager::i().languages;
  auto count = [](const std::string& s, const std::string& part) {
    size_t n = 0;
    for (size_t p = s.find(part); p != std::string::npos; p = s.find(part, p + 1)) ++n;
    return n;
  };
  for (size_t l = 0; l < langs.size(); ++l) {
    SCOPED_TRACE(langs[l]);
    // Without a dot the "want more" half of the split would be empty.
    EXPECT_NE(Texts(LString::NOT_ENOUGH_GEMS_WANT_MORE)[l].find('.'), std::string::npos);
    EXPECT_NE(Texts(LString::CHEST_WINDOW_TRACK)[l].find(' '), std::string::npos);
    // With fewer than two blanks, sprite 0 would land in the blanks added before sprite 1 instead
    // of after the second word.
    EXPECT_GE(count(Texts(LString::CHEST_WINDOW_COLLECT)[l], " "), 2u);
    const std::string recharge = Texts(LString::RECHARGES_EVERY_MINUTES)[l];
    EXPECT_EQ(count(recharge, "(x)"), 2u) << recharge;
    // One placeholder has to open the text, so no language may put a word before it.
    EXPECT_EQ(recharge.rfind("(x)", 0), 0u) << recharge;
    // A number goes into every text whose id has a placeholder.
    for (const std::string* id : LString::All()) {
      if (id->find("(x)") != std::string::npos) {
        EXPECT_NE(Texts(*id)[l].find("(x)"), std::string::npos) << *id;
      }
    }
  }
}

}  // namespace
