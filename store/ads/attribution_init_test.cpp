// The attribution start-up task: the SDK started once per process, the task
// done whatever the SDK does, and the tracking prompt that this platform lacks.
#include "store/ads/attribution_init.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/startup/long_task_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/ads/quorvel_att.h"

namespace {

using services::Behaviour;

// A splash as far as the task queue goes: the queue and the attribution task.
AttributionInit* LoadSplash(engine::testing::HeadlessWorld& world, const char* name) {
  LongTaskManager::plugins.clear();
  AttributionInit* task = nullptr;
  world.LoadScene(name, [&](engine::Scene& s) {
    s.CreateGameObject("LongTaskManager").AddComponent<LongTaskManager>();
    task = &s.CreateGameObject("AttributionInit").AddComponent<AttributionInit>();
  });
  return task;
}

TEST(AttributionInit, StartsTheSdkOncePerProcessAndIsDoneWhateverItDoes) {
  for (Behaviour answer : {Behaviour::Succeed(), Behaviour::Fail("NetworkError"), Behaviour::Never()}) {
    services::ServiceScript::Clear();
    services::Services::Reset();
    services::ServiceScript::Set("attribution.start", answer);
    engine::testing::HeadlessWorld world;
    engine::testing::LogCapture log;
    for (const char* splash : {"splash", "splash again"}) {
      AttributionInit* task = LoadSplash(world, splash);
      ASSERT_NE(task, nullptr);
      EXPECT_EQ(AttributionInit::I.get(), task);
      // The queue starts its first task after half a second; the task is done on return.
      ASSERT_TRUE(world.RunUntil([&] { return task->IsLoaded(); }, 40)) << splash;
      world.RunFrames(10);
      EXPECT_TRUE(LongTaskManager::Loaded) << splash << ": the queue went on";
    }
    EXPECT_EQ(log.Count("[Attribution] Starting"), 1u);
    EXPECT_FALSE(log.Contains("[Attribution] Already started"));
    EXPECT_TRUE(services::Services::attribution().started());
  }
  services::ServiceScript::Clear();
  LongTaskManager::plugins.clear();
}

TEST(QuorvelATT, AnswersNotAvailableAtOnceAndNothingWithoutACallback) {
  std::vector<QuorvelATT::Status> answers;
  QuorvelATT::Init([&](QuorvelATT::Status s) { answers.push_back(s); });
  EXPECT_EQ(answers, std::vector<QuorvelATT::Status>{QuorvelATT::Status::NotAvailable});
  QuorvelATT::Init();
  QuorvelATT::Init(nullptr);
  EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
