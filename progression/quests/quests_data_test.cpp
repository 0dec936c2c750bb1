// The quest definitions file, its reader and the fixed tables of a slot's tier.
#include "progression/quests/quests_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "art/quests/quest_art.h"
#include "core/util/resources.h"
#include "engine/core/random.h"
#include "engine/testing/log_capture.h"
#include "progression/quests/testing/quest_world.h"

namespace {

using namespace quest_testing;
using engine::testing::LogCapture;

TEST(QuestTables, ATiersPointsCooldownAndPrices) {
  QuestWorld q(Defs({Def(Types::Drive, {10, 20, 30, 40}, {10, 20, 30, 40})}));
  struct Row {
    int tier, points, hours, reroll, getItNow;
  };
  const Row rows[] = {{0, 10, 3, 5, 10}, {1, 20, 6, 10, 20}, {2, 40, 12, 20, 40}, {3, 80, 24, 40, 80}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tier);
    q.Slot(r.tier * 2, {0, 0, r.tier, -1});
    // Two slots share a tier: indices 6 and 7 both belong to tier 3. The loop fills only the even
    // one of each pair.
    EXPECT_EQ(QuestManager::GetQuestRewardTierForQuestIndex(r.tier * 2 + 1), r.tier);
    EXPECT_EQ(QuestStaticData::GetReward(r.tier * 2), r.points);
    EXPECT_EQ(QuestStaticData::GetCooldown(r.tier * 2), r.hours);
    EXPECT_EQ(QuestStaticData::GetRerollQuestCost(r.tier), r.reroll);
    EXPECT_EQ(QuestStaticData::GetGetItNowQuestCost(r.tier), r.getItNow);
  }
  // Four pairs cover slots 0 to 7, so 8 is the first index without a tier.
  EXPECT_EQ(QuestManager::GetQuestRewardTierForQuestIndex(8), -1);
  EXPECT_EQ(QuestStaticData::GetRerollQuestCost(4), -1);
  EXPECT_EQ(QuestStaticData::GetGetItNowQuestCost(-1), -1);
  // Slot 4 was filled with tier 2, whose goal is the third number, 30. Both kinds have the same
  // goals here, so the record's car makes no difference.
  EXPECT_EQ(q.defs->questDataItems[0].GetGoal(4), 30);
  // Goal and HasRewardTier answer 0 and false for a tier out of range, where GetGoal would throw.
  EXPECT_EQ(q.defs->questDataItems[0].Goal(4, QuestStaticData::CarType::Any), 0);
  EXPECT_FALSE(q.defs->questDataItems[0].HasRewardTier(-1, QuestStaticData::CarType::Exact));
}

TEST(QuestsDataReader, ReadsAFileAndKeepsEveryDefinitionsPlace) {
  LogCapture log;
  // One entry per case: 0 is sound, 1 has an unknown type, 2 is no object, 3 has a fault in nearly
  // every field, and 4 sets an any-car goal on a Chests_all quest.
  auto d = QuestsData::FromJson(R"({"version": 3, "questDataItems": [
      {"ID": 0, "type": "Crates", "goalAnyCar1": 5, "goalExactCar3": 9, "progressableWithCars": [1, 4],
       "currentCarAllowed": false, "textureSprite": "quest_crates"},
      {"ID": 1, "type": "Parking", "goalAnyCar1": 5, "textureSprite": "quest_drive"},
      7,
      {"ID": 5, "type": "Trees", "goalAnyCar1": -4, "goalAnyCar2": "ten", "goalExactCar1": 3,
       "progressableWithCars": [2, 16, -1], "currentCarAllowed": "no", "textureSprite": "quest_trees"},
      {"type": "Chests_all", "goalAnyCar1": 2, "goalExactCar4": 1, "textureSprite": "quest_chests"}]})",
                                "quests.json");
  EXPECT_EQ(d.version, 3);
  ASSERT_EQ(d.questDataItems.size(), 5u);
  const auto& crates = d.questDataItems[0];
  EXPECT_EQ(crates.type, Types::Crates);
  EXPECT_EQ(crates.goalAnyCar1, 5);
  EXPECT_EQ(crates.goalExactCar3, 9);
  EXPECT_EQ(crates.progressableWithCars, (std::vector<int>{1, 4}));
  EXPECT_FALSE(crates.currentCarAllowed);
  EXPECT_EQ(crates.textureSprite, "quest_crates");
  // Broken ones keep their place and offer nothing.
  EXPECT_EQ(d.questDataItems[1].ID, 1);
  // The written goal of 5 doesn't count, because the type "Parking" is unknown.
  EXPECT_EQ(d.questDataItems[1].GoalsCountForAnyCar(), 0);
  EXPECT_EQ(d.questDataItems[2].ID, 2);
  EXPECT_EQ(d.questDataItems[2].GoalsCountForExactCar(), 0);
  const auto& trees = d.questDataItems[3];
  EXPECT_EQ(trees.ID, 3) << "the position counts, not the written ID";
  EXPECT_EQ(trees.goalAnyCar1, 0);
  // A goal that is no number costs only its own tier; goalExactCar1 of the same entry is still
  // read as 3.
  EXPECT_EQ(trees.goalAnyCar2, 0);
  EXPECT_EQ(trees.goalExactCar1, 3);
  // With the default of 16 cars the valid indices are 0 to 15, so 16 and -1 are left out and 2
  // stays.
  EXPECT_EQ(trees.progressableWithCars, (std::vector<int>{2}));
  EXPECT_TRUE(trees.currentCarAllowed);
  const auto& chests = d.questDataItems[4];
  EXPECT_EQ(chests.GoalsCountForAnyCar(), 0) << "all chests has no level to count for any car";
  EXPECT_EQ(chests.goalExactCar4, 1);
  // Each message must name the position in the list and, where there is one, the field, so that an
  // author can find the spot. Entry 2 is a bare number and has no field to name.
  for (const char* field :
       {"questDataItems[1].type", "questDataItems[2]", "questDataItems[3].ID", "questDataItems[3].goalAnyCar1",
        "questDataItems[3].goalAnyCar2", "questDataItems[3].progressableWithCars",
        "questDataItems[3].currentCarAllowed", "questDataItems[4].goalAnyCar1"}) {
    EXPECT_TRUE(log.Contains(field)) << field;
  }
  // Four ways to have no list: text that isn't JSON, a root that is an array, a missing list, and
  // a list that is an object. Each must give an empty result instead of an exception.
  for (const char* bad : {"", "[]", R"({"version": 1})", R"({"questDataItems": {}})"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(QuestsData::FromJson(bad, "quests.json").questDataItems.empty());
  }
}

// The shipped definitions: clean, within their rules, and enough of them.
TEST(QuestsDataFile, TheShippedQuestsFollowTheirRules) {
  // Created before the load, so that the reader's messages are captured.
  LogCapture log;
  QuestsData d = QuestsData::Load();
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u) << log.Joined();
  ASSERT_FALSE(d.questDataItems.empty());
  // The file is parsed a second time without the reader, which sets any-car goals of Chests_all to
  // 0; the loaded definitions could not show that one was written.
  std::ifstream in(*Resources::Find(QuestsData::kAssetPath));
  auto raw = nlohmann::json::parse(in);
  for (const auto& item : raw["questDataItems"]) {
    if (item["type"] == "Chests_all") {
      for (const char* f : {"goalAnyCar1", "goalAnyCar2", "goalAnyCar3", "goalAnyCar4"}) {
        EXPECT_EQ(item.value(f, 0), 0) << "no any-car Chests_all";
      }
    }
  }
  for (const auto& q : d.questDataItems) {
    SCOPED_TRACE(q.DEBUG_TITLE);
    EXPECT_TRUE(art::quests::Has(q.textureSprite)) << q.textureSprite;
    for (auto kind : {QuestStaticData::CarType::Any, QuestStaticData::CarType::Exact}) {
      // Starts again for each kind, so any-car goals are never compared with exact-car ones.
      int last = 0;
      for (int tier = 0; tier < 4; ++tier) {
        int goal = q.Goal(tier, kind);
        if (q.type == Types::Upgrade_max) {
          EXPECT_LE(goal, 40) << "a car has 40 upgrade levels";
        }
        // A tier not offered leaves `last` alone: goals of 5, 0 and 9 compare 9 with 5. Chests_all
        // goals needn't rise, since GetGoal counts the level's chests instead.
        if (goal == 0 || q.type == Types::Chests_all) continue;
        EXPECT_GT(goal, last) << "a higher tier asks for more";
        last = goal;
      }
    }
  }
  // From three levels every slot fills, whatever the draw.
  QuestWorld world;
  world.Unlock(3);
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    // Seeding before each draw means the seed in a failure message is enough to repeat it.
    engine::Random::InitState(seed);
    QuestManager::RegenerateAllQuests();
    EXPECT_EQ(QuestManager::CountOfLockedQuests(), 0) << "seed " << seed;
  }
  world.Unlock(1);
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    engine::Random::InitState(seed);
    QuestManager::RegenerateAllQuests();
    // With one level open exactly four slots stay locked, a count that ToggleReachNextCarText has
    // a label for.
    EXPECT_EQ(QuestManager::CountOfLockedQuests(), 4) << "seed " << seed;
  }
}

}  // namespace
