/*
 * Plays the splash from its first frame to the hand-over in a headless world and checks the logo's
 * timeline, the scene chosen and the start-up settings. OpenSplash builds one object with the
 * SplashLoader, its SceneLoader and the sound, plus a logo. The splash waits for the readiness
 * check, plays the logo, then sets SceneController::sceneToLoad and has the SceneLoader load it.
 * The check comes before the logo, so times are measured from the log line that marks the logo's
 * start, not from the scene's opening.
 */
#include "core/startup/splash_loader.h"

#include <gtest/gtest.h>

#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/save/save_manager.h"
#include "core/save/testing/started_save.h"
#include "core/startup/scene_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/platform/platform.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/image.h"
#include "services/service_script.h"
#include "services/services.h"

namespace {

using engine::testing::HeadlessWorld;

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services::Services::Reset();
    save_testing::StartSaveManager(world);
    for (const char* name : {"menu", "lvl_tutorial"})
      world.scenes().Register(name, [](engine::Scene& s) { s.CreateGameObject("content"); });
  }

  void OpenSplash() {
    // Emptied so that the tests can tell the moment at which the splash asks for a scene.
    SceneController::sceneToLoad = "";
    world.LoadScene("splash", [this](engine::Scene& s) {
      auto& go = s.CreateGameObject("SplashLoader");
      auto& loader = go.AddComponent<SceneLoader>();
      // Otherwise the loader would begin at the first frame, before the splash has named a target.
      loader.loadOnStart = false;
      auto& splash = go.AddComponent<SplashLoader>();
      splash.sceneLoader = loader;
      auto& sound = go.AddComponent<engine::AudioSource>();
      // One second of sound: started at 0.3 s, it is still playing when the test counts it at 0.35
      // s.
      sound.clip = engine::AudioClip::FromFloats("sting", std::vector<float>(44100, 0.2f), 44100);
      splash.audioSource = sound;
      auto& logo = s.CreateGameObject("logo").AddComponent<engine::ui::Image>();
      // Clear and at scale 0.6, so both the fade to 1 and the growth to 0.8 can be seen.
      logo.color.a = 0;
      logo.transform().localScale({0.6f, 0.6f});
      splash.quorvelLogoImg = logo;
      this->logo = logo;
    });
  }

  /// Runs until the logo animation starts; returns the real time it did.
  double RunToLogoStart(engine::testing::LogCapture& log) {
    // The line is logged in the same call that creates the logo's tweens, so this moment is zero
    // on their timeline. The capture must exist before the splash runs.
    world.RunUntil([&] { return log.Contains("Splash: next scene"); }, 60);
    return world.time().realtimeSinceStartup;
  }

  HeadlessWorld world;
  engine::Ref<engine::ui::Image> logo;
};

TEST_F(SplashTest, FreshInstallGoesToTheTutorialAndAFinishedOneToTheMenu) {
  struct Case {
    int storedTutorial;  // -1: no key
    const char* next;
  };
  for (Case c : {Case{-1, "lvl_tutorial"}, Case{1, "lvl_tutorial"}, Case{0, "menu"}}) {
    // Leaves no key behind from the case before; for -1 the splash then falls back on its default,
    // which is to show the tutorial.
    PlayerPrefsBridge::DeleteAll();
    if (c.storedTutorial >= 0) PlayerPrefsX::SetBool("showTutorial", c.storedTutorial == 1);
    OpenSplash();
    ASSERT_TRUE(world.RunUntil([&] { return world.scene().name() == c.next; }, 400)) << c.next;
  }
}

TEST_F(SplashTest, LogoTimelineAndHandOverAtThreePointTwoSeconds) {
  engine::testing::LogCapture log;
  PlayerPrefsX::SetBool("showTutorial", false);
  OpenSplash();
  double t0 = RunToLogoStart(log);
  // Runs on to a time counted from t0, so calls must come in rising order. The tiny tolerance
  // keeps a rounding error from costing an extra frame.
  auto at = [&](double seconds) {
    world.RunUntil([&] { return world.time().realtimeSinceStartup - t0 >= seconds - 1e-6; }, 600);
  };
  at(0.25);
  EXPECT_EQ(engine::AudioSystem::Get().oneShotsPlaying(), 0);
  at(0.35);
  EXPECT_EQ(engine::AudioSystem::Get().oneShotsPlaying(), 1) << "the sting rings at 0.3 s";
  at(0.55);
  EXPECT_NEAR(logo->color.a, 0, 0.02f) << "the fade-in waits 0.3 s more";
  EXPECT_NEAR(logo->transform().localScale().x, 0.6f, 0.01f);
  // The fade-in starts at 0.3 + 0.3 = 0.6 s and takes 0.8 s, so it has ended at 1.4 s.
  at(1.45);
  EXPECT_NEAR(logo->color.a, 1, 0.01f);
  EXPECT_NEAR(logo->transform().localScale().x, 0.8f, 0.01f);
  EXPECT_NEAR(logo->transform().localScale().y, 0.8f, 0.01f);
  at(2.55);
  EXPECT_NEAR(logo->color.a, 1, 0.01f);
  EXPECT_EQ(SceneController::sceneToLoad, "") << "nothing is requested before the logo has gone";
  at(2.75);  // a quarter into the fade-out (the default ease, out-quad: 0.44 of the way)
  EXPECT_NEAR(logo->color.a, 0.56f, 0.05f);
  // The fade-out starts at 2.6 s and lasts 0.6 s, and its completion makes the request at 3.2 s;
  // the checks at 3.15 s and 3.25 s stand on either side.
  at(3.15);
  EXPECT_EQ(SceneController::sceneToLoad, "");
  at(3.25);
  EXPECT_EQ(SceneController::sceneToLoad, "menu");
  ASSERT_TRUE(world.RunUntil([&] { return world.scene().name() == "menu"; }, 60)) << "no task holds it";
  EXPECT_LT(world.time().realtimeSinceStartup - t0, 3.2 + 0.7);
}

TEST_F(SplashTest, AnOutstandingTaskHoldsTheHandOverAndItGoesRightAfter) {
  engine::testing::LogCapture log;
  OpenSplash();
  // Lets the splash get under way first. The loader's Awake has cleared the counters by then, so
  // the task registered next is kept.
  world.RunFrames(1);
  SceneLoader::RegisterWaitingTask();  // a start-up service still on its way
  double t0 = RunToLogoStart(log);
  // Well past the request at 3.2 s, so only the open task can still be holding the splash.
  world.RunUntil([&] { return world.time().realtimeSinceStartup - t0 >= 6; }, 600);
  EXPECT_EQ(world.scene().name(), "splash");
  EXPECT_EQ(SceneController::sceneToLoad, "lvl_tutorial") << "requested at 3.2 s, held since";
  SceneLoader::CompleteWaitingTask();
  double completed = world.time().realtimeSinceStartup;
  ASSERT_TRUE(world.RunUntil([&] { return world.scene().name() == "lvl_tutorial"; }, 120));
  EXPECT_LT(world.time().realtimeSinceStartup - completed, 0.6) << "the load follows at once";
}

TEST_F(SplashTest, SetsTheFrameRateThePhysicsStepAndKeepsTheScreenAwake) {
  EXPECT_EQ(SplashLoader::TargetFrameRateFor(3500), 60);
  EXPECT_EQ(SplashLoader::TargetFrameRateFor(3499), 30);
  EXPECT_EQ(SplashLoader::TargetFrameRateFor(16000), 60);
  engine::testing::LogCapture log;
  // A different step beforehand, so the check below can pass only if the splash sets its own.
  engine::time().fixedDeltaTime = 0.02f;
  OpenSplash();
  RunToLogoStart(log);
  EXPECT_FLOAT_EQ(engine::time().fixedDeltaTime, 0.016666668f);
  // The rate follows from the memory of the machine that runs the test, so both values are right
  // here.
  EXPECT_TRUE(engine::time().targetFrameRate == 60 || engine::time().targetFrameRate == 30);
  EXPECT_FALSE(engine::platform::screenSleepAllowed());
  EXPECT_TRUE(log.Contains("Second analytics is ready"));
}

TEST_F(SplashTest, AFailedOrSilentReadinessCheckIsLoggedAndTheSplashGoesOn) {
  struct Case {
    services::Behaviour check;
    const char* logged;
  };
  for (const Case& c : {Case{services::Behaviour::Fail("MissingDependency"), "MissingDependency"},
                        Case{services::Behaviour::Never(), "did not answer in time"}}) {
    services::Services::Reset();
    services::ServiceScript::Set("secondAnalytics.checkDependencies", c.check);
    // A new capture for each case, so the first case's error can't satisfy the checks of the
    // second.
    engine::testing::LogCapture log;
    OpenSplash();
    // A silent check costs the whole 10 s limit, about 600 frames at 60 a second, and the logo 3.2
    // s more, about 192; 1200 leaves room for the load as well.
    ASSERT_TRUE(world.RunUntil([&] { return world.scene().name() == "lvl_tutorial"; }, 1200)) << c.logged;
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_GE(log.CountAtLevel(engine::LogLevel::Error), 1u);
  }
}

}  // namespace
