/*
 * Checks that the SDK's start-up releases the scene loader exactly once however the SDK behaves,
 * and that a second instance removes itself without adding a task. Start answers are scripted and
 * the wait is measured in real seconds from the frame in which the task was registered.
 */
#include "store/ads/ad_mediation_init.h"

#include <gtest/gtest.h>

#include "core/startup/scene_loader.h"
#include "core/startup/testing/waiting_task_clock.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/ads/ad_manager.h"

namespace {

using services::Behaviour;

TEST(AdMediationInit, CompletesItsWaitingTaskOnceWhateverTheSdkDoes) {
  struct Case {
    const char* what;
    Behaviour start;
    // The window in which the task must complete. An answer after 3 seconds has to fall between 3
    // and 3.1, and silence ends at the component's default limit, here 10 to 10.1.
    double minSeconds, maxSeconds;
    bool initialised;
  };
  const Case cases[] = {
      {"succeeds", Behaviour::Succeed(), 0, 0.1, true},
      {"fails", Behaviour::Fail("NoConnection"), 0, 0.1, false},
      {"answers late", Behaviour::Succeed().After(3), 3, 3.1, true},
      {"never answers", Behaviour::Never(), 10, 10.1, false},
  };
  for (const Case& c : cases) {
    engine::testing::HeadlessWorld world;
    engine::testing::LogCapture log;
    services::Services::Reset();
    services::ServiceScript::Clear();
    services::ServiceScript::Set("advertising.start", c.start);
    // With an instance still named, Awake would take the new component for a copy and no task
    // would be registered.
    AdMediationInit::Instance = nullptr;
    world.CreateGameObject("loader").AddComponent<SceneLoader>();
    world.CreateGameObject("AdMediationInit").AddComponent<AdMediationInit>();
    // One frame lets Start run, which is where the task is registered.
    world.RunFrames(1);
    EXPECT_EQ(SceneLoader::_waitForTasks, 1) << c.what;
    auto took = startup_testing::RealSecondsUntilATaskCompletes(world);
    ASSERT_TRUE(took) << c.what;
    // The small margin absorbs rounding in the summed frame times.
    EXPECT_GE(*took, c.minSeconds - 1e-6) << c.what;
    EXPECT_LE(*took, c.maxSeconds) << c.what;
    // The extra frames would bring out a second completion, and they give the first video time to
    // load.
    world.RunFrames(30);
    EXPECT_EQ(SceneLoader::_completedTasks, 1) << c.what;
    EXPECT_EQ(log.Contains("Ad mediation initialised"), c.initialised) << c.what;
    EXPECT_EQ(log.Contains("RewardedAd initialized"), c.initialised) << c.what << ": the first ad is loaded";
    if (c.initialised) {
      EXPECT_TRUE(AdManager::IsAdReady()) << c.what;
    }
  }
}

TEST(AdMediationInit, ACopyInALaterSceneRemovesItselfAndRegistersNothing) {
  engine::testing::HeadlessWorld world;
  services::Services::Reset();
  world.CreateGameObject("loader").AddComponent<SceneLoader>();
  auto& first = world.CreateGameObject("AdMediationInit").AddComponent<AdMediationInit>();
  world.RunFrames(1);
  auto& copy = world.CreateGameObject("AdMediationInit copy").AddComponent<AdMediationInit>();
  // Taken while the copy still exists. The reference turns empty once the object is destroyed,
  // whereas the component reference must not be used after that.
  engine::Ref<engine::GameObject> copyObject = copy.gameObject();
  world.RunFrames(2);
  EXPECT_FALSE(copyObject);
  EXPECT_EQ(AdMediationInit::Instance.get(), &first);
  // Still 1, the first instance's task, since the copy's Start returned early.
  EXPECT_EQ(SceneLoader::_waitForTasks, 1);
  EXPECT_FALSE(first.APP_KEY.empty()) << "the key comes from the build's settings";
  EXPECT_EQ(AdManager::adReward, 150);
}

}  // namespace
