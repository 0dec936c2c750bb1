/*
 * Drives DelayedCall through a headless world, where RunFrames moves frames and game time on and a
 * counter shows whether a callback ran. The fixture supplies the GameDataManager that hosts the
 * waits and an Asker to own calls; the last test leaves the host out and checks that the call is
 * logged and dropped. The bounds count on 60 frames a second, so a wait of 1 s falls due after
 * about 60 frames.
 */
#include "core/startup/delayed_call.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/data/game_data_manager.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

struct Asker : engine::Component {};

class DelayedCallFixture : public ::testing::Test {
 protected:
  // Declared before host and asker, because members are initialised in this order and both are
  // created in the world.
  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
  GameDataManager& host = world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
  Asker& asker = world.CreateGameObject("asker").AddComponent<Asker>();
  int calls = 0;
};

TEST_F(DelayedCallFixture, SecondsCountGameTimeAndNeverRunInsideTheCall) {
  DelayedCall::Call(asker, [this] { ++calls; });  // default 1 s
  int zero = 0;
  DelayedCall::Call(asker, 0.f, [&] { ++zero; });
  EXPECT_EQ(zero, 0);
  world.RunFrames(1);
  EXPECT_EQ(zero, 1);
  // With the frame before, 59 frames make about 0.98 s, just short of the default second; two more
  // pass it.
  world.RunFrames(58);
  EXPECT_EQ(calls, 0);
  world.RunFrames(2);
  EXPECT_EQ(calls, 1);
  world.RunFrames(120);
  EXPECT_EQ(calls, 1);  // once only
}

TEST_F(DelayedCallFixture, FramesCountFrameEnds) {
  DelayedCall::CallAfterFrames(
      asker, [this] { ++calls; }, 0);
  EXPECT_EQ(calls, 1);  // at once, inside the call
  long firedAt = -1;
  DelayedCall::CallAfterFrames(
      asker, [&] { firedAt = engine::time().frameCount; }, 2);
  long requested = engine::time().frameCount;
  world.RunFrames(1);
  EXPECT_EQ(firedAt, -1);
  world.RunFrames(1);
  EXPECT_EQ(firedAt, requested + 2);  // the end of the next frame
  int next = 0;
  DelayedCall::CallNextFrame(asker, [&] { ++next; });
  world.RunFrames(1);
  EXPECT_EQ(next, 1);
}

TEST_F(DelayedCallFixture, APauseHoldsSecondsButNotFrames) {
  world.time().timeScale = 0;
  int seconds = 0, frames = 0;
  DelayedCall::Call(
      asker, [&] { ++seconds; }, 1);
  DelayedCall::CallAfterFrames(
      asker, [&] { ++frames; }, 3);
  world.RunFrames(200);
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(frames, 1);
  world.time().timeScale = 1;
  // No second was counted off during the 200 paused frames, so the whole wait still lies ahead: 61
  // frames cover it.
  world.RunFrames(61);
  EXPECT_EQ(seconds, 1);
}

TEST_F(DelayedCallFixture, EveryFrameRunsNowAndWhileTheDurationLasts) {
  DelayedCall::CallEveryFrame(asker, 0.1f, [this] { ++calls; });
  EXPECT_EQ(calls, 1);
  world.RunFrames(20);
  // 0.1 s is 6 frames of 1/60 s; the range leaves room for the immediate call and for float
  // rounding at the end.
  EXPECT_GE(calls, 6);
  EXPECT_LE(calls, 8);
  int paused = 0;
  world.time().timeScale = 0;
  DelayedCall::CallEveryFrame(asker, 0.1f, [&] { ++paused; });
  world.RunFrames(30);
  EXPECT_GE(paused, 30);  // nothing is taken off while paused
}

TEST_F(DelayedCallFixture, ACallSurvivesASceneChangeButNotItsOwner) {
  auto& inScene = world.CreateGameObject("hud").AddComponent<Asker>();
  int survived = 0, dropped = 0;
  // Owned by the host, which outlives the scene; inScene goes with its scene, so its two calls
  // must be dropped.
  DelayedCall::Call(
      host, [&] { ++survived; }, 0.5f);
  DelayedCall::Call(
      inScene, [&] { ++dropped; }, 0.5f);
  DelayedCall::CallAfterFrames(
      inScene, [&] { ++dropped; }, 5);
  world.LoadScene("next", [](engine::Scene&) {});
  world.RunFrames(60);
  EXPECT_EQ(survived, 1);
  EXPECT_EQ(dropped, 0);
}

TEST_F(DelayedCallFixture, AThrowingCallbackEndsOnlyItself) {
  DelayedCall::Call(
      asker, [] { throw std::runtime_error("boom"); }, 0.1f);
  DelayedCall::Call(
      asker, [this] { ++calls; }, 0.2f);
  // 20 frames are about 0.33 s, enough for both the throw at 0.1 s and the later call at 0.2 s.
  world.RunFrames(20);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(DelayedCallFixture, StopAllEndsEveryPendingCall) {
  DelayedCall::Call(
      asker, [this] { ++calls; }, 0.1f);
  DelayedCall::CallAfterFrames(
      asker, [this] { ++calls; }, 3);
  DelayedCall::StopAll();
  // Long enough for both waits, 0.1 s and 3 frames, to have ended had they still been running.
  world.RunFrames(30);
  EXPECT_EQ(calls, 0);
}

TEST(DelayedCallWithoutHost, IsLoggedAndDropped) {
  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
  auto& asker = world.CreateGameObject("asker").AddComponent<Asker>();
  int calls = 0;
  DelayedCall::Call(
      asker, [&] { ++calls; }, 0.1f);
  world.RunFrames(20);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("without a GameDataManager"));
}

}  // namespace
