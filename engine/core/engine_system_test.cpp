#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/testing/headless_world.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

struct Late : EngineSystem {
  int order() const override { return 10; }
  void Render() override { g_calls.push_back("late"); }
};

// Makes another system from inside its own callback, as lazily made systems do.
struct Maker : EngineSystem {
  void Render() override {
    g_calls.push_back("maker");
    Engine::Current().GetSystem<Late>();
  }
};

struct Early : EngineSystem {
  int order() const override { return -10; }
  void Render() override { g_calls.push_back("early"); }
};

TEST(EngineSystem, RunInOrderAndMayBeMadeWhileTheFrameWalksThem) {
  testing::HeadlessWorld world;
  world.engine().GetSystem<Maker>();
  world.engine().GetSystem<Early>();
  world.RunFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"early", "maker"}));
  g_calls.clear();
  world.RunFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"early", "maker", "late"}));
  EXPECT_EQ(&world.engine().GetSystem<Late>(), world.engine().FindSystem<Late>());
}

// A system missing when first looked for is found once it exists; each engine finds its own.
TEST(EngineSystem, AreFoundByTypeOncePerEngine) {
  testing::HeadlessWorld world;
  EXPECT_EQ(world.engine().FindSystem<Early>(), nullptr);
  Early& made = world.engine().GetSystem<Early>();
  EXPECT_EQ(world.engine().FindSystem<Early>(), &made);
  EXPECT_EQ(world.engine().FindSystem<EngineSystem>(), world.engine().FindSystem<EngineSystem>());
  {
    testing::HeadlessWorld second;
    EXPECT_EQ(second.engine().FindSystem<Early>(), nullptr);
    EXPECT_NE(&second.engine().GetSystem<Early>(), &made);
  }
  EXPECT_EQ(world.engine().FindSystem<Early>(), &made);
}

}  // namespace
}  // namespace engine
