/*
 * Runs the start-up queue in a headless world with small tasks that load at once, load after three
 * frames, or throw from Init. Each subscribes itself in Awake, so the order in which a test adds
 * them is the order of the queue, and StartQueue comes after them. The tasks that load write their
 * name and frame number to a shared event list, from which the tests read order and spacing. The
 * Loaded flag tells when the queue has reached its end.
 */
#include "core/startup/long_task_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

// Outlives a single test, so SetUp has to empty it.
std::vector<std::string> g_events;

struct QuickTask : LongTask {
  void Awake() override { LongTaskManager::SubscribeTask(*this); }
  void Init() override {
    g_events.push_back("init " + gameObject().name() + " @" + std::to_string(engine::time().frameCount));
    loaded = true;
  }
};

// Reports loaded three frames after its Init, like a multi-frame load sequence.
struct SlowTask : LongTask {
  void Awake() override { LongTaskManager::SubscribeTask(*this); }
  void Init() override {
    g_events.push_back("init " + gameObject().name() + " @" + std::to_string(engine::time().frameCount));
    StartRoutine(Load());
  }
  engine::Routine Load() {
    co_await engine::Frames{3};
    loaded = true;
  }
};

struct BrokenTask : LongTask {
  void Awake() override { LongTaskManager::SubscribeTask(*this); }
  void Init() override { throw std::runtime_error("service missing"); }
};

class QueueFixture : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  void StartQueue() { world.CreateGameObject("LongTaskManager").AddComponent<LongTaskManager>(); }
  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
};

TEST_F(QueueFixture, AnEmptyQueueFinishesAfterHalfASecond) {
  StartQueue();
  // 29 frames at 60 fps are about 0.48 s, still inside the opening 0.5 s wait; 31 are about 0.52
  // s.
  world.RunFrames(29);
  EXPECT_FALSE(LongTaskManager::Loaded);
  world.RunFrames(2);
  EXPECT_TRUE(LongTaskManager::Loaded);
}

TEST_F(QueueFixture, TasksRunInSubscriptionOrderEachAfterThePreviousHasLoaded) {
  world.CreateGameObject("GameController").AddComponent<SlowTask>();
  world.CreateGameObject("QuestManager").AddComponent<QuickTask>();
  world.CreateGameObject("Attribution").AddComponent<QuickTask>();
  StartQueue();
  ASSERT_TRUE(world.RunUntil([] { return LongTaskManager::Loaded; }, 200));
  ASSERT_EQ(g_events.size(), 3u);
  // Takes the number after the @, so "init QuestManager @45" gives 45.
  auto frameOf = [](const std::string& e) { return std::stoi(e.substr(e.find('@') + 1)); };
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(g_events[0].rfind("init GameController", 0), 0u);
  EXPECT_EQ(g_events[1].rfind("init QuestManager", 0), 0u);
  EXPECT_EQ(g_events[2].rfind("init Attribution", 0), 0u);
  // 3 frames of loading, then 0.08 s (5 frames at 60 fps).
  EXPECT_GE(frameOf(g_events[1]) - frameOf(g_events[0]), 3 + 5);
  // A task loaded inside Init passes at once: only the 0.08 s wait lies between.
  EXPECT_NEAR(frameOf(g_events[2]) - frameOf(g_events[1]), 5, 1);
  EXPECT_TRUE(log.Contains("PluginInit:GameController"));
  EXPECT_TRUE(log.Contains("PluginInit:Attribution"));
}

TEST_F(QueueFixture, AFailingTaskIsLoggedAndTheQueueGoesOn) {
  world.CreateGameObject("Broken").AddComponent<BrokenTask>();
  world.CreateGameObject("After").AddComponent<QuickTask>();
  StartQueue();
  ASSERT_TRUE(world.RunUntil([] { return LongTaskManager::Loaded; }, 200));
  EXPECT_TRUE(log.Contains("[LongTaskManager] Broken failed to start: service missing"));
  // The PluginInit line is written only after Init has returned, so a task that threw has none.
  EXPECT_FALSE(log.Contains("PluginInit:Broken"));
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].rfind("init After", 0), 0u);
}

TEST_F(QueueFixture, ATaskDestroyedWhileWaitedForDoesNotHoldTheQueue) {
  auto& slow = world.CreateGameObject("Slow");
  // Keeps the base class's empty Init and never sets loaded, so the queue stays in its wait for
  // it.
  struct NeverLoads : LongTask {
    void Awake() override { LongTaskManager::SubscribeTask(*this); }
  };
  slow.AddComponent<NeverLoads>();
  world.CreateGameObject("After").AddComponent<QuickTask>();
  StartQueue();
  world.RunFrames(60);
  EXPECT_TRUE(g_events.empty());  // held by the task that never loads
  engine::Destroy(slow);
  // The wait also ends when the reference to the task turns null, so the queue can move on to
  // After.
  ASSERT_TRUE(world.RunUntil([] { return LongTaskManager::Loaded; }, 60));
  EXPECT_EQ(g_events.size(), 1u);
}

TEST_F(QueueFixture, ATaskSubscribedTwiceRunsTwice) {
  auto& task = world.CreateGameObject("Twice").AddComponent<QuickTask>();
  // Awake has subscribed it once already; this second entry makes the queue call Init again on the
  // same object.
  LongTaskManager::SubscribeTask(task);
  StartQueue();
  ASSERT_TRUE(world.RunUntil([] { return LongTaskManager::Loaded; }, 200));
  EXPECT_EQ(g_events.size(), 2u);
}

}  // namespace
