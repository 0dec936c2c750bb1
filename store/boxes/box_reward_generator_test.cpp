#include "store/boxes/box_reward_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/testing/headless_world.h"

namespace {

TEST(BoxRewards, DrawsWithinTheLimitsThatGrowWithTheLevels) {
  engine::testing::HeadlessWorld world;
  struct Case {
    const char* id;
    int levels;
    std::set<int> coins;
    int fuelMin, fuelMax, gemsMin, gemsMax;
  };
  const Case cases[] = {
      {"box_small", 3, {500, 600, 700, 800}, 15, 25, 0, 0},
      {"mega_box", 1, {5000, 6000}, 150, 300, 100, 200},
      {"nothing", 5, {0}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::set<int> coins;
    for (int i = 0; i < 300; ++i) {
      BoxReward r = BoxRewardGenerator::Draw(BoxRewardSettings::Default, c.id, c.levels);
      coins.insert(r.coins);
      EXPECT_GE(r.fuel, c.fuelMin);
      EXPECT_LE(r.fuel, c.fuelMax);
      EXPECT_GE(r.gems, c.gemsMin);
      EXPECT_LE(r.gems, c.gemsMax);
    }
    EXPECT_EQ(coins, c.coins) << c.id;
  }
}

TEST(BoxRewards, ARemoteRecordMissingAFieldOrInvertedIsRejectedWhole) {
  auto all = BoxRewardSettings::FromJson(BoxRewardSettings::DefaultString());
  ASSERT_TRUE(all);
  EXPECT_EQ(all->MegaBox_GemsMax, 200);
  std::string error;
  EXPECT_FALSE(BoxRewardSettings::FromJson(R"({"SmallBox_CoinsMin": 10})", &error));
  EXPECT_NE(error.find("SmallBox_CoinsStep"), std::string::npos);
  std::string inverted = BoxRewardSettings::DefaultString();
  inverted.replace(inverted.find("\"SmallBox_FuelMin\":15"), 21, "\"SmallBox_FuelMin\":99");
  EXPECT_FALSE(BoxRewardSettings::FromJson(inverted));
  EXPECT_FALSE(BoxRewardSettings::FromJson("[1, 2]"));
}

}  // namespace
