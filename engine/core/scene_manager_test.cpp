/*
 * Drives scene loads through a headless world and checks when a swap happens, what it destroys and
 * what outlives it. The fixture registers two builders, each making one object with a Marker, and
 * the tests then step frames by hand, because the manager only queues a load and a frame end
 * carries it out. The static count in Marker shows how many markers a swap tore down.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace engine {
namespace {

struct Marker : Component {
  // Static, so it outlives each world; without the zeroing in SetUp the counts of one test would
  // carry into the next.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Marker::destroyed = 0;
    // Registration order sets the build indexes the tests expect: "first" is 0 and "second" is 1.
    world.scenes().Register("first", [](Scene& s) { s.CreateGameObject("one").AddComponent<Marker>(); });
    world.scenes().Register("second", [](Scene& s) { s.CreateGameObject("two").AddComponent<Marker>(); });
  }
  testing::HeadlessWorld world;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheFrameEnd) {
  // The world's own LoadScene has swapped the scene by the time it returns, unlike the manager's
  // below.
  world.LoadScene("first");
  EXPECT_EQ(world.scene().name(), "first");
  EXPECT_EQ(world.scene().buildIndex(), 0);
  world.scenes().LoadScene("second");
  EXPECT_EQ(world.scene().name(), "first");  // not before the frame ends
  world.RunFrames(1);
  EXPECT_EQ(world.scene().name(), "second");
  EXPECT_EQ(world.scene().Find("one"), nullptr);
  EXPECT_NE(world.scene().Find("two"), nullptr);
  EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  world.LoadScene("first");
  auto op = world.scenes().LoadSceneAsync("second");
  op->allowSceneActivation = false;
  // Below the lowest progress, so the first comparison holds even at 0.
  float last = -1;
  for (int i = 0; i < 30; ++i) {
    world.RunFrames(1);
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world.scene().name(), "first");
  op->allowSceneActivation = true;
  world.RunFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_EQ(world.scene().name(), "second");
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoads) {
  world.LoadScene("first");
  auto& keeper = world.CreateGameObject("keeper");
  auto& child = world.CreateGameObject("child", &keeper.transform());
  child.AddComponent<Marker>();
  DontDestroyOnLoad(child);  // takes the whole root with it
  Ref<GameObject> kept(keeper);
  world.scenes().LoadScene("second");
  world.RunFrames(2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(&kept->scene(), &world.scenes().persistent());
  EXPECT_EQ(kept->Find("child"), &child);
  EXPECT_EQ(Marker::destroyed, 1);  // only the first scene's marker
  EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneManagerTest, ReloadRebuildsTheActiveScene) {
  world.LoadScene("first");
  GameObject* before = world.scene().Find("one");
  world.scenes().ReloadActive();
  world.RunFrames(1);
  EXPECT_EQ(world.scene().name(), "first");
  // The count proves the rebuild; a new object may land at the old address, so comparing pointers
  // could not.
  EXPECT_EQ(Marker::destroyed, 1);
  EXPECT_NE(world.scene().Find("one"), nullptr);
  (void)before;
}

TEST_F(SceneManagerTest, UnknownScenesAreRefused) {
  world.LoadScene("first");
  testing::LogCapture log;
  world.scenes().LoadScene("nowhere");
  world.scenes().LoadScene(99);
  auto op = world.scenes().LoadSceneAsync("lvl_99_9");
  EXPECT_TRUE(op->isDone) << "a load that cannot happen ends at once";
  EXPECT_TRUE(op->failed);
  EXPECT_TRUE(log.Contains("'lvl_99_9'"));
  // Ten frames give a load queued by mistake time to show itself.
  world.RunFrames(10);
  EXPECT_EQ(world.scene().name(), "first");
  EXPECT_EQ(world.scenes().buildIndex("second"), 1);
  EXPECT_FALSE(world.scenes().loadPending());
}

}  // namespace
}  // namespace engine
