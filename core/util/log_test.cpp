/*
 * Runs the log categories, the scene dump and the named timers, and compares the recorded lines
 * with literal texts. A LogCapture collects what is logged while it is in scope, so a test creates
 * one just before the calls it wants to see. Tests that depend on time or on scene objects set up
 * a HeadlessWorld first and move the clock by hand, which is why exact times can be expected.
 */
#include "core/util/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/startup/wrenix_debug.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

using engine::LogLevel;
using engine::testing::LogCapture;

TEST(Log, CategoriesWriteTheirTagAndLevel) {
  struct Case {
    std::function<void()> call;
    LogLevel level;
    const char* text;
  };
  // Numbers and the null pointer take different LogText constructors: 3 and 1.5 are formatted,
  // while null leaves the tag standing with nothing after it. Warning and Error put one space in
  // front, not a bracketed tag.
  const Case cases[] = {
      {[] { Log::Message("m"); }, LogLevel::Info, "m"},
      {[] { Log::State("Registered waiting task"); }, LogLevel::Info, "  [STATE]  Registered waiting task"},
      {[] { Log::Config(3); }, LogLevel::Info, "  [CONFIGURATION]  3"},
      {[] { Log::Var(1.5); }, LogLevel::Info, "  [VAR]  1.5"},
      {[] { Log::Audio(nullptr); }, LogLevel::Info, "  [AUDIO]  "},
      {[] { Log::Warning("x"); }, LogLevel::Warning, " x"},
      {[] { Log::Error("bad"); }, LogLevel::Error, " bad"},
      {[] { Log::Game("  padded \n"); }, LogLevel::Info, "  [GAME]  padded"},
      {[] { Log::AI("a"); }, LogLevel::Info, "  [AI]  a"},
      {[] { Log::Analytics("a"); }, LogLevel::Info, "  [ANALYTICS]  a"},
      {[] { Log::Auth("a"); }, LogLevel::Info, "  [AUTHENTICATION]  a"},
      {[] { Log::LocalData("a"); }, LogLevel::Info, "  [LOCAL DATA]  a"},
      {[] { Log::UI("a"); }, LogLevel::Info, "  [UI]  a"},
      {[] { Log::File("a"); }, LogLevel::Info, "  [FILE MANAGER]  a"},
      {[] { Log::GameState("a"); }, LogLevel::Info, "  [GAME STATE]  a"},
      {[] { Log::CloudContent("a"); }, LogLevel::Info, "  [CDN]  a"},
      {[] { Log::Inventory("a"); }, LogLevel::Info, "  [INVENTORY]  a"},
      {[] { Log::Notification("a"); }, LogLevel::Info, "  [NOTIFICATION]  a"},
      {[] { Log::Time(" late "); }, LogLevel::Error, "  [TIME]  late"},
  };
  for (const Case& c : cases) {
    // A fresh capture per row lets the size check catch a call that writes twice or not at all,
    // before lines[0] is read.
    LogCapture log;
    c.call();
    ASSERT_EQ(log.lines.size(), 1u) << c.text;
    EXPECT_EQ(log.lines[0].text, c.text);
    EXPECT_EQ(log.lines[0].level, c.level) << c.text;
  }
  LogCapture silent;
  Log::Replay("r");
  Log::TimeFromStart("t");
  Log::Header("h");
  Log::DebugMessage("d");
  EXPECT_TRUE(silent.lines.empty());
}

TEST(Log, NetAppendsTheLocalTimeInTicks) {
  engine::testing::HeadlessWorld world;  // 2026-06-15 12:00 UTC, offset 0
  // 12:00 UTC plus 90 minutes is 13:30 local. At ten million ticks a second from the start of year
  // 1, the expected number is 739,781 days and 48,600 seconds.
  engine::Clock::SetTestUtcOffset(std::chrono::minutes(90));
  LogCapture log;
  Log::Net("up");
  ASSERT_EQ(log.lines.size(), 1u);
  // 2026-06-15 13:30 local.
  EXPECT_EQ(log.lines[0].text, "  [NET]  up - 639171270000000000");
}

TEST(Log, ExceptionsAndTheObjectTree) {
  engine::testing::HeadlessWorld world;
  LogCapture log;
  Log::Exeption(std::runtime_error("boom"), "Load", "a.cpp", 7);
  EXPECT_EQ(log.lines.at(0).text, "Exception in Load (File: a.cpp, Line: 7): boom\n");

  auto& root = world.CreateGameObject("Root");
  auto& a = world.CreateGameObject("A", &root.transform());
  world.CreateGameObject("B", &a.transform()).SetActive(false);
  // An inactive root is left out of the dump, but the inactive child B is still listed. The
  // printed number counts direct children, so Root shows 1 although two objects hang below it.
  world.CreateGameObject("Hidden").SetActive(false);
  log.Clear();
  Log::DebugRoot();
  ASSERT_EQ(log.lines.size(), 4u) << log.Joined();
  EXPECT_EQ(log.lines[0].text, "----- Debug root -----");
  EXPECT_EQ(log.lines[1].text, "Root has 1 enabled: True");
  EXPECT_EQ(log.lines[2].text, "A has 1 enabled: True");
  EXPECT_EQ(log.lines[3].text, "B has 0 enabled: False");
}

TEST(WrenixDebug, TimersMeasureFromTheirLastStart) {
  engine::testing::HeadlessWorld world;
  WrenixDebug::StartTimer("load");
  engine::Clock::AdvanceTestTime(std::chrono::milliseconds(2500));
  EXPECT_DOUBLE_EQ(WrenixDebug::EndTimer("load"), 2.5);
  WrenixDebug::StartTimer("load");  // again: from zero
  // The clock now stands 2.75 s after noon: the stamp drops the fraction and reads 12:00:02, while
  // the timer reports just the 0.25 s since its restart.
  engine::Clock::AdvanceTestTime(std::chrono::milliseconds(250));
  LogCapture log;
  WrenixDebug::EndAndLogTimer("load");
  EXPECT_EQ(log.lines.at(0).text, " WrenixDebug [12:00:02] load took 0.25 s");
  EXPECT_EQ(WrenixDebug::EndTimer("never started"), 0);
}

}  // namespace
