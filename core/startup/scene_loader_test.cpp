/*
 * Drives SceneLoader through whole loads in a headless world and checks the bar, the timing, the
 * log and the statics it shares with the rest of the start-up. OpenLoader names the target in
 * SceneController::sceneToLoad and opens a scene with one loader in it; RunLoad then steps frames
 * until the target is the active scene, recording what the loader showed on the way. The
 * waiting-task counters, the tips and ScenePreparation::stepsOf are static and outlive a scene, so
 * it matters whether a test touches them before or after it opens a loader.
 */
#include "core/startup/scene_loader.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/save/testing/started_save.h"
#include "core/startup/scene_controller.h"
#include "core/startup/scene_preparation.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/image.h"

namespace {

using engine::testing::HeadlessWorld;

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    save_testing::StartSaveManager(world);
    world.scenes().Register("menu", [](engine::Scene& s) { s.CreateGameObject("menu content"); });
    world.scenes().Register("lvl_1_1", [](engine::Scene& s) { s.CreateGameObject("stage content"); });
  }

  /// Opens a loading scene whose loader (made by `setup`) loads `target`.
  engine::Ref<SceneLoader> OpenLoader(const std::string& target, float waitOnLoadEnd = 0.25f) {
    // The loader takes its target from this static when it begins to load, so it is set before the
    // scene that holds the loader opens.
    SceneController::sceneToLoad = target;
    engine::Ref<SceneLoader> made;
    // The builder writes to a local through a reference, so it has to run inside this call, before
    // `made` is returned.
    world.LoadScene("loading", [&made, waitOnLoadEnd](engine::Scene& s) {
      auto& go = s.CreateGameObject("SceneLoader");
      auto& loader = go.AddComponent<SceneLoader>();
      // Set while the scene is being built, ahead of the loader's Start on the first frame.
      loader.waitOnLoadEnd = waitOnLoadEnd;
      loader.progressBar = go.AddComponent<engine::ui::Image>();
      made = loader;
    });
    return made;
  }

  // What one load showed: the bar's fill after each frame in which the loader was still alive, and
  // two real times. A doneAt of -1 means the load was never seen complete.
  struct Trace {
    std::vector<float> fills;
    double doneAt = -1, swappedAt = -1;
  };
  /// Runs frames until the target is in, noting the bar and when loading completed.
  Trace RunLoad(engine::Ref<SceneLoader> loader, const std::string& target) {
    Trace t;
    // The limit of 600 frames turns a load that never ends into a failed check of the scene's name
    // instead of a test that hangs.
    for (int i = 0; i < 600 && world.scene().name() != target; ++i) {
      world.RunFrames(1);
      // The frame that brings the target in can take the loader with it, so the reference is
      // tested before the bar is read.
      if (!loader) break;
      t.fills.push_back(loader->progressBar->fillAmount);
      // The operation is empty until the load starts. The test for a negative doneAt keeps the
      // first frame at 0.9 or more; later frames don't move it.
      if (t.doneAt < 0 && loader->operation && loader->operation->progress >= 0.9f)
        t.doneAt = world.time().realtimeSinceStartup;
    }
    t.swappedAt = world.time().realtimeSinceStartup;
    return t;
  }

  HeadlessWorld world;
};

// For the menu the load's own time counts towards the pause: 1 s less about 0.12 s leaves 0.88 s,
// between 0.85 and 0.9. With a wait of 0.25 s only 0.13 s would be left, so the floor of 0.25 s
// decides. A stage waits its full second after the load.
TEST_F(LoaderTest, OnlyTheMenusBarIsShownToItsEndAndItsPauseIsShortenedByTheLoad) {
  struct Case {
    std::string target;
    float waitOnLoadEnd;
    float finalFill;
    float minPause, maxPause;
  };
  // Loading takes 7 frames (about 0.12 s) from the load start to done.
  const Case cases[] = {
      {"menu", 1.0f, 1.0f, 0.85f, 0.9f},     // 1 s less the load's time
      {"menu", 0.25f, 1.0f, 0.25f, 0.28f},   // never below 0.25 s
      {"lvl_1_1", 1.0f, 0.7f, 1.0f, 1.03f},  // the whole pause, the bar capped
  };
  for (const Case& c : cases) {
    auto loader = OpenLoader(c.target, c.waitOnLoadEnd);
    Trace t = RunLoad(loader, c.target);
    ASSERT_EQ(world.scene().name(), c.target);
    // The second case starts with the menu already active from the first. An empty trace would
    // mean that RunLoad took that old menu for the new one and ran no frame.
    ASSERT_FALSE(t.fills.empty());
    EXPECT_FLOAT_EQ(t.fills.back(), c.finalFill) << c.target;
    // Looking at each frame, not just the last, also catches a bar that passes its cap and comes
    // back.
    for (float f : t.fills) EXPECT_LE(f, c.finalFill) << c.target;
    // With doneAt still at -1 the pause below would come out a second or more too long.
    ASSERT_GE(t.doneAt, 0);
    double pause = t.swappedAt - t.doneAt;
    EXPECT_GE(pause, c.minPause) << c.target << " " << c.waitOnLoadEnd;
    EXPECT_LE(pause, c.maxPause) << c.target << " " << c.waitOnLoadEnd;
  }
}

TEST_F(LoaderTest, AStageNoBuilderKnowsFailsAtOnceAndTheLoaderGoesToTheMenu) {
  engine::testing::LogCapture log;
  auto loader = OpenLoader("lvl_99_9");
  // Waits for the menu rather than for the scene asked for, as no builder is registered under that
  // name.
  RunLoad(loader, "menu");
  EXPECT_EQ(world.scene().name(), "menu");
  EXPECT_TRUE(log.Contains("lvl_99_9")) << log.Joined();
  EXPECT_LT(world.time().frameCount, 60) << "no long wait first";
}

// The tasks are registered after OpenLoader, because the loader's Awake sets the counters to zero,
// and before the first frame, because Start would begin the load there.
TEST_F(LoaderTest, WaitingTasksHoldTheLoadUntilEachIsComplete) {
  engine::testing::LogCapture log;
  auto loader = OpenLoader("menu");
  SceneLoader::RegisterWaitingTask();
  SceneLoader::RegisterWaitingTask();
  // A free load needs about 7 frames, so 60 without an operation show that it is held.
  world.RunFrames(60);
  EXPECT_EQ(world.scene().name(), "loading");
  EXPECT_FALSE(loader->operation) << "nothing loads while tasks are open";
  SceneLoader::CompleteWaitingTask();
  world.RunFrames(30);
  EXPECT_FALSE(loader->operation);
  SceneLoader::CompleteWaitingTask();
  world.RunFrames(2);
  EXPECT_TRUE(loader->operation) << "the load starts right after the last task";
  EXPECT_EQ(log.Count("Registered waiting task"), 2u);
  EXPECT_EQ(log.Count("Completed waiting task"), 2u);
  // The count of 2 in the line shows that it is written after both registrations, not when the
  // loader is created.
  EXPECT_TRUE(log.Contains("SceneLoader: menu waits for 2 start-up task(s)"));
}

TEST_F(LoaderTest, ALoaderForgetsTasksRegisteredBeforeItWasCreated) {
  SceneLoader::RegisterWaitingTask();  // an earlier scene's start-up that never reported
  auto loader = OpenLoader("lvl_1_1");
  // Read before any frame has run, so the zero comes from Awake and not from the load.
  EXPECT_EQ(SceneLoader::_waitForTasks, 0);
  Trace t = RunLoad(loader, "lvl_1_1");
  EXPECT_EQ(world.scene().name(), "lvl_1_1");
  // If the old task still counted, the load would be held until RunLoad's 600 frames ran out.
  EXPECT_LT(t.swappedAt, 1.0);
}

TEST_F(LoaderTest, TheTipAndTheOverlayAreSetWhenLoadingBegins) {
  TextManager::tips = {"TIP A", "TIP B", "TIP C"};
  SceneController::sceneToLoad = "menu";
  engine::Ref<SceneLoader> loader;
  engine::Ref<engine::ui::Text> tip;
  engine::Ref<engine::ui::Image> overlay;
  world.LoadScene("loading", [&](engine::Scene& s) {
    auto& go = s.CreateGameObject("SceneLoader");
    loader = go.AddComponent<SceneLoader>();
    tip = s.CreateGameObject("tip").AddComponent<engine::ui::Text>();
    auto& o = s.CreateGameObject("overlay");
    overlay = o.AddComponent<engine::ui::Image>();
    // Starts inactive, so the check of activeSelf below proves that the loader switched it on.
    o.SetActive(false);
    loader->tipText = tip;
    loader->fadeOverlay = overlay;
  });
  engine::time().timeScale = 0;  // a paused stage left behind
  world.RunFrames(1);
  EXPECT_EQ(engine::time().timeScale, 1);
  EXPECT_EQ(std::set<std::string>(TextManager::tips.begin(), TextManager::tips.end()).count(tip->text()), 1u);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_EQ(loader->sceneToLoad, "menu");
  EXPECT_EQ(loader->currentScene, "loading");
  world.RunFrames(20);  // the overlay fades to clear as the load begins
  EXPECT_LT(overlay->color.a, 0.05f);
}

TEST_F(LoaderTest, TipsNeverRepeatTwiceInARow) {
  TextManager::tips = {"one", "two", "three"};
  std::set<std::string> seen;
  std::string last;
  // A plain random pick among three tips would repeat about one time in three, so 300 draws leave
  // a missing guard no real chance to pass.
  for (int i = 0; i < 300; ++i) {
    std::string tip = SceneLoader::GetRandomTip();
    EXPECT_NE(tip, last) << "draw " << i;
    // LastTip holds the index of the tip just given, not its text.
    EXPECT_EQ(TextManager::tips[PlayerPrefsBridge::GetInt("LastTip")], tip);
    seen.insert(tip);
    last = tip;
  }
  EXPECT_EQ(seen.size(), 3u);
  // After a fresh install any tip may come first.
  std::set<std::string> first;
  for (int i = 0; i < 100; ++i) {
    // Without the key each draw is a first one. If a missing key were taken as index 0, "one"
    // could never come first and the set would stay at two.
    PlayerPrefsBridge::DeleteKey("LastTip");
    first.insert(SceneLoader::GetRandomTip());
  }
  EXPECT_EQ(first.size(), 3u);
  // One tip, or none, is still safe to ask for.
  TextManager::tips = {"only"};
  EXPECT_EQ(SceneLoader::GetRandomTip(), "only");
  // With a single tip the rule against repeats gives way and the same text comes again.
  EXPECT_EQ(SceneLoader::GetRandomTip(), "only");
  TextManager::tips.clear();
  EXPECT_EQ(SceneLoader::GetRandomTip(), "");
}

TEST_F(LoaderTest, TheTargetsPreparationRunsAStepAFrameBeforeItComesIn) {
  // Twelve steps: more than the load's own frames, so the steps hold it.
  std::vector<long> ranAt;
  // Clears stepsOf on each way out, a failed ASSERT included, since the function set below refers
  // to this test's locals and must not be called after they are gone.
  struct Forget {
    ~Forget() { ScenePreparation::stepsOf = nullptr; }
  } forget;
  bool builtBeforeLastStep = false;
  world.scenes().Register("lvl_1_1", [&](engine::Scene& s) {
    builtBeforeLastStep = ranAt.size() < 12;
    s.CreateGameObject("stage content");
  });
  ScenePreparation::stepsOf = [&](std::string_view scene) {
    std::vector<ScenePreparation::Step> steps;
    if (scene != "lvl_1_1") return steps;
    for (int i = 0; i < 12; ++i) {
      // The index is copied because the step runs long after the loop has ended; the list of
      // frames is shared by reference.
      steps.push_back([&, i] {
        // Noted before the throw, so the failing step, the fourth, still counts among the twelve.
        ranAt.push_back(engine::time().frameCount);
        if (i == 3) throw std::runtime_error("no room to paint");
      });
    }
    return steps;
  };
  engine::testing::LogCapture log;
  auto loader = OpenLoader("lvl_1_1");
  RunLoad(loader, "lvl_1_1");
  EXPECT_EQ(world.scene().name(), "lvl_1_1");
  ASSERT_EQ(ranAt.size(), 12u) << "a step that fails is skipped, the rest still run";
  // Exactly one more each time: no two steps share a frame and the failed one causes no gap.
  for (size_t i = 1; i < ranAt.size(); ++i) EXPECT_EQ(ranAt[i], ranAt[i - 1] + 1) << "one a frame";
  EXPECT_FALSE(builtBeforeLastStep);
  EXPECT_TRUE(log.Contains("A scene preparation step failed: no room to paint"));
}

TEST_F(LoaderTest, ControllerOpensTheLoadingSceneOfItsDirection) {
  world.scenes().Register("menuToGameLoadingScene", [](engine::Scene& s) { s.CreateGameObject("m2g"); });
  world.scenes().Register("gameToMenuLoadingScene", [](engine::Scene& s) { s.CreateGameObject("g2m"); });
  SceneController::LoadScene("lvl_1_1", SceneController::LoadingScene::MenuToGame);
  world.RunFrames(1);
  EXPECT_EQ(world.scene().name(), "menuToGameLoadingScene");
  SceneController::LoadScene("menu", SceneController::LoadingScene::GameToMenu);
  world.RunFrames(1);
  EXPECT_EQ(world.scene().name(), "gameToMenuLoadingScene");
  EXPECT_EQ(SceneController::sceneToLoad, "menu");
  // A direction that is neither records the target and loads nothing.
  SceneController::LoadScene("lvl_2_1", static_cast<SceneController::LoadingScene>(7));
  world.RunFrames(1);
  EXPECT_EQ(world.scene().name(), "gameToMenuLoadingScene");
  EXPECT_EQ(SceneController::sceneToLoad, "lvl_2_1");
}

}  // namespace
