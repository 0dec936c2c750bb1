/*
 * Runs window opening and closing moves in a simulated UI world and checks state at chosen
 * moments: during the delay, partway through, and after the end. Each test builds its own
 * elements, starts the tweens, then steps frames, since nothing progresses between steps.
 * Checkpoints sit a few frames off the expected boundaries, so frame rounding can't flip a result.
 */
#include "core/ui/ui_animation.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::ui::test::UiWorld;

class WindowAnimation : public ::testing::Test {
 protected:
  // Turns seconds into whole frames at 60 a second. The added half rounds to the nearest frame, so
  // 0.45 s gives 27 frames even if the float product lands just under 27.
  void Seconds(float s) { ui.world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
  UiWorld ui;
};

TEST_F(WindowAnimation, TheDimmerShowsAtOnceAndFadesAfterItsDelay) {
  auto& dimmer = ui.Picture("dimmer", {0, 0}, {1920, 1080}, engine::Color::black());
  dimmer.gameObject().SetActive(false);
  bool done = false;
  UIAnimation::FadeInImage(
      dimmer, engine::Color::black(), 0.5f, 0.65f, [&] { done = true; }, 0.1f);
  EXPECT_TRUE(dimmer.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(dimmer.color.a, 0.1f);
  Seconds(0.45f);
  EXPECT_FLOAT_EQ(dimmer.color.a, 0.1f) << "still waiting";
  // Now at 0.6 s, which is 0.1 s into a fade that began at 0.5 s, so the alpha has risen but the
  // callback is still due.
  Seconds(0.15f);
  EXPECT_GT(dimmer.color.a, 0.1f);
  EXPECT_FALSE(done);
  Seconds(0.15f);  // 0.2 s of fade
  EXPECT_NEAR(dimmer.color.a, 0.65f, 1e-4f);
  EXPECT_TRUE(done);
}

TEST_F(WindowAnimation, ThePanelStaysHiddenUntilItsDelayAndLandsAfterFourTenths) {
  auto& panel = ui.Box("panel", {0, -1500}, {600, 400});
  panel.gameObject().SetActive(false);
  UIAnimation::MoveInRectTransform(panel, {0, 0}, 0.3f);
  EXPECT_TRUE(UIAnimation::IsMoving(panel)) << "moving counts from the request, delay included";
  Seconds(0.25f);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  Seconds(0.3f);  // 0.65 s: 0.3 s of delay and 0.35 of the 0.4 s move
  EXPECT_TRUE(UIAnimation::IsMoving(panel));
  Seconds(0.1f);
  EXPECT_FALSE(UIAnimation::IsMoving(panel));
  EXPECT_NEAR(panel.anchoredPosition().y, 0, 1e-3f);
}

TEST_F(WindowAnimation, ClosingCallsBackBeforeThePanelGoesAndTheDimmerGoesBeforeItsCallBack) {
  auto& panel = ui.Box("panel", {0, 0}, {600, 400});
  auto& dimmer = ui.Picture("dimmer", {0, 0}, {1920, 1080}, engine::Color::black().WithAlpha(0.65f));
  std::vector<std::string> seen;
  // The callbacks capture these references by reference, so both must stay in scope until the last
  // frame has run.
  engine::Ref<engine::GameObject> p = panel.gameObject(), d = dimmer.gameObject();
  UIAnimation::MoveOutRectTransform({0, 1500}, panel, 0, [&] { seen.push_back(p->activeSelf() ? "panel on" : "off"); });
  UIAnimation::FadeOutImage(dimmer, engine::Color::black().WithAlpha(0.9f), 0,
                            [&] { seen.push_back(d->activeSelf() ? "dimmer on" : "dimmer off"); });
  // The 0.2 s fade is over here while the 0.4 s move is not, which fixes the order of the two
  // entries in seen.
  Seconds(0.3f);
  EXPECT_NEAR(dimmer.color.a, 0, 1e-4f) << "faded from its own alpha, not the colour's";
  Seconds(0.2f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "dimmer off");
  EXPECT_EQ(seen[1], "panel on");
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_NEAR(panel.anchoredPosition().y, 1500, 1e-3f);
}

TEST_F(WindowAnimation, KillingEveryTweenLeavesAClosingWindowWhereItStopped) {
  auto& panel = ui.Box("panel", {0, 0}, {600, 400});
  bool called = false;
  UIAnimation::MoveOutRectTransform({0, 1500}, panel, 0, [&] { called = true; });
  // Halfway through the 0.4 s move, so neither the callback nor the switch-off has happened yet;
  // the later 0.5 s would be ample for both if the tween were still alive.
  Seconds(0.2f);
  WTween::KillAll();
  Seconds(0.5f);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_FALSE(called);
  EXPECT_LT(panel.anchoredPosition().y, 1500);
  EXPECT_EQ(engine::tween::ActiveTweens(), 0);
}

}  // namespace
