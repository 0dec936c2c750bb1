// The whole start of the game, headless: boot scene, splash and its start-up
// services, the start-up tasks, and the hand-over to the tutorial or the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "art/raster/art_cache.h"
#include "art/raster/kept.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/startup/scene_controller.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/splash_scene.h"
#include "scenes/stage_scenes.h"
#include "services/service_script.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "stage/run/game_controller.h"

namespace {

using engine::testing::HeadlessWorld;
using engine::testing::LogCapture;

class BootFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    services::Services::Reset();
    GameDataManager::ShowTutorial = true;  // as a new process starts
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    scenes::RegisterAll(world.scenes());
  }
  void Boot() { world.LoadScene("boot"); }
  bool RunTo(const std::string& scene, int maxFrames) {
    return world.RunUntil([&] { return world.scene().name() == scene; }, maxFrames);
  }
  /// A save file of a player who finished the tutorial.
  void TutorialDone() {
    std::ofstream f(world.dataDir() / "savedata.json");
    f << R"({"ints": {"_keys": ["showTutorial", "coins"], "_values": [0, 345]},
             "floats": {"_keys": [], "_values": []}, "strings": {"_keys": [], "_values": []},
             "lastSaveTimestamp": "2026-06-01T10:00:00.0000000Z"})";
  }
  void Shot(const std::string& name) {
    auto& rs = engine::render::RenderSystem::Get();
    auto path = world.dataDir() / name;
    rs.RequestScreenshot(path.string());
    world.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
      std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  engine::render::Pixel Pixel(int x, int y) { return engine::render::RenderSystem::Get().renderer().ReadPixel(x, y); }

  HeadlessWorld world;
};

TEST_F(BootFlow, AFreshInstallGoesThroughTheSplashIntoTheTutorial) {
  LogCapture log;
  Boot();
  ASSERT_TRUE(RunTo("splash", 60));
  ASSERT_TRUE(RunTo("lvl_tutorial", 600)) << log.Joined();
  EXPECT_EQ(log.Count("Registered waiting task"), 3u);
  EXPECT_EQ(log.Count("Completed waiting task"), 3u);
  EXPECT_TRUE(log.Contains("Splash: next scene lvl_tutorial"));
  EXPECT_EQ(BalanceManager::coins, 50);
  // The start-up tasks ran in the order their objects were made, the reminders last.
  std::string all = log.Joined();
  size_t controller = all.find("PluginInit:GameController"), attribution = all.find("PluginInit:AttributionInit"),
         reminders = all.find("PluginInit:NotificationsObject");
  ASSERT_NE(reminders, std::string::npos);
  EXPECT_LT(controller, attribution);
  EXPECT_LT(attribution, reminders);
  // Persistent start-up objects came along; the splash's own did not.
  EXPECT_TRUE(GameController::I);
  EXPECT_TRUE(GameDataManager::I);
}

TEST_F(BootFlow, WithTheTutorialDoneTheSplashOpensTheMenuAndPlayShowsTheLoadingScreen) {
  TutorialDone();
  LogCapture log;
  Boot();
  ASSERT_TRUE(RunTo("splash", 60));
  world.RunFrames(80);  // the logo at its full size
  Shot("boot_splash.png");
  auto logoCentre = Pixel(640, 250);
  EXPECT_GT(logoCentre.r, 200) << "the sun of the logo";
  ASSERT_TRUE(RunTo("menu", 600));
  EXPECT_TRUE(log.Contains("Splash: next scene menu"));
  EXPECT_EQ(BalanceManager::coins, 345);

  scenes::SetStagePictures(false);  // the stage is only reached here
  GameController::PlayGame();
  ASSERT_TRUE(RunTo("menuToGameLoadingScene", 5));
  EXPECT_EQ(SceneController::sceneToLoad, "lvl_1_1");
  world.RunFrames(12);  // faded in, the bar on its way
  Shot("boot_loading.png");
  auto overlayGone = Pixel(20, 20);
  EXPECT_GT(overlayGone.r + overlayGone.g + overlayGone.b, 200) << "the overlay has faded away";
  auto bar = Pixel(400, 720 - 190), barEnd = Pixel(940, 720 - 190);
  EXPECT_GT(bar.r + bar.g, barEnd.r + barEnd.g) << "the bar is filled part of the way";
  ASSERT_TRUE(RunTo("lvl_1_1", 60));
  scenes::SetStagePictures(true);
}

TEST_F(BootFlow, AFreshStartPlaysTheRealTutorialAndTheBotFinishesIt) {
  scenes::SetStagePictures(false);
  scenes::SetAutoplay(true);
  LogCapture log;
  Boot();
  ASSERT_TRUE(RunTo("lvl_tutorial", 660));
  EXPECT_TRUE(GameDataManager::ShowTutorial);
  ASSERT_TRUE(world.RunUntil([&] { return log.Contains("Tutorial finished"); }, 60 * 90))
      << "the tutorial car ended at x " << (CarController::I ? CarController::I->transform().position().x : 0.f);
  EXPECT_TRUE(log.Contains("tutorial_event"));
  EXPECT_TRUE(log.Contains("level_complete event, levelID 11"));
  scenes::SetAutoplay(false);
  scenes::SetStagePictures(true);
}

TEST_F(BootFlow, AStartUpServiceThatNeverAnswersHoldsTheSplashForItsTimeLimitOnly) {
  services::ServiceScript::Set("advertising.start", services::Behaviour::Never());
  LogCapture log;
  Boot();
  ASSERT_TRUE(RunTo("splash", 60));
  double splashAt = world.time().realtimeSinceStartup;
  ASSERT_TRUE(RunTo("lvl_tutorial", 900));
  double took = world.time().realtimeSinceStartup - splashAt;
  EXPECT_GT(took, 10);
  EXPECT_LT(took, 11);
  EXPECT_TRUE(log.Contains("Ad mediation: the SDK did not answer in time"));
  EXPECT_TRUE(log.Contains("SceneLoader: lvl_tutorial waits for 1 start-up task(s)"));
}

// The art is painted once per version of its code: a first start paints it,
// each picture ahead of the frame that shows it, and a second start paints none.
TEST(BootArt, TheFirstStartPaintsAheadOfEachSceneAndTheSecondPaintsNothing) {
  namespace fs = std::filesystem;
  const fs::path cache = fs::temp_directory_path() / ("hillhorde-boot-art-" + std::to_string(::getpid()));
  fs::remove_all(cache);
  struct Start {
    int painted = 0, loaded = 0, paintedInBuilds = 0;
  };
  auto start = [&] {
    art::Kept::Forget();  // a new run remembers nothing
    art::ArtCache::ResetCounts();
    services::Services::Reset();
    GameDataManager::ShowTutorial = true;
    HeadlessWorld world;
    engine::platform::SetCacheFolder(cache);
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    scenes::RegisterAll(world.scenes());
    Start s;
    // The builds that show pictures, watched for painting.
    using Builder = std::function<void(engine::Scene&)>;
    const std::pair<const char*, Builder> watched[] = {
        {"splash", scenes::BuildSplashScene},
        {"lvl_tutorial", [](engine::Scene& scene) { scenes::BuildStage(scene, "lvl_tutorial"); }}};
    for (auto [name, build] : watched) {
      world.scenes().Register(name, [&s, build](engine::Scene& scene) {
        int before = art::ArtCache::paintedCount();
        build(scene);
        s.paintedInBuilds += art::ArtCache::paintedCount() - before;
      });
    }
    world.LoadScene("boot");
    EXPECT_TRUE(world.RunUntil([&] { return world.scene().name() == "lvl_tutorial"; }, 900));
    s.painted = art::ArtCache::paintedCount();
    s.loaded = art::ArtCache::loadedCount();
    return s;
  };
  Start first = start();
  // At least the logo and the kit (a car's pictures are kept for the whole process, so an earlier test may have made
  // them).
  EXPECT_GE(first.painted, 2);
  EXPECT_EQ(first.paintedInBuilds, 0) << "each was painted ahead, while the scene before showed";
  Start second = start();
  EXPECT_EQ(second.painted, 0);
  EXPECT_GE(second.loaded, 2) << "the logo and the kit, read back (cars and themes stay made for the process)";
  fs::remove_all(cache);
}

}  // namespace
