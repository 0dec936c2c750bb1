/*
 * Checks that FetchRemoteConfig releases its one waiting task whether the services start, fail,
 * answer late or stay silent, and that the remote values themselves are not waited for. Service
 * behaviour is scripted by name before the component starts, and SceneLoader's counters show the
 * outcome.
 */
#include "core/data/fetch_remote_config.h"

#include <gtest/gtest.h>

#include "core/startup/scene_loader.h"
#include "core/startup/testing/waiting_task_clock.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/service_script.h"
#include "services/services.h"

namespace {

using services::Behaviour;

TEST(FetchRemoteConfig, CompletesItsWaitingTaskOnceWhateverTheServiceDoes) {
  struct Case {
    const char* what;
    Behaviour init;
    double minSeconds, maxSeconds;
    bool fetchRequested;
  };
  // The time window shows which path ran: about 0 seconds for an immediate answer, 2 for the
  // scripted delay, 10 for the time limit. The late answer still falls within the limit, so its
  // fetch goes out.
  const Case cases[] = {
      {"succeeds", Behaviour::Succeed(), 0, 0.1, true},
      {"fails", Behaviour::Fail("NetworkError"), 0, 0.1, false},
      {"answers late", Behaviour::Succeed().After(2), 2, 2.1, true},
      {"never answers", Behaviour::Never(), 10, 10.1, false},
  };
  for (const Case& c : cases) {
    engine::testing::HeadlessWorld world;
    engine::testing::LogCapture log;
    // Services and script are shared state, so both are reset before the next case is set.
    services::Services::Reset();
    services::ServiceScript::Clear();
    services::ServiceScript::Set("remoteConfig.initialize", c.init);
    world.CreateGameObject("loader").AddComponent<SceneLoader>();  // resets the counters
    world.CreateGameObject("FetchRemoteConfig").AddComponent<FetchRemoteConfig>();
    world.RunFrames(1);
    EXPECT_EQ(SceneLoader::_waitForTasks, 1) << c.what;
    auto took = startup_testing::RealSecondsUntilATaskCompletes(world);
    ASSERT_TRUE(took) << c.what;
    EXPECT_GE(*took, c.minSeconds - 1e-6) << c.what;
    EXPECT_LE(*took, c.maxSeconds) << c.what;
    // Keeps running well after the completion, so that a second one would show in the counter.
    world.RunFrames(700);
    EXPECT_EQ(SceneLoader::_completedTasks, 1) << c.what << ": exactly once";
    EXPECT_EQ(log.Contains("Remote config fetch requested"), c.fetchRequested) << c.what;
    if (!c.fetchRequested) {
      EXPECT_GE(log.CountAtLevel(engine::LogLevel::Error), 1u) << c.what;
    }
  }
}

TEST(FetchRemoteConfig, NeverWaitsForTheValues) {
  engine::testing::HeadlessWorld world;
  services::Services::Reset();
  services::ServiceScript::Set("remoteConfig.fetch", Behaviour::Never());
  world.CreateGameObject("loader").AddComponent<SceneLoader>();
  world.CreateGameObject("FetchRemoteConfig").AddComponent<FetchRemoteConfig>();
  ASSERT_TRUE(world.RunUntil([] { return SceneLoader::_completedTasks > 0; }, 30));
}

}  // namespace
