// Drawing quests, seeded: the spread over any-car and one-car quests, the
// excluded kind of a reroll and the cars a quest may go to.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/testing/quest_world.h"

namespace {

using namespace quest_testing;

// One goal per reward tier, 0 to 3. A 0 in its place means that the tier is not offered.
constexpr std::array<int, 4> kAll = {10, 20, 30, 40};

// Six kinds that offer every tier for both kinds of quest.
QuestsData SixKinds() {
  // The order matters: the tests use a drawn ID as a position in this list.
  return Defs({Def(Types::Drive, kAll, kAll), Def(Types::Crates, kAll, kAll), Def(Types::Barrels, kAll, kAll),
               Def(Types::Zombies_all, kAll, kAll), Def(Types::Trees, kAll, kAll), Def(Types::Airtime, kAll, kAll)});
}

int Car(int slot) { return QuestManager::GetQuestSavedData(slot)[QuestManager::QuestDataMember_CAR]; }
int Id(int slot) { return QuestManager::GetQuestSavedData(slot)[QuestManager::QuestDataMember_ID]; }

// The draws go 0, 2, 4, 6 first. The first two use up the any-car limit, the next two give car 0
// its two quests, and the odd slots then find no car left.
TEST(QuestGeneration, OneLevelFillsTwoAnyCarAndTwoCarQuestsAndTheRetryLeavesThem) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    QuestWorld q(SixKinds());
    // Seeded right before the draws, so a failing seed can be repeated.
    engine::Random::InitState(seed);
    QuestManager::RegenerateAllQuests();
    std::set<int> types;
    for (int slot : {0, 2, 4, 6}) {
      ASSERT_GE(Id(slot), 0) << slot;
      types.insert(Id(slot));
      // Two neighbouring slots share a tier: slot 6 gives 6 / 2 = 3.
      EXPECT_EQ(QuestManager::GetQuestSavedData(slot)[QuestManager::QuestDataMember_REWARD_TIER], slot / 2);
    }
    EXPECT_EQ(types.size(), 4u) << "one level: no kind twice";
    EXPECT_EQ(Car(0), -1);
    EXPECT_EQ(Car(2), -1);
    EXPECT_EQ(Car(4), 0);
    EXPECT_EQ(Car(6), 0);
    // A failed draw has -2 as its ID and zeros elsewhere, so its car reads 0 and not -1.
    for (int slot : {1, 3, 5, 7}) EXPECT_EQ(QuestManager::GetQuestSavedData(slot), (Record{-2, 0, 0, 0})) << slot;
    std::vector<Record> before;
    for (int s = 0; s < 8; ++s) before.push_back(QuestManager::GetQuestSavedData(s));
    // Four reachable slots at one level is the case in which the retry returns early; the
    // comparison below proves that it wrote nothing.
    EXPECT_TRUE(QuestManager::TryToGeneratePreviouslyNotReachableQuests().empty());
    for (int s = 0; s < 8; ++s) EXPECT_EQ(QuestManager::GetQuestSavedData(s), before[static_cast<size_t>(s)]) << s;
  }
}

TEST(QuestGeneration, MoreLevelsFillMoreSlotsAndTheRetryFillsTheRest) {
  QuestWorld q(SixKinds());
  q.Unlock(2);
  QuestManager::RegenerateAllQuests();
  // Two any-car quests and two for each of two cars fill six of the eight slots.
  EXPECT_EQ(QuestManager::CountOfLockedQuests(), 2);
  q.Unlock(3);
  auto filled = QuestManager::TryToGeneratePreviouslyNotReachableQuests();
  // The third car brings room for two more quests, which is just what is missing.
  EXPECT_EQ(filled.size(), 2u);
  EXPECT_EQ(QuestManager::CountOfLockedQuests(), 0);
  std::set<std::pair<int, int>> carAndType;
  for (int s = 0; s < 8; ++s) {
    // The insert reports false for a pair already in the set. Any-car quests take part as car -1,
    // so they may not share a kind either.
    EXPECT_TRUE(carAndType.insert({Car(s), Id(s)}).second) << "the same kind twice for car " << Car(s);
  }
}

TEST(QuestGeneration, ARerollNeverReturnsTheKindItReplaces) {
  {
    QuestWorld q(SixKinds());
    q.Unlock(3);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random::InitState(seed);
      QuestManager::RegenerateAllQuests();
      for (int slot = 0; slot < 8; ++slot) {
        auto old = static_cast<Types>(Id(slot));
        // ID -1 takes the slot's own quest out of the counts, as the item does before it draws a
        // replacement.
        QuestManager::SetQuestSavedData(slot, {-1, 0, slot / 2, -1});
        auto drawn = QuestManager::GetRandomQuest(slot, old);
        ASSERT_GE(drawn[0], 0);
        EXPECT_NE(q.defs->questDataItems[static_cast<size_t>(drawn[0])].type, old);
        // Stored at once, so the draw for the next slot counts this quest.
        QuestManager::SetQuestSavedData(slot, drawn);
      }
    }
  }
  // Leaving out the only kind leaves no candidate, so the draw must fail rather than repeat it.
  QuestWorld only(Defs({Def(Types::Drive, kAll, kAll)}));
  EXPECT_EQ(QuestManager::GetRandomQuest(0, Types::Drive), (Record{-2, 0, 0, 0})) << "its kind was the only one";
}

TEST(QuestGeneration, ACarQuestThatSparesTheNewestCarNeverGoesToIt) {
  // Trees has no any-car goals, so it can only be drawn for a particular car, and the closing
  // false keeps it from the newest one. Its ID is 2.
  QuestWorld q(Defs({Def(Types::Drive, kAll, kAll), Def(Types::Crates, kAll, kAll),
                     Def(Types::Trees, {0, 0, 0, 0}, kAll, {}, false)}));
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    q.Unlock(3);
    QuestManager::RegenerateAllQuests();
    for (int s = 0; s < 8; ++s) {
      if (Id(s) == 2) {
        // With three levels unlocked the cars are 0, 1 and 2, and 2 is the newest.
        EXPECT_NE(Car(s), 2) << "seed " << seed;
      }
    }
    q.Unlock(1);
    QuestManager::RegenerateAllQuests();
    for (int s = 0; s < 8; ++s) EXPECT_NE(Id(s), 2) << "one level: the only car is the newest";
  }
}

// The listed values are car indices: a quest for car 3 waits until car 3 is unlocked.
TEST(QuestGeneration, ACarListedQuestIsDrawnOnceItsCarIsUnlockedAndGoesToIt) {
  // Two any-car quests stand, so the draw is a one-car one.
  QuestWorld w(Defs({Def(Types::Drive, kAll, kAll), Def(Types::Crates, kAll, kAll),
                     Def(Types::Drive_water, {0, 0, 0, 0}, kAll, {3})}));
  w.ClearSlots();
  // The fields are ID, progress, reward tier and car; -1 as the car makes it an any-car quest.
  w.Slot(0, {0, 0, 0, -1});
  w.Slot(2, {1, 0, 1, -1});
  w.Unlock(3);
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    engine::Random::InitState(seed);
    auto drawn = QuestManager::GetRandomQuest(4);
    EXPECT_NE(drawn[0], 2) << "car 3 is still locked";
  }
  // Car 3 is the fourth car, as indices start at 0.
  w.Unlock(4);
  int watery = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    auto drawn = QuestManager::GetRandomQuest(4);
    if (drawn[0] == 2) {
      ++watery;
      EXPECT_EQ(drawn[3], 3);
    }
  }
  // The other two kinds can win a draw as well, so the test asks only that the listed quest turns
  // up at least once in twenty seeds.
  EXPECT_GT(watery, 0);
}

TEST(QuestGeneration, AFailedAnyCarDrawPassesTheAnyCarQuestsOn) {
  // Tier 0 offers no any-car quest: slot 0 stays empty, slots 2 and 4 take the any-car quests.
  QuestWorld q(Defs({Def(Types::Drive, {0, 20, 30, 40}, kAll), Def(Types::Crates, {0, 20, 30, 40}, kAll),
                     Def(Types::Trees, {0, 20, 30, 40}, kAll)}));
  q.Unlock(3);
  QuestManager::RegenerateAllQuests();
  // No any-car quest is active at the first draw, so slot 0 asks for that sort alone. It is not
  // tried again for a particular car, though tier 0 has goals for one.
  EXPECT_EQ(Id(0), -2);
  EXPECT_EQ(Car(2), -1);
  EXPECT_EQ(Car(4), -1);
  // Slots 2 and 4 have brought the any-car count to two, so this draw has to name a car.
  EXPECT_GE(Car(6), 0);
}

}  // namespace
