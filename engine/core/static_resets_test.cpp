/*
 * Checks that a headless world restores registered statics both when it goes and when it is made.
 */
#include "engine/core/static_resets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/testing/headless_world.h"

namespace engine {
namespace {

int g_count = 5;
std::vector<std::string> g_names{"first"};
Event<> g_changed;
// Must stay below the three variables: statics in one file are initialised top to bottom, so Keep
// copies 5, the one name and an event without listeners.
[[maybe_unused]] const int kKept = StaticResets::Keep(g_count, g_names, g_changed);

TEST(StaticResets, ATestWorldPutsTheStaticsBackAsTheProgramStarted) {
  {
    testing::HeadlessWorld w;
    g_count = 9;
    g_names.push_back("second");
    g_changed.Subscribe([] {});
  }
  EXPECT_EQ(g_count, 5) << "when the world goes";
  EXPECT_EQ(g_names, std::vector<std::string>{"first"});
  EXPECT_EQ(g_changed.listenerCount(), 0u);
  g_count = 7;  // a test without a world
  testing::HeadlessWorld w;
  EXPECT_EQ(g_count, 5) << "and when the next one is made";
}

}  // namespace
}  // namespace engine
