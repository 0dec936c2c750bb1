/*
 * Checks the counters kept per card in the player prefs and the number of unlocked cards the
 * manager derives from them. Counting goes through static calls that need no manager, so the first
 * test makes none, while the second creates one in a headless world and gives it a small
 * catalogue. Both tests write to the same prefs store, which the fixture empties before and after
 * each.
 */
#include "progression/collection/collection_manager.h"

#include <gtest/gtest.h>

#include "core/save/player_prefs_bridge.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"

namespace {

using Type = CollectionCardData::CollectionCardType;

class CollectionFixture : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefsBridge::DeleteAll(); }
  void TearDown() override {
    PlayerPrefsBridge::DeleteAll();
    CollectionManager::I = nullptr;
  }
  engine::testing::HeadlessWorld world;
};

TEST_F(CollectionFixture, CountsGrowPerTypeKindAndLookUnderTheirKeys) {
  EXPECT_EQ(CollectionManager::GetCollectibleAmount(Type::Zombie, 1, "Yeti"), 0);
  for (int i = 0; i < 3; ++i) CollectionManager::SetCollectibleAmountPlusOne(Type::Zombie, 1, "Yeti");
  CollectionManager::SetCollectibleAmountPlusOne(Type::Zombie, 0, "Yeti");
  CollectionManager::SetCollectibleAmountPlusOne(Type::Survivor, -1, "Farmer");
  struct Case {
    const char* key;
    int count;
  };
  // The key joins the type's number, the kind and the look: Zombie is 1 and Survivor 0, so a
  // survivor of kind -1 ends up under "Collection_0_-1_Farmer". Kind 2 was not counted and reads
  // as the default 0.
  for (Case c : {Case{"Collection_1_1_Yeti", 3}, Case{"Collection_1_0_Yeti", 1}, Case{"Collection_0_-1_Farmer", 1},
                 Case{"Collection_1_2_Yeti", 0}}) {
    EXPECT_EQ(PlayerPrefsBridge::GetInt(c.key, 0), c.count) << c.key;
  }
  EXPECT_EQ(CollectionManager::GetCollectibleAmount(Type::Zombie, 1, "Yeti"), 3);
  // A count at the top of the range stays there instead of wrapping negative.
  PlayerPrefsBridge::SetInt("Collection_1_3_Brown", std::numeric_limits<int>::max());
  CollectionManager::SetCollectibleAmountPlusOne(Type::Zombie, 3, "Brown");
  EXPECT_EQ(CollectionManager::GetCollectibleAmount(Type::Zombie, 3, "Brown"), std::numeric_limits<int>::max());
}

TEST_F(CollectionFixture, UnlockedCountsOnlyCatalogueCards) {
  auto& manager = world.CreateGameObject("CollectionManager").AddComponent<CollectionManager>();
  EXPECT_EQ(CollectionManager::I.get(), &manager);
  manager.data_Zombies = {{Type::Zombie, "Green", 0}, {Type::Zombie, "Green", 1}};
  manager.data_Survivors = {{Type::Survivor, "Farmer", -1}};
  CollectionManager::SetCollectibleAmountPlusOne(Type::Zombie, 1, "Green");
  CollectionManager::SetCollectibleAmountPlusOne(Type::Survivor, -1, "Pilot");  // not in the catalogue
  // Green of kind 1 is the one match: Green of kind 0 and Farmer have cards but no count, Pilot
  // has a count but no card.
  EXPECT_EQ(manager.UnlockedCount(), 1);
}

}  // namespace
