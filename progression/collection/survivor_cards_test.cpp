/*
 * Feeds SurvivorCards::Parse whole, partly broken and unusable texts, and compares the looks it
 * keeps and whether it logged.
 */
#include "progression/collection/survivor_cards.h"

#include <gtest/gtest.h>

#include "engine/testing/log_capture.h"

namespace {

// Also checks type and kind on the way; Parse sets neither, so this holds CollectionCardData to
// its defaults.
std::vector<std::string> Looks(const std::vector<CollectionCardData>& cards) {
  std::vector<std::string> looks;
  for (const auto& c : cards) {
    EXPECT_EQ(c.type, CollectionCardData::CollectionCardType::Survivor);
    EXPECT_EQ(c.zombieType, -1);
    looks.push_back(c.skinName);
  }
  return looks;
}

TEST(SurvivorCards, ACatalogueKeepsItsWholeCardsInOrderAndLogsTheRest) {
  struct Case {
    const char* text;
    std::vector<std::string> looks;
    bool logged;
  };
  // In the third text an empty look, a number, a missing look and a bare string drop out, which
  // leaves survivor_4.
  const Case cases[] = {
      {R"({"survivors":[{"skinName":"survivor_2"},{"skinName":"survivor_1"}]})", {"survivor_2", "survivor_1"}, false},
      {R"({"survivors":[{"skinName":"survivor_1"},{"skinName":"survivor_1"}]})", {"survivor_1"}, true},
      {R"({"survivors":[{"skinName":""},{"skinName":7},{},"survivor_3",{"skinName":"survivor_4"}]})",
       {"survivor_4"},
       true},
      {R"({"survivors":{}})", {}, true},
      {R"([{"skinName":"survivor_1"}])", {}, true},
      {R"({"survivors":[)", {}, true},
  };
  for (const Case& c : cases) {
    // A capture per case keeps one case's messages from counting for the next.
    engine::testing::LogCapture log;
    EXPECT_EQ(Looks(SurvivorCards::Parse(c.text, "test.json")), c.looks) << c.text;
    EXPECT_EQ(log.Contains("test.json"), c.logged) << c.text;
  }
}

}  // namespace
