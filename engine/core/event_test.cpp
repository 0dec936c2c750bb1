/*
 * Exercises the listener lists, posted calls and futures through the effects their callbacks leave
 * behind. Tests that depend on destroyed owners or on frame timing step a headless world frame by
 * frame; the others call the event or promise directly and check the result at once.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace engine {
namespace {

struct Listener : Component {};

TEST(Event, OwnedSubscriptionsEndWithTheirOwner) {
  testing::HeadlessWorld world;
  auto& a = world.CreateGameObject("a").AddComponent<Listener>();
  auto& b = world.CreateGameObject("b").AddComponent<Listener>();
  Event<int> ev;
  int sumA = 0, sumB = 0, sumStatic = 0;
  ev.Subscribe(a, [&](int v) { sumA += v; });
  ev.Subscribe(b, [&](int v) { sumB += v; });
  auto c = ev.Subscribe([&](int v) { sumStatic += v; });
  ev.Invoke(1);
  // Destroy is a request that the following frame carries out, so a's listener is gone by the
  // second Invoke: sumA stays at 1 while sumB reaches 1 + 10 = 11.
  Destroy(a.gameObject());
  world.RunFrames(1);
  ev.Invoke(10);
  EXPECT_EQ(sumA, 1);
  EXPECT_EQ(sumB, 11);
  EXPECT_EQ(sumStatic, 11);
  EXPECT_EQ(ev.listenerCount(), 2u);
  ev.Unsubscribe(c);
  ev.UnsubscribeAll(b);
  ev.Invoke(100);
  EXPECT_EQ(sumB, 11);
  EXPECT_EQ(sumStatic, 11);
}

TEST(Event, ListenersChangingTheListWhileItRuns) {
  Event<> ev;
  std::vector<std::string> calls;
  // Captured by reference because the first listener is subscribed before this id exists; it is
  // filled in before Invoke runs.
  Connection second;
  ev.Subscribe([&] {
    calls.push_back("first");
    ev.Unsubscribe(second);                          // skipped this time already
    ev.Subscribe([&] { calls.push_back("late"); });  // first called next time
  });
  second = ev.Subscribe([&] { calls.push_back("second"); });
  ev.Invoke();
  // Invoke fixes its count at 2 before looping: the second entry is already marked removed, and
  // the late one sits at index 2, past that count.
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  calls.clear();
  ev.Clear();
  ev.Invoke();
  EXPECT_TRUE(calls.empty());
}

TEST(Event, AListenerThatThrowsIsLoggedAndTheOthersStillHearIt) {
  testing::LogCapture log;
  Event<int> ev;
  std::vector<int> heard;
  ev.Subscribe([&](int v) { heard.push_back(v); });
  ev.Subscribe([](int) { throw std::runtime_error("listener broke"); });
  // An int is no std::exception, so this one takes the catch-all branch, which logs without a
  // message text.
  ev.Subscribe([](int) { throw 42; });
  ev.Subscribe([&](int v) { heard.push_back(v * 10); });
  EXPECT_NO_THROW(ev.Invoke(2));
  EXPECT_EQ(heard, (std::vector<int>{2, 20}));
  EXPECT_TRUE(log.Contains("listener broke"));
  EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 2u);
  ev.Invoke(3);  // still whole afterwards
  EXPECT_EQ(heard, (std::vector<int>{2, 20, 3, 30}));
}

TEST(MainThread, PostedCallsRunAtTheNextFrame) {
  testing::HeadlessWorld world;
  int n = 0;
  MainThread::Post([&] {
    ++n;
    MainThread::Post([&] { ++n; });  // waits for one more frame
  });
  EXPECT_EQ(n, 0);
  world.RunFrames(1);
  EXPECT_EQ(n, 1);
  world.RunFrames(1);
  EXPECT_EQ(n, 2);
}

TEST(Future, ThenRunsOnResolveOrAtOnce) {
  Promise<std::string> p;
  std::string seen;
  p.GetFuture().Then([&](const std::string& s) { seen = s; });
  EXPECT_FALSE(p.GetFuture().IsDone());
  p.Resolve("ok");
  p.Resolve("ignored");
  EXPECT_EQ(seen, "ok");
  EXPECT_EQ(p.GetFuture().Get(), "ok");
  int late = 0;
  // The value is already there, so Then calls back before it returns.
  ResolvedFuture().Then([&] { ++late; });
  EXPECT_EQ(late, 1);
  EXPECT_FALSE(Future<int>().IsDone());
}

}  // namespace
}  // namespace engine
