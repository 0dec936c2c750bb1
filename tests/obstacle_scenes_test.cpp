// The obstacles as a person sees them: on the dressed development stage the
// bot bursts crates and a barrel throws the zombies around it, pictured
// headless; the development stage's test keys blow its barrels and switch
// its pillars and wind, remembering the choice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/text/text_manager.h"
#include "core/ui/layers.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/text.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/scene_registry.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"
#include "stage/run/test_tools.h"
#include "world/obstacles/explosion.h"
#include "world/obstacles/obstacle.h"
#include "world/zombies/zombie_new.h"

namespace {

// Brings up one named scene for a test. The stored preferences and the autoplay switch are shared
// by the whole process, so they are set on the way in and put back on the way out, and no test
// starts from what another one left.
struct Scene {
  explicit Scene(const char* name, bool autoplay) {
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    engine::Physics2D::ResetSettings();
    Layers::RegisterNames();
    PlayerPrefsBridge::DeleteAll();
    LevelController::zombiesHit = 0;
    world.CreateGameObject("record").AddComponent<GameDataManager>();
    // Chosen before the load, so the choice already holds while the scene is being built.
    scenes::SetAutoplay(autoplay);
    scenes::RegisterAll(world.scenes());
    world.LoadScene(name);
    world.RunFrames(2);
  }
  ~Scene() {
    scenes::SetAutoplay(false);
    PlayerPrefsBridge::DeleteAll();
  }
  std::filesystem::path Shot(const char* file) {
    auto path = world.dataDir() / file;
    // The request is only served by the next drawn frame, so one frame has to run before the
    // picture is copied or looked for.
    engine::render::RenderSystem::Get().RequestScreenshot(path.string());
    world.RunFrames(1);
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
      // This form of copy_file throws on failure, so the folder named in the variable must already
      // exist.
      std::filesystem::copy_file(path, std::filesystem::path(keep) / file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return path;
  }
  // Gives 0 while there is no car, so a failure message can print it at any time.
  float CarX() { return CarController::I ? CarController::I->transform().position().x : 0; }
  engine::testing::HeadlessWorld world;
};

// Counts what is broken at this moment, not over the whole run: an obstacle clears isDestroyed
// when it goes back to its pool.
int Broken() {
  int n = 0;
  for (auto* o : engine::FindObjectsOfType<Obstacle>()) n += o->isDestroyed;
  return n;
}

TEST(ObstacleRun, TheBotBurstsCratesAndABarrelThrowsTheZombiesAroundIt) {
  Scene s("obstaclerun", true);
  // Broken() is a present count, so both crates have to be in pieces at the same time.
  ASSERT_TRUE(s.world.RunUntil([&] { return Broken() >= 2; }, 60 * 20)) << "no crate burst; the car is at " << s.CarX();
  s.world.RunFrames(4);
  EXPECT_TRUE(std::filesystem::exists(s.Shot("obstacles_crates_bursting.png")));

  ::Barrel* barrel = nullptr;
  ASSERT_TRUE(s.world.RunUntil(
      [&] {
        // The search doesn't stop at the first hit, so with several blown barrels the last one
        // found is kept, and the zombies are measured from that one.
        for (auto* b : engine::FindObjectsOfType<::Barrel>()) {
          if (b->blown()) barrel = b;
        }
        return barrel != nullptr;
      },
      60 * 20))
      << "no barrel blew; the car is at " << s.CarX();
  s.world.RunFrames(8);
  EXPECT_TRUE(std::filesystem::exists(s.Shot("obstacles_barrel_blast.png")));
  // The zombies around it died and fly.
  int flying = 0;
  for (auto* z : engine::FindObjectsOfType<ZombieNew>()) {
    float dx = z->transform().position().x - barrel->transform().position().x;
    // Only the distance along the road is compared, as the thrown ones may be at any height. With
    // the barrel at 100, a dead zombie at 107.9 counts and one at 108 does not.
    if (std::abs(dx) < 8 && z->IsDead()) ++flying;
  }
  EXPECT_GE(flying, 2);
}

TEST(LvlTestTools, TheExploderBlowsBothBarrelsAndTheSwitchesAreStoredAndShown) {
  Scene s("lvl_test", false);
  auto* exploder = engine::FindObjectOfType<Debug_Exploder>();
  auto* switches = engine::FindObjectOfType<Testing_PillarsAndWind>();
  ASSERT_NE(exploder, nullptr);
  ASSERT_NE(switches, nullptr);
  engine::SyntheticInput input(engine::InputSystem::Get());
  // Taps are booked by frame number, starting with the next frame. The first two frames run below
  // take in X alone; the six after them take in P at f + 2 and O at f + 4 and f + 6.
  long f = engine::Engine::Current().time().frameCount + 1;
  input.Tap(f, engine::Key::X).Tap(f + 2, engine::Key::P).Tap(f + 4, engine::Key::O).Tap(f + 6, engine::Key::O);
  s.world.RunFrames(2);
  EXPECT_TRUE(exploder->sys1->isPlaying());
  EXPECT_TRUE(exploder->sys2->isPlaying());
  s.world.RunFrames(6);
  // The fallback is the opposite of the expected value in both reads, so a key that was never
  // written fails too. One tap has switched the pillars off; two taps have brought the wind back
  // on.
  EXPECT_FALSE(PlayerPrefsX::GetBool("Testing_Pillars", true));
  EXPECT_TRUE(PlayerPrefsX::GetBool("Testing_Wind", false));
  for (auto& p : switches->pillars) EXPECT_FALSE(p->activeSelf());
  for (auto& w : switches->winds) EXPECT_TRUE(w->activeSelf());
  // The green channel tells the two states apart: 0 on the label of what is off, 1 on the label of
  // what is on.
  EXPECT_EQ(switches->pillars_text->color.g, 0);
  EXPECT_EQ(switches->wind_text->color.g, 1);
  // A new visit keeps the choice.
  s.world.LoadScene("lvl_test");
  s.world.RunFrames(2);
  // The earlier pointer belonged to the scene just replaced, so the component is looked up again
  // after each load.
  switches = engine::FindObjectOfType<Testing_PillarsAndWind>();
  ASSERT_NE(switches, nullptr);
  for (auto& p : switches->pillars) EXPECT_FALSE(p->activeSelf());
  EXPECT_EQ(switches->pillars_text->text(), "Pillars [P]");
  // The labels in a language of long words.
  TextManager::ChangeLanguage(1);
  s.world.LoadScene("lvl_test");
  s.world.RunFrames(2);
  switches = engine::FindObjectOfType<Testing_PillarsAndWind>();
  EXPECT_EQ(switches->pillars_text->text(), "Säulen [P]");
  EXPECT_TRUE(std::filesystem::exists(s.Shot("lvl_test_tools_de.png")));
  // The language is shared state that the Scene destructor does not touch, so it is put back here
  // for the tests that follow.
  TextManager::ChangeLanguage(0);
}

TEST(LvlTestTools, TheResetTakesTheCurrentCarBackToNoUpgrades) {
  Scene s("lvl_test", false);
  auto& data = *GameDataManager::I;
  // Each level starts above zero, so a slot that the reset passes over shows up in the loop below.
  data.SetUpgradeLevels(data.CarID(), {1, 2, 3, 1, 1, 1, 1, 1});
  int resets = 0;
  TestingResetUpgrades::UpgradesReset.Subscribe(*GameDataManager::I, [&] { ++resets; });
  engine::FindObjectOfType<TestingResetUpgrades>()->ResetUpgrades();
  for (int level : data.upgradeLevels[static_cast<size_t>(data.CarID())]) EXPECT_EQ(level, 0);
  EXPECT_EQ(resets, 1);
}

}  // namespace
