/*
 * Checks tween behaviour by running a headless world frame by frame. Most cases are rows of
 * kCases: setup builds tweens and plans checks by frame, Trace runs the frames, and the log of
 * events must equal the expected string exactly. Probe runs the planned checks behind the tween
 * step, so a value logged at frame 30 already includes that frame's movement. Separate tests cover
 * what a log can't show well, such as destroyed targets, scene changes, keys, handles, rotation
 * and curves. Expected numbers rest on 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "engine/tween/tweens.h"

namespace engine::tween {
namespace {

// Runs checks after the tweens of a given frame have moved.
class Probe : public EngineSystem {
 public:
  // The check for frame 30 has to see what the tweens wrote in frame 30, so this order must stay
  // behind that of the tween system.
  int order() const override { return 1000; }
  void AfterLateUpdate(float) override {
    // The frame number has to match exactly, so a check planned for a frame that has passed
    // doesn't run. Checks of one frame run in the order they were added.
    auto it = checks.find(time().frameCount);
    if (it == checks.end()) return;
    for (auto& fn : it->second) fn();
  }
  std::map<long, std::vector<std::function<void()>>> checks;
};

// What a case sees: a value to tween, a log of events with the frame they came in.
struct Ctx {
  testing::HeadlessWorld& world;
  Probe& probe;
  float x = 0;
  std::string log;

  // Entries are joined by one space: "a" in frame 3 and "b" in frame 5 give "a@3 b@5".
  void Log(const std::string& what) {
    if (!log.empty()) log += " ";
    log += what + "@" + std::to_string(time().frameCount);
  }
  // The text is copied now, but the frame number is read when the returned function runs.
  std::function<void()> Mark(std::string what) {
    return [this, what] { Log(what); };
  }
  void Value(const std::string& name, float v) {
    char buf[64];
    // Three decimals hide float noise, so that 0.49999997 still reads as 0.500 in the expected
    // text.
    std::snprintf(buf, sizeof buf, "%s=%.3f", name.c_str(), v);
    Log(buf);
  }
  void At(long frame, std::function<void()> fn) { probe.checks[frame].push_back(std::move(fn)); }
  void ShowXAt(long frame) {
    At(frame, [this] { Value("x", x); });
  }
  // The closures point at this Ctx, so it has to stay in place while the tween can run.
  Tweener<float>& TweenX(float end, float duration) {
    return To([this] { return x; }, [this](float v) { x = v; }, end, duration);
  }
};

// The whole log is compared, so an event too many fails a case just as a missing one does. That is
// why some rows run far longer than their last event.
struct Case {
  const char* name;
  std::function<void(Ctx&)> setup;
  int frames;
  const char* expect;
};
// GoogleTest picks this up by its name and signature, and prints the case name in place of the raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// 60 frames are one second; a tween made before frame 1 first moves in frame 1.
const Case kCases[] = {
    {"PlaysOnRealTimeWhileGameIsPaused",
     [](Ctx& c) {
       // The game clock stands still, yet one second of tween still takes 60 frames and is half
       // way at frame 30.
       time().timeScale = 0;
       c.TweenX(1, 1).SetEase(Ease::Linear).OnComplete(c.Mark("done"));
       c.ShowXAt(30);
     },
     61, "x=0.500@30 done@60"},
    {"DefaultEaseIsOutQuad",
     [](Ctx& c) {
       // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would show 0.5.
       c.TweenX(1, 1);
       c.ShowXAt(30);
     },
     31, "x=0.750@30"},
    {"DefaultEaseIsTakenWhenTheTweenIsMade",
     [](Ctx& c) {
       c.TweenX(1, 1);  // made with OutQuad
       SetDefaultEase(Ease::Linear);
       // This value has to outlive setup, so it sits on the heap. Its own completion at frame 60
       // frees it, well after the read at frame 30.
       float* y = new float(0);
       To([y] { return *y; }, [y](float v) { *y = v; }, 1.f, 1).OnComplete([y] { delete y; });
       c.At(30, [&c, y] {
         c.Value("x", c.x);
         c.Value("y", *y);
       });
     },
     61, "x=0.750@30 y=0.500@30"},
    {"StartValueIsReadWhenTheDelayEnds",
     [](Ctx& c) {
       // The delay ends at frame 30, when x is already 6. Half of the remaining 0.5 s has passed
       // at frame 45: 6 + (10 - 6) * 0.5 = 8.
       c.TweenX(10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(c.Mark("start"));
       c.At(10, [&c] { c.x = 6; });  // moved meanwhile
       c.ShowXAt(45);
     },
     61, "start@30 x=8.000@45"},
    {"IsTweeningDuringTheDelay",
     [](Ctx& c) {
       // One second of delay plus half a second of movement ends at frame 90, so frame 59 is still
       // waiting and frame 91 is past the end.
       c.TweenX(1, 0.5f).SetDelay(1).SetId("panel");
       c.At(1, [&c] { c.Log(IsTweening("panel") ? "busy" : "idle"); });
       c.At(59, [&c] { c.Log(IsTweening("panel") ? "busy" : "idle"); });
       c.At(91, [&c] { c.Log(IsTweening("panel") ? "busy" : "idle"); });
     },
     92, "busy@1 busy@59 idle@91"},
    {"KillStopsWithoutCompletion",
     [](Ctx& c) {
       // x keeps the value it had at frame 30, and the run goes on past frame 60 to show that
       // "done" doesn't follow.
       c.TweenX(1, 1).SetId(7).SetEase(Ease::Linear).OnComplete(c.Mark("done"));
       c.At(30, [&c] { c.Log("killed" + std::to_string(Kill(7))); });
       c.ShowXAt(60);
     },
     90, "killed1@30 x=0.500@60"},
    {"KillWithCompleteRunsCompletion",
     [](Ctx& c) {
       // The completion runs inside Kill, hence "done" at frame 30 and not 60, and x goes straight
       // to its end value.
       c.TweenX(1, 1).SetId(7).OnComplete(c.Mark("done"));
       c.At(30, [] { Kill(7, true); });
       c.ShowXAt(31);
     },
     60, "done@30 x=1.000@31"},
    {"CompleteDuringTheDelayRunsCompletionButNotStart",
     [](Ctx& c) {
       c.TweenX(5, 1)
           .SetDelay(2)
           .SetId("count")
           .OnStart(c.Mark("start"))
           .OnUpdate(c.Mark("update"))
           .OnComplete(c.Mark("done"));
       c.At(10, [&c] {
         // The callbacks run before Complete returns, so "update" and "done" stand in front of
         // "completed1" in the log. The start callback is absent, as the delay would have lasted
         // until frame 120.
         c.Log("completed" + std::to_string(Complete("count")));
         c.Value("x", c.x);
       });
     },
     200, "update@10 done@10 completed1@10 x=5.000@10"},
    {"CompleteLeavesEndlessTweensRunning",
     [](Ctx& c) {
       // With loops below zero there is no end to jump to, so Complete counts 0 and the tween
       // stays busy.
       c.TweenX(1, 1).SetLoops(-1, LoopType::Yoyo).SetId("glow");
       c.At(10, [&c] {
         c.Log("completed" + std::to_string(Complete("glow")));
         c.Log(IsTweening("glow") ? "busy" : "idle");
       });
     },
     20, "completed0@10 busy@10"},
    {"YoyoLoopsPlayBackwards",
     [](Ctx& c) {
       // Frame 90 is half way back, which gives 0.5 again, and the second loop ends at the start
       // value 0. "done" comes before x at frame 120 because the probe runs last.
       c.TweenX(1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete(c.Mark("done"));
       c.ShowXAt(30);
       c.ShowXAt(90);
       c.ShowXAt(120);
     },
     121, "x=0.500@30 x=0.500@90 done@120 x=0.000@120"},
    {"YoyoBackwardsMirrorsTheEase",
     [](Ctx& c) {
       // Frame 72 is 12 frames into the way back, so the position is 1 - 0.2 = 0.8 and the value
       // 0.8 * 0.8 = 0.64. Easing the way back afresh would give 1 - 0.2 * 0.2 = 0.96.
       c.TweenX(1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
       c.ShowXAt(30);  // in-quad of 0.5
       c.ShowXAt(72);  // on the way back at 0.8: in-quad of 0.8
     },
     73, "x=0.250@30 x=0.640@72"},
    {"IncrementalLoopsContinue",
     [](Ctx& c) {
       // Each loop adds the distance 3 - 2 = 1. One and a half loops at frame 45 give 3.5, and
       // three loops at frame 90 give 5.
       c.x = 2;
       c.TweenX(3, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental).OnStepComplete(c.Mark("step"));
       c.ShowXAt(45);
       c.ShowXAt(90);
     },
     91, "step@30 x=3.500@45 step@60 step@90 x=5.000@90"},
    {"RestartLoopsJumpBack",
     [](Ctx& c) {
       // SetLoops without a type starts over: frame 45 is the middle of the second loop, and x is
       // 0.5 again.
       c.TweenX(1, 0.5f).SetEase(Ease::Linear).SetLoops(2).OnStepComplete(c.Mark("step"));
       c.ShowXAt(45);
     },
     61, "step@30 x=0.500@45 step@60"},
    {"RelativeCountsFromTheStart",
     [](Ctx& c) {
       // The end counts from the start value: 4 + (-1) = 3.
       c.x = 4;
       c.TweenX(-1, 0.5f).SetRelative();
       c.ShowXAt(30);
     },
     31, "x=3.000@30"},
    {"TimeScaleOfThePackage",
     [](Ctx& c) {
       // At double speed one second of tween fits into 30 frames.
       SetTimeScale(2);
       c.TweenX(1, 1).OnComplete(c.Mark("done"));
     },
     40, "done@30"},
    {"DelayedCallOnRealTime",
     [](Ctx& c) {
       // The call comes after 0.5 * 60 = 30 frames even though game time is stopped.
       time().timeScale = 0;
       DelayedCall(0.5f, c.Mark("called"));
     },
     40, "called@30"},
    {"SequenceTimeline",
     [](Ctx& c) {
       float* y = new float(0);
       Sequence& s = NewSequence();
       // The first tween fills 0 to 0.5 s and the joined one starts with it, ending at 0.25 s. The
       // interval lasts until 0.75 s, frame 45, where the callback and the next tween begin. That
       // tween goes from 1 to 3 and is half way at frame 60, so x is 2. It ends at 1.25 s, frame
       // 75. The inserted call at 0.1 s falls on frame 6 and adds no length.
       s.Append(c.TweenX(1, 0.5f).SetEase(Ease::Linear).OnStart(c.Mark("a.start")).OnComplete(c.Mark("a.done")))
           .Join(To([y] { return *y; }, [y](float v) { *y = v; }, 1.f, 0.25f).OnComplete(c.Mark("join.done")))
           .AppendInterval(0.25f)
           .AppendCallback(c.Mark("callback"))
           .Append(c.TweenX(3, 0.5f).SetEase(Ease::Linear).OnStart(c.Mark("b.start")))
           .Insert(0.1f, DelayedCall(0, c.Mark("inserted")))
           .OnComplete([&c, y] {
             c.Log("seq.done");
             delete y;
           });
       c.ShowXAt(60);
     },
     80, "a.start@1 inserted@6 join.done@15 a.done@30 callback@45 b.start@45 x=2.000@60 seq.done@75"},
    {"SequenceIsLinearAndNotTheDefaultEase",
     [](Ctx& c) {
       // A quarter of the time gives 0.25. With the out-quad default on the sequence it would be 1
       // - 0.75 * 0.75 = 0.4375.
       NewSequence().Append(c.TweenX(1, 1).SetEase(Ease::Linear));
       c.ShowXAt(15);
     },
     16, "x=0.250@15"},
    {"NestedDelayIsPartOfTheTimeline",
     [](Ctx& c) {
       NewSequence()
           .Append(c.TweenX(1, 0.25f).SetDelay(0.25f).OnStart(c.Mark("start")))
           .AppendCallback(c.Mark("after"));
     },
     40, "start@15 after@30"},
    {"RestartingSequenceReplaysItsTweens",
     [](Ctx& c) {
       Sequence& s = NewSequence();
       // The second pass begins at the old start value, so x is 0.5 at frame 45, and the inner
       // completion runs once per pass.
       s.Append(c.TweenX(1, 0.5f).SetEase(Ease::Linear).OnComplete(c.Mark("inner")))
           .SetLoops(2)
           .OnComplete(c.Mark("seq"));
       c.ShowXAt(45);
     },
     61, "inner@30 x=0.500@45 inner@60 seq@60"},
    {"YoyoSequenceComesBack",
     [](Ctx& c) {
       // The nested tween is played backwards as well: from 2 at frame 30 through 1 to 0 at frame
       // 60.
       NewSequence().Append(c.TweenX(2, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
       c.ShowXAt(30);
       c.ShowXAt(45);
       c.ShowXAt(60);
     },
     61, "x=2.000@30 x=1.000@45 x=0.000@60"},
    {"CompletingASequenceFinishesEverythingInIt",
     [](Ctx& c) {
       NewSequence()
           .Append(c.TweenX(1, 1).OnComplete(c.Mark("a")))
           .AppendCallback(c.Mark("cb"))
           .Append(c.TweenX(5, 1).OnComplete(c.Mark("b")))
           .SetId("flight")
           .OnComplete(c.Mark("seq"));
       // Completing runs what is left in timeline order within this one call, so x ends with the
       // value of the last tween.
       c.At(10, [&c] {
         Complete("flight");
         c.Value("x", c.x);
       });
     },
     20, "a@10 cb@10 b@10 seq@10 x=5.000@10"},
    {"EveryTweenOfASequenceEndsWithIt",
     [](Ctx& c) {
       // Staggered as flying icons are, where float starts and lengths don't add up exactly.
       Sequence& s = NewSequence();
       for (int i = 0; i < 5; ++i) {
         // Icon i starts at 0.1 * i seconds and ends 0.65 s later: 39 frames for the first and 6
         // more for each one after it. The last ends at 1.05 s, frame 63, and the sequence must
         // not end before it does.
         s.Insert(0.1f * static_cast<float>(i), c.TweenX(1, 0.65f).OnComplete(c.Mark("icon" + std::to_string(i))));
       }
       s.OnComplete(c.Mark("seq"));
     },
     70, "icon0@39 icon1@45 icon2@51 icon3@57 icon4@63 seq@63"},
    {"KillAllStopsEverythingSilently",
     [](Ctx& c) {
       c.TweenX(1, 1).OnComplete(c.Mark("a"));
       // The sequence counts as one and its nested tween isn't counted, so with the plain tween
       // and the delayed call KillAll reports three.
       NewSequence().Append(c.TweenX(2, 1)).OnComplete(c.Mark("s"));
       DelayedCall(0.5f, c.Mark("d"));
       c.At(5, [&c] { c.Log("killed" + std::to_string(KillAll())); });
       c.At(6, [&c] { c.Log("active" + std::to_string(ActiveTweens())); });
     },
     100, "killed3@5 active0@6"},
    {"KillAllFromACallbackIsSafe",
     [](Ctx& c) {
       // This runs in the middle of a step, at frame 15. The other tween would have ended at frame
       // 30 and must no longer report.
       c.TweenX(1, 0.25f).OnComplete([&c] {
         c.Log("first");
         KillAll();
       });
       c.TweenX(2, 0.5f).OnComplete(c.Mark("second"));
       c.At(20, [&c] { c.Log("active" + std::to_string(ActiveTweens())); });
     },
     60, "first@15 active0@20"},
    {"TweenMadeInACallbackRuns",
     [](Ctx& c) { c.TweenX(1, 0.25f).OnComplete([&c] { c.TweenX(0, 0.25f).OnComplete(c.Mark("second")); }); }, 60,
     "second@30"},
    {"BlendableMovesAddUp",
     [](Ctx& c) {
       // For an additive tween the end value is the amount to add. At frame 30 the first has added
       // 5 and the second 4, so x is 9. By frame 60 the second has taken its 4 back and the first
       // has added all 10.
       auto& a = c.TweenX(10, 1);
       a.SetAdditive();
       a.SetEase(Ease::Linear);
       auto& b = c.TweenX(4, 0.5f);
       b.SetAdditive();
       b.SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
       c.ShowXAt(30);
       c.ShowXAt(60);
     },
     61, "x=9.000@30 x=10.000@60"},
};

class TweenSemantics : public ::testing::TestWithParam<Case> {};

TEST_P(TweenSemantics, Trace) {
  testing::HeadlessWorld world;
  Ctx ctx{world, world.engine().GetSystem<Probe>(), 0, {}};
  // Setup runs before the first frame, so the tweens it makes move from frame 1 on.
  GetParam().setup(ctx);
  world.RunFrames(GetParam().frames);
  EXPECT_EQ(ctx.log, GetParam().expect);
}

// The case names become test names, so they have to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TweenSemantics, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A tween whose target is destroyed dies: no more writes, no completion.
TEST(Tween, DiesSilentlyWithItsTarget) {
  testing::HeadlessWorld world;
  GameObject& panel = world.CreateGameObject("panel");
  int writes = 0, completions = 0;
  float x = 0;
  To([&] { return x; },
     [&](float v) {
       x = v;
       ++writes;
     },
     1.f, 1)
      .SetTarget(panel)
      .OnComplete([&] { ++completions; });
  LocalMove(panel.transform(), {5, 5}, 1).OnComplete([&] { ++completions; });
  world.RunFrames(10);
  EXPECT_TRUE(IsTweening(panel));
  Destroy(panel);
  world.RunFrames(1);  // destroyed at the end of this frame
  // Writes in the frame of destruction itself are allowed, so the count is taken after it. The 80
  // frames that follow would be enough for both tweens to end.
  int seen = writes;
  world.RunFrames(80);
  EXPECT_EQ(writes, seen);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ActiveTweens(), 0);
}

// A tween made for a scene must not call into it once it is gone.
TEST(Tween, TweensEndWithTheirOwnerOrWithTheSceneThatMadeThem) {
  // Covers three kinds of binding: no owner, an owner that goes, and an owner that survives. Each
  // tween would end after 30 frames, and the scene changes before the first of them.
  struct Window : Component {};
  testing::HeadlessWorld world;
  world.LoadScene("menu", [](Scene& s) { s.CreateGameObject("window").AddComponent<Window>(); });
  auto* window = world.scene().Find("window")->GetComponent<Window>();
  GameObject& keeper = world.CreateGameObject("keeper");
  DontDestroyOnLoad(keeper);
  auto& closing = world.CreateGameObject("closing").AddComponent<Window>();
  std::vector<std::string> calls;
  auto call = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
  float x = 0;
  DelayedCall(0.5f, call("unbound call"));
  Float(0, 1, 0.5f, [](float) {}).OnComplete(call("unbound count"));
  To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f).OnComplete(call("unbound value"));
  NewSequence().AppendInterval(0.5f).AppendCallback(call("unbound sequence"));
  DelayedCall(*window, 0.5f, call("the window's call"));
  Float(*window, 0, 1, 0.5f, [](float) {}).OnComplete(call("the window's count"));
  To([&] { return x; }, [&](float v) { x = v; }, 2.f, 0.5f).SetLink(*window).OnComplete(call("linked to the window"));
  DelayedCall(closing, 0.5f, call("the closing window's call"));
  // The flag spares this call when the scene goes, although it has no owner.
  DelayedCall(0.5f, call("kept on purpose")).KeepAcrossScenes();
  DelayedCall(keeper, 0.5f, call("owned by what survives"));
  EXPECT_TRUE(IsTweening(*window));
  Destroy(closing.gameObject());
  world.LoadScene("stage", [](Scene&) {});
  world.RunFrames(40);
  // Both calls fall due in the same frame and arrive in the order they were made.
  EXPECT_EQ(calls, (std::vector<std::string>{"kept on purpose", "owned by what survives"}));
  EXPECT_EQ(ActiveTweens(), 0);
}

// Ids and targets set after a tween was made, or changed, are what Kill and IsTweening find.
TEST(Tween, KeysFollowIdsAndTargetsAsTheyChange) {
  testing::HeadlessWorld world;
  GameObject& a = world.CreateGameObject("a");
  GameObject& b = world.CreateGameObject("b");
  float x = 0;
  auto& t = To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1).SetId("old").SetTarget(a);
  // Changing a key has to move the tween to another bucket. The old id and object must stop
  // matching at once.
  t.SetId("new").SetTarget(b);
  EXPECT_FALSE(IsTweening("old"));
  EXPECT_FALSE(IsTweening(a));
  EXPECT_TRUE(IsTweening("new"));
  EXPECT_TRUE(IsTweening(b));
  // Many tweens under a few ids: completing one id runs exactly its completions, oldest first.
  std::vector<int> done;
  // Each id from 0 to 2 gets 100 tweens. Id 1 holds 1, 4, 7 and so on, so a sorted result starting
  // with 1 shows that the oldest completes first.
  for (int i = 0; i < 300; ++i) {
    To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1).SetId(i % 3).OnComplete([&done, i] { done.push_back(i); });
  }
  EXPECT_EQ(Complete(1), 100);
  ASSERT_EQ(done.size(), 100u);
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_EQ(done.front(), 1);
  EXPECT_FALSE(IsTweening(1));
  EXPECT_EQ(Kill(2), 100);
  EXPECT_EQ(Kill(0), 100);
  // Only the tween with the id "new" is left from the first part.
  EXPECT_EQ(ActiveTweens(), 1);
  // A sequence built of many tweens is as long as its last one ends.
  Sequence& s = NewSequence();
  // These add up to 200 * 0.01 = 2 s. The late tween then ends at 1 + 2 + 0.5 = 3.5 s and sets the
  // length.
  for (int i = 0; i < 200; ++i) s.Append(To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.01f));
  auto& late = To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f);
  s.Insert(1, late);
  late.SetDelay(2);  // lengthens the sequence after it was placed
  EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
}

TEST(Tween, KeysMatchIdsAndTargets) {
  testing::HeadlessWorld world;
  GameObject& a = world.CreateGameObject("a");
  GameObject& b = world.CreateGameObject("b");
  LocalMove(a.transform(), {1, 0}, 1);
  // The numeric id is derived from the other object's handle slot, to show that a number and an
  // object stay different keys.
  LocalMove(b.transform(), {1, 0}, 1).SetId(a.transform().gameObject().handleSlot() + 1000);
  Scale(b.transform(), 2.f, 1).SetId("b-scale");
  EXPECT_TRUE(IsTweening(a));
  EXPECT_TRUE(IsTweening(b.transform()));
  EXPECT_FALSE(IsTweening("nothing"));
  EXPECT_EQ(Kill("b-scale"), 1);
  // Finds just the move of a, though b's id was built from a's handle.
  EXPECT_EQ(Kill(a), 1);
  EXPECT_TRUE(IsTweening(b));
  EXPECT_EQ(Kill(static_cast<int>(a.handleSlot() + 1000)), 1);
  EXPECT_FALSE(IsTweening(b));
  // An empty key matches nothing, not everything.
  EXPECT_EQ(Kill(TweenKey{}), 0);
}

TEST(Tween, HandleEmptiesWhenTheTweenEnds) {
  testing::HeadlessWorld world;
  float x = 0;
  TweenHandle h = To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.25f);
  EXPECT_TRUE(h.IsActive());
  // 15 frames are exactly the 0.25 s of the tween, so the handle must be empty by the end of that
  // frame.
  world.RunFrames(15);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(h.get(), nullptr);
  h.Kill();  // harmless
}

TEST(Tween, NestedTweensCannotBeControlledAlone) {
  testing::HeadlessWorld world;
  testing::LogCapture log;
  float x = 0;
  auto& inner = To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1).SetId("inner");
  Sequence& s = NewSequence();
  s.Append(inner);
  s.Append(inner);  // already nested: refused
  // The tween left the id table when the sequence took it, so the id finds nothing.
  EXPECT_EQ(Kill("inner"), 0);
  // A direct call doesn't stop a nested tween either. It only logs a message, and x still reaches
  // 1.
  inner.Kill();
  EXPECT_TRUE(log.Contains("sequence"));
  // A second copy would have made the sequence 2 s long.
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  world.RunFrames(60);
  EXPECT_FLOAT_EQ(x, 1);
}

TEST(Tween, EndlessRotationKeepsTurning) {
  testing::HeadlessWorld world;
  GameObject& icon = world.CreateGameObject("icon");
  LocalRotate(icon.transform(), -360, 1, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // 150 frames are 2.5 loops of -360 degrees, which makes -900. The angle keeps adding up and
  // doesn't wrap.
  world.RunFrames(150);
  EXPECT_NEAR(icon.transform().localRotation(), -900, 1e-2);
}

TEST(Tween, FastRotationTakesTheShortWay) {
  testing::HeadlessWorld world;
  GameObject& icon = world.CreateGameObject("icon");
  // The short way from 350 to 10 is 20 degrees forward, so the end becomes 370 and half way is
  // 360. Going the long way would give 180.
  icon.transform().localRotation(350);
  LocalRotate(icon.transform(), 10, 0.5f).SetEase(Ease::Linear);
  world.RunFrames(15);
  EXPECT_NEAR(icon.transform().localRotation(), 360, 1e-2);
}

TEST(Tween, PunchReturnsAndJumpLands) {
  testing::HeadlessWorld world;
  GameObject& chest = world.CreateGameObject("chest");
  chest.transform().localPosition({3, 1});
  float highest = 0;
  // Vibrato 0 leaves the least number of swings, one out and one back. The peak is at half time, 1
  // + 10 = 11.
  PunchPosition(chest.transform(), {0, 10}, 1, 0, 0).SetEase(Ease::Linear).OnUpdate([&] {
    highest = std::max(highest, chest.transform().localPosition().y);
    EXPECT_GE(chest.transform().localPosition().y, 1 - 1e-4);  // elasticity 0: never below the start
  });
  world.RunFrames(61);
  EXPECT_NEAR(highest, 11, 0.05);
  EXPECT_NEAR(chest.transform().localPosition().y, 1, 1e-4);

  GameObject& coin = world.CreateGameObject("coin");
  float top = 0;
  // One jump peaks at half time with the full height of 2 and lands on the end point.
  Jump(coin.transform(), {4, 0}, 2, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
    top = std::max(top, coin.transform().position().y);
  });
  world.RunFrames(61);
  EXPECT_NEAR(top, 2, 0.01);
  EXPECT_NEAR(coin.transform().position().x, 4, 1e-4);
  EXPECT_NEAR(coin.transform().position().y, 0, 1e-4);
}

TEST(Tween, CallbackExceptionIsLoggedAndTheTweenStillEnds) {
  testing::HeadlessWorld world;
  testing::LogCapture log;
  float x = 0;
  // The tween lasts 6 frames and its callback throws. The 10 frames below show that it still
  // reaches its end.
  To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); });
  world.RunFrames(10);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(ActiveTweens(), 0);
}

TEST(Ease, EndsAndShapes) {
  for (int i = 1; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5) << EaseName(e);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5) << EaseName(e);
    // Each name has to lead back to its own ease, which also shows that no two eases in the range
    // share a name.
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);   // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1);  // overshoots
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-5);
  EXPECT_EQ(EaseFromName("outback"), Ease::OutBack);
  EXPECT_FALSE(EaseFromName("wobbly").has_value());
}

TEST(AnimationCurve, HermiteThroughKeys) {
  AnimationCurve damper{{0, 1, 0, 0}, {0.9f, 0.33f, -2, -2}, {1, 0, -5.65f, -5.65f}};
  // Times before the first key give its value, and times after the last key give that one's.
  EXPECT_FLOAT_EQ(damper.Evaluate(-1), 1);
  EXPECT_FLOAT_EQ(damper.Evaluate(0.9f), 0.33f);
  EXPECT_FLOAT_EQ(damper.Evaluate(2), 0);
  // Half way between the first two keys the tangents lift the curve to about 0.89, where a
  // straight line would give 0.665.
  float mid = damper.Evaluate(0.45f);
  EXPECT_GT(mid, 0.33f);
  EXPECT_LT(mid, 1);
  AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-5);
  // A curve without keys gives 0.
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
}

TEST(Tween, CustomCurveEase) {
  testing::HeadlessWorld world;
  float x = 0;
  To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1).SetEase(AnimationCurve::Linear(0, 0, 1, 1));
  world.RunFrames(30);
  // The curve is a straight line from 0 to 1, so half the time gives half of 10.
  EXPECT_NEAR(x, 5, 1e-3);
}

}  // namespace
}  // namespace engine::tween
