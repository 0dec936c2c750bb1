/*
 * Drives routines through a headless world, a set number of frames at a time, and compares what
 * they log with the expected order. The fixture's host component owns most of the routines, while
 * the coroutines write into vectors and counters that the tests hold and pass by reference.
 * Covered are the first synchronous run, time and condition waits, nesting, futures, stopping,
 * exceptions and the physics and frame-end moments. The expected counts rest on a frame of 1/60
 * second.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace engine {
namespace {

struct Host : Component {};

// Members initialise in declaration order, so the world must come first.
class RoutineFixture : public ::testing::Test {
 protected:
  testing::HeadlessWorld world;
  Host& host = world.CreateGameObject("host").AddComponent<Host>();
  std::vector<std::string> log;
};

// inner arrives suspended and runs only at the co_await, so the start entry is logged before
// anything of inner.
Routine Waits(std::vector<std::string>& log, std::string label, Routine inner) {
  log.push_back(label + ":start");
  co_await std::move(inner);
  log.push_back(label + ":end");
}

Routine Waiting(std::vector<std::string>& log, std::string label, float seconds, bool real) {
  if (real) {
    co_await RealSeconds{seconds};
  } else {
    co_await Seconds{seconds};
  }
  log.push_back(label);
}

TEST_F(RoutineFixture, RunsSynchronouslyToItsFirstWait) {
  auto r = [](std::vector<std::string>& l) -> Routine {
    l.push_back("a");
    co_await NextFrame{};
    l.push_back("b");
  };
  host.StartRoutine(r(log));
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  world.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineFixture, GameSecondsStallWhilePausedAndRealSecondsGoOn) {
  struct Case {
    float timeScale;
    int frames;  // frames run at that scale
    bool gameDone, realDone, framesDone;
  };
  // 0.5 seconds are 30 frames at scale 1. At scale 0 the 120 frames are two real seconds and no
  // game time; at 0.15 the 201 frames give 0.5025 game seconds.
  const Case cases[] = {
      {1.f, 31, true, true, true},
      {0.f, 120, false, true, true},
      {0.15f, 60, false, true, true},  // 60 frames = 0.15 game seconds
      {0.15f, 201, true, true, true},  // 201 frames > 0.5 / 0.15 s
  };
  for (const auto& c : cases) {
    // A fresh world for each case, so that neither clock nor time scale carries over.
    testing::HeadlessWorld w;
    auto& h = w.CreateGameObject("h").AddComponent<Host>();
    std::vector<std::string> l;
    w.time().timeScale = c.timeScale;
    h.StartRoutine(Waiting(l, "game", 0.5f, false));
    h.StartRoutine(Waiting(l, "real", 0.5f, true));
    // No captures: the lambda object dies with this statement while the routine goes on.
    // Parameters are kept in the coroutine's own frame.
    h.StartRoutine([](std::vector<std::string>& l) -> Routine {
      co_await Frames{30};
      l.push_back("frames");
    }(l));
    w.RunFrames(c.frames);
    auto has = [&](const char* s) { return std::find(l.begin(), l.end(), s) != l.end(); };
    EXPECT_EQ(has("game"), c.gameDone) << c.timeScale << " x " << c.frames;
    EXPECT_EQ(has("real"), c.realDone) << c.timeScale << " x " << c.frames;
    EXPECT_EQ(has("frames"), c.framesDone) << c.timeScale << " x " << c.frames;
  }
}

TEST_F(RoutineFixture, SecondsResumeOnTheExactFrame) {
  host.StartRoutine(Waiting(log, "done", 0.5f, false));
  // 29 frames are about 0.483 seconds; the 30th reaches 0.5 and must not slip to the 31st through
  // rounding.
  world.RunFrames(29);
  EXPECT_TRUE(log.empty());
  world.RunFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(RoutineFixture, NestedRoutinesAndConditions) {
  bool flag = false;
  auto inner = [](bool& f, std::vector<std::string>& l) -> Routine {
    l.push_back("inner:wait");
    co_await Until{[&f] { return f; }};
    l.push_back("inner:done");
  };
  host.StartRoutine(Waits(log, "outer", inner(flag, log)));
  world.RunFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"outer:start", "inner:wait"}));
  // The condition is polled once a frame, so one frame ends inner, and outer goes on in the same
  // resume.
  flag = true;
  world.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer:start", "inner:wait", "inner:done", "outer:end"}));
}

TEST_F(RoutineFixture, AwaitsAFuture) {
  Promise<int> p;
  int got = 0;
  host.StartRoutine([](Future<int> f, int& out) -> Routine { out = co_await f; }(p.GetFuture(), got));
  world.RunFrames(3);
  // Still pending: the wait polls IsDone() each frame, so the value arrives in the first frame
  // after Resolve.
  EXPECT_EQ(got, 0);
  p.Resolve(42);
  world.RunFrames(1);
  EXPECT_EQ(got, 42);
}

TEST_F(RoutineFixture, StopsWithItsObject) {
  int ticks = 0;
  auto ticker = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame{};
    }
  };
  host.StartRoutine(ticker(ticks));
  world.RunFrames(3);
  // One tick in StartRoutine, then one in each of three frames.
  EXPECT_EQ(ticks, 4);
  host.gameObject().SetActive(false);
  world.RunFrames(3);
  host.gameObject().SetActive(true);  // routines don't come back
  world.RunFrames(3);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(world.engine().routines().activeCount(), 0u);

  testing::LogCapture capture;
  host.gameObject().SetActive(false);
  // An inactive object yields an empty handle and a warning; the coroutine body isn't entered.
  EXPECT_FALSE(host.StartRoutine(ticker(ticks)));
  EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(RoutineFixture, ARoutineMayStopItselfAndDestroyItsObject) {
  auto selfStop = [](Host& h, std::vector<std::string>& l) -> Routine {
    co_await NextFrame{};
    h.gameObject().SetActive(false);  // stops this very routine
    // Still reached, as a running coroutine is only marked cancelled; it is destroyed once it
    // suspends at the next co_await.
    l.push_back("ran on to the next wait");
    co_await NextFrame{};
    l.push_back("never");
  };
  host.StartRoutine(selfStop(host, log));
  world.RunFrames(3);
  EXPECT_EQ(log, std::vector<std::string>{"ran on to the next wait"});
}

TEST_F(RoutineFixture, AnExceptionEndsThatRoutineOnly) {
  testing::LogCapture capture;
  int other = 0;
  // Throws in the first frame, in the same pass that resumes the second routine, whose count of 3
  // shows that it lost no frame.
  host.StartRoutine([]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("bad wave");
  }());
  host.StartRoutine([](int& n) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++n;
    }
  }(other));
  world.RunFrames(3);
  EXPECT_TRUE(capture.Contains("bad wave"));
  EXPECT_EQ(other, 3);
}

TEST_F(RoutineFixture, EndOfFrameAndFixedStepMoments) {
  struct Rec : Component {
    std::vector<std::string>* l;
    void Update() override { l->push_back("Update"); }
    void LateUpdate() override { l->push_back("LateUpdate"); }
    void FixedUpdate() override { l->push_back("FixedUpdate"); }
  };
  world.CreateGameObject("r").AddComponent<Rec>().l = &log;
  world.RunFrames(1);
  log.clear();
  host.StartRoutine([](std::vector<std::string>& l) -> Routine {
    co_await EndOfFrame{};
    l.push_back("end");
    // Begun at the end of the first frame, so the physics step that ends it is in the second.
    co_await FixedStep{};
    l.push_back("fixed");
  }(log));
  world.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate", "end", "FixedUpdate", "fixed",
                                           "Update", "LateUpdate"}));
}

// A physics step made visible: logs when the engine runs it.
struct StepProbe : EngineSystem {
  std::vector<std::string>* l = nullptr;
  void FixedStep(float) override { l->push_back("physics"); }
};

TEST_F(RoutineFixture, AFixedStepWaitResumesAfterTheNextPhysicsStepAndAnEndOfFrameWaitAtTheNextFrameEnd) {
  struct Rec : Component {
    std::vector<std::string>* l;
    bool waitInFixedUpdate = false;
    void FixedUpdate() override {
      l->push_back("FixedUpdate");
      // Clears the flag as it reads it, so just one routine starts.
      if (!std::exchange(waitInFixedUpdate, false)) return;
      StartRoutine([](std::vector<std::string>& l) -> Routine {
        co_await FixedStep{};
        l.push_back("after the step it began in");
        co_await FixedStep{};
        l.push_back("after the next step");
      }(*l));
    }
    void Update() override { l->push_back("Update"); }
  };
  world.engine().GetSystem<StepProbe>().l = &log;
  Rec& rec = world.CreateGameObject("r").AddComponent<Rec>();
  rec.l = &log;
  world.RunFrames(1);
  log.clear();
  // The first wait starts before that frame's physics step and ends right after it; the second
  // starts after the step and needs the next frame's.
  rec.waitInFixedUpdate = true;
  world.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "physics", "after the step it began in", "Update",
                                           "FixedUpdate", "physics", "after the next step", "Update"}));
  // An end-of-frame wait begun at a frame end (a routine started there) waits for the next one.
  log.clear();
  host.StartRoutine([](std::vector<std::string>& l, Host& h) -> Routine {
    co_await EndOfFrame{};
    l.push_back("frame end");
    // Joins the task list while it is being walked, so it is visited in this same frame end; the
    // recorded frame-end count keeps it waiting until the next.
    h.StartRoutine([](std::vector<std::string>& l) -> Routine {
      co_await EndOfFrame{};
      l.push_back("the next frame end");
    }(l));
  }(log, host));
  world.RunFrames(1);
  log.push_back("--");
  world.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "physics", "Update", "frame end", "--", "FixedUpdate",
                                           "physics", "Update", "the next frame end"}));
}

}  // namespace
}  // namespace engine
