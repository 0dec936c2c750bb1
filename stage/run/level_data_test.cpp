// The skins a stage's zombies wear, with the festive skins a run may add.
#include "stage/run/level_data.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"
#include "engine/testing/headless_world.h"
#include "stage/run/level_controller.h"

namespace {

using Small = LevelData::SmallZombieSkin;

// Counts how often each skin comes up in n draws. The fixed seed makes the counts the same on each
// run, so the tolerances below cannot fail by chance.
std::map<int, int> Draws(const LevelData& data, const FestiveSkins& festive, int n) {
  engine::Random random(99);
  std::map<int, int> seen;
  for (int i = 0; i < n; ++i) ++seen[data.GetSmallZombieSkin(festive, random)];
  return seen;
}

TEST(LevelData, FestiveSkinsEachComeOnceInNPlusThreeDrawsAndTheListedOnesShareTheRest) {
  LevelData data;
  data.smallZombieSkins = {Small::Shovel, Small::Cowboy};
  constexpr int kDraws = 20000;
  const FestiveSkins all{true, true, true};
  std::map<int, int> festive = Draws(data, all, kDraws);
  for (Small skin : {Small::Santa, Small::Christmas, Small::Halloween, Small::Shovel, Small::Cowboy}) {
    // Two listed skins and three festive slots make five equal shares: about 4000 of 20000 draws
    // each, give or take 300.
    EXPECT_NEAR(festive[static_cast<int>(skin)] / static_cast<double>(kDraws), 1.0 / 5, 0.015)
        << static_cast<int>(skin);
  }
  std::map<int, int> plain = Draws(data, {}, kDraws);
  // With the festive flags off their slots go back to the list, so only the two listed skins
  // appear, at one half each.
  EXPECT_EQ(plain.size(), 2u);
  EXPECT_NEAR(plain[static_cast<int>(Small::Shovel)] / static_cast<double>(kDraws), 0.5, 0.015);
}

TEST(LevelData, AnEmptyListGivesTheFirstSkinEvenOnAFestiveDay) {
  engine::testing::HeadlessWorld w;
  auto& level = w.CreateGameObject("stage").AddComponent<LevelController>();
  level.needToAddSantaZombieSkinInList = level.needToAddSanta2ZombieSkinInList =
      level.needToAddHalloweenZombieSkinInList = true;
  // The skin calls below take no flags; they read them through this static, so it has to be the
  // controller set up above.
  ASSERT_EQ(LevelController::I.get(), &level);
  LevelData data;
  data.bigZombieSkins = {LevelData::BigZombieSkin::Yeti};
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(data.GetZombieSkinID(ZombieType::Small), 0);
    EXPECT_EQ(data.GetZombieSkinID(ZombieKinds::ZombieType::Large), 0);
    // A list of one skin makes the draw certain, so the festive flags are shown not to touch big
    // zombies.
    EXPECT_EQ(data.GetZombieSkinID(ZombieType::Big), static_cast<int>(LevelData::BigZombieSkin::Yeti));
  }
}

}  // namespace
