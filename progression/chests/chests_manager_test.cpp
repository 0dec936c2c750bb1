// The chests of the sections: counts from the balance asset, broken ones from the store.
#include "progression/chests/chests_manager.h"

#include <gtest/gtest.h>

#include "core/save/player_prefs_bridge.h"
#include "core/save/testing/started_save.h"
#include "core/util/vector_extension.h"
#include "engine/testing/headless_world.h"

namespace {

TEST(ChestsManager, CountsTheSectionsChestsAndOnlyTheStoredBrokenOnesAmongThem) {
  engine::testing::HeadlessWorld w;
  save_testing::StartSaveManager(w);
  auto& chests = w.CreateGameObject("chests").AddComponent<ChestsManager>();
  GameData data = GameData::Defaults();
  // Index 2 is level 3, so its sections 1, 2 and 3 hold 3, 2 and 0 chests.
  data.chestsCounts[2] = {3, 2.9f, 0};
  data.chestRewards[2].rewards = {-50, 12, 7};
  // Two types for three sections, so that section 3 has to use the fallback.
  data.chestRewards[2].rewardTypes = {ChestRewardsData::RewardType::GEMS, ChestRewardsData::RewardType::FUEL};
  chests.SetGameData(data);
  ASSERT_EQ(ChestsManager::I.get(), &chests);
  EXPECT_EQ(ChestsManager::ChestDestroyedKey(3, 2, 0), "ChestLevelDestroyed3_2_0");
  EXPECT_EQ(chests.GetSectionTotalChests(3, 1), 3);
  EXPECT_EQ(chests.GetSectionTotalChests(3, 2), 2);  // stored as floats, read truncated
  EXPECT_EQ(chests.GetSectionTotalChests(3, 3), 0);
  // One id outside the range on each side: level 0 and a level past the asset's end, then sections
  // 0 and 4.
  for (auto [level, section] : {std::pair{0, 1}, {17, 1}, {3, 0}, {3, 4}}) {
    EXPECT_EQ(chests.GetSectionTotalChests(level, section), 0) << level << "-" << section;
  }
  PlayerPrefsBridge::SetInt("ChestLevelDestroyed3_1_0", 1);
  PlayerPrefsBridge::SetInt("ChestLevelDestroyed3_1_2", 1);
  PlayerPrefsBridge::SetInt("ChestLevelDestroyed3_1_1", 2);  // only 1 counts
  PlayerPrefsBridge::SetInt("ChestLevelDestroyed3_1_3", 1);  // past the section's chests
  PlayerPrefsBridge::SetInt("ChestLevelDestroyed3_2_0", 1);
  // Ids 0 and 2 count; id 1 holds a 2 and id 3 lies past the three chests, so four stored flags
  // give 2.
  EXPECT_EQ(chests.GetSectionCollectedChests(3, 1), 2);
  EXPECT_EQ(chests.GetSectionCollectedChests(3, 2), 1);
  auto [gems, gemType] = chests.GetSectionReward(3, 1);
  // The sign is passed on as stored; the code that shows or pays the reward takes the absolute
  // value.
  EXPECT_EQ(gems, -50);
  EXPECT_EQ(gemType, ChestRewardsData::RewardType::GEMS);
  EXPECT_EQ(chests.GetSectionReward(3, 2).second, ChestRewardsData::RewardType::FUEL);
  EXPECT_EQ(chests.GetSectionReward(3, 3).second, ChestRewardsData::RewardType::COINS);  // no type listed
}

// Checks the shipped data rather than the code: a gap in it would raise no error at run time,
// since the manager answers with coins or 0.
TEST(ChestsManager, EverySectionOfTheBalanceAssetWithChestsPaysSomething) {
  GameData data = GameData::Load();
  // Fatal, because the loop uses one index for both lists.
  ASSERT_EQ(data.chestRewards.size(), data.chestsCounts.size());
  for (size_t l = 0; l < data.chestsCounts.size(); ++l) {
    const engine::Vec3& counts = data.chestsCounts[l];
    const float perSection[] = {counts.x, counts.y, counts.z};
    for (size_t s = 0; s < 3; ++s) {
      // Cut to a whole number as the manager does it, so 0.9 means no chests and needs no reward.
      if (static_cast<int>(perSection[s]) <= 0) continue;
      const ChestRewardsData& r = data.chestRewards[l];
      // A missing kind has to be caught here, as GetSectionReward would quietly turn it into
      // coins.
      EXPECT_GT(s < r.rewardTypes.size() ? 1 : 0, 0) << "level " << l + 1 << " section " << s + 1 << ": no kind";
      // Tested against 0 and not for being positive, because a stored -50 is a valid reward of 50.
      EXPECT_NE(VectorExtension::GetIntMemberByIndexInt(r.rewards, static_cast<int>(s)), 0)
          << "level " << l + 1 << " section " << s + 1 << ": pays nothing";
    }
  }
}

}  // namespace
