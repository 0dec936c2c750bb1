// The zombie scenes as a person sees them: the gallery holds every build in
// every look, and on the development stage the bot ploughs through zombies,
// counting the kills, paying their coins and adding their cards.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/rigs/zombie_looks.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/ui/layers.h"
#include "engine/anim/rig_file.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object_pool.h"
#include "engine/physics/physics2d.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/scene_registry.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"
#include "stage/run/stage_file.h"
#include "world/zombies/zombie_new.h"

namespace {

// The constructor clears what outlives a single world: saved prefs, physics settings and
// LevelController's static counters. The destructor puts back prefs, physics and autoplay but not
// the counters, so a test relies on the next construction to zero them.
struct Scenes {
  explicit Scenes(const char* name, bool autoplay = false) {
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    engine::Physics2D::ResetSettings();
    Layers::RegisterNames();
    PlayerPrefsBridge::DeleteAll();
    LevelController::zombiesHit = 0;
    LevelController::zombieCoins = 0;
    world.CreateGameObject("record").AddComponent<GameDataManager>();
    scenes::SetAutoplay(autoplay);
    scenes::RegisterAll(world.scenes());
    world.LoadScene(name);
    world.RunFrames(2);
  }
  ~Scenes() {
    scenes::SetAutoplay(false);
    PlayerPrefsBridge::DeleteAll();
    engine::Physics2D::ResetSettings();
  }
  engine::testing::HeadlessWorld world;
};

TEST(ZombieScenes, TheGalleryShowsEveryBuildInEveryLook) {
  Scenes s("zombiedemo");
  std::vector<engine::anim::SkeletonAnimation*> figures;
  s.world.scene().FindObjectsOfType(figures);
  // The leading 1 stands for one figure outside the four look lists: lists of 3, 2, 2 and 1 looks
  // would need 9 figures.
  size_t looks = 1 + art::rigs::SmallZombieLooks().size() + art::rigs::BigZombieLooks().size() +
                 art::rigs::LargeZombieLooks().size() + art::rigs::BossZombieLooks().size();
  ASSERT_EQ(figures.size(), looks);
  std::set<std::string> seen;
  for (auto* f : figures) {
    ASSERT_TRUE(f->valid());
    // Skeleton and skin name form one key, so two figures with the same pair collapse into one
    // entry and the set falls short of the count.
    seen.insert(f->skeleton().data().name + "/" + f->skeleton().skinName());
  }
  EXPECT_EQ(seen.size(), looks);
  // Each figure tours its animations.
  s.world.RunFrames(60 * 3);
  for (auto* f : figures) EXPECT_NE(f->state().GetCurrent(0)->animation->name, f->skeleton().data().animations[0].name);
}

TEST(ZombieScenes, TheBotRunsZombiesOverAndEveryKillPaysAndCounts) {
  Scenes s("zombierun", true);
  ASSERT_TRUE(s.world.RunUntil([] { return LevelController::zombiesHit >= 3; }, 60 * 12));
  int small = GameDataManager::GetZombieCoins(GameData::ZombieCoinsIndexes::SmallZombie);
  // One frame can bring several kills, so the coins are checked against the real count and not
  // against three. The sum only fits if each kill was a small zombie.
  EXPECT_EQ(LevelController::zombieCoins, LevelController::zombiesHit * small);
  int cards = 0;
  // The cards are summed over the looks because the test does not fix which ones the bot meets; a
  // look without an entry adds 0.
  for (const auto& look : art::rigs::SmallZombieLooks())
    cards += PlayerPrefsBridge::GetInt("Collection_1_0_" + std::string(look.name), 0);
  EXPECT_GE(cards, 2);
}

TEST(ZombieScenes, AStageBuildsEveryZombieOfItsFileWithItsPools) {
  // The capture has to exist before the scene loads, or messages logged while loading would be
  // missed by the check further down.
  engine::testing::LogCapture log;
  Scenes s("lvl_1_1");
  auto load = StageFile::Load("lvl_1_1");
  ASSERT_TRUE(load.file);
  size_t placed = 0;
  // Searching from position 0 makes rfind a prefix test, so "zombie_" later in a kind does not
  // count.
  for (const auto& e : load.file->entities) placed += e.kind.rfind("zombie_", 0) == 0 ? 1 : 0;
  // Without this guard a stage file with no zombies would pass as 0 equal to 0.
  ASSERT_GT(placed, 0u);
  std::vector<ZombieNew*> zombies;
  s.world.scene().FindObjectsOfType(zombies, true);
  EXPECT_EQ(zombies.size(), placed);
  EXPECT_FALSE(log.Contains("no prefab for \"zombie_"));
  ASSERT_TRUE(LevelController::I);
  EXPECT_TRUE(LevelController::I->bloodPool);
  EXPECT_TRUE(LevelController::I->firePool);
}

}  // namespace
