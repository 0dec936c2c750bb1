/*
 * Checks the effect routines together with button presses, a flip book and enable-driven tweens.
 * Each test builds its objects in a UiWorld, steps frames at 60 a second and compares positions,
 * alphas or scales at chosen moments. Timed checks allow for the frame on which a wait ends,
 * through tolerances or a little extra time.
 */
#include "core/ui/tweened_behaviour.h"

#include <gtest/gtest.h>

#include "core/ui/button_tween.h"
#include "core/ui/loop_tweens.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::ui::test::UiWorld;

class Effects : public ::testing::Test {
 protected:
  // Rounded to the nearest frame, so 0.45 s runs 27 frames.
  void Seconds(float s) { ui.world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
  UiWorld ui;
};

TEST_F(Effects, AShineWithoutMarksSweepsFromOffItsLeftToPastTheParent) {
  auto& panel = ui.Box("panel", {0, 0}, {800, 200});
  auto& shineRt = ui.Box("shine", {0, 0}, {100, 200}, &panel);
  Shine* shine;
  {
    // The fields are filled in inside the scope because the routine reads its delay as it starts.
    engine::BuildScope scope;
    shine = &shineRt.gameObject().AddComponent<Shine>();
    shine->parentRectTransform = panel;
    shine->goBeyond = 50;
    shine->delay = 1;
    shine->duration = 0.5f;
    shine->addRandomDelay = 0;
    shine->ease = engine::tween::Ease::Linear;
  }
  EXPECT_EQ(shineRt.pivot.x, 0);
  float initial = shineRt.anchoredPosition().x;
  // Waits for the first move, giving up after 120 frames, twice the 1 s delay.
  ASSERT_TRUE(ui.world.RunUntil([&] { return shineRt.anchoredPosition().x != initial; }, 120));
  EXPECT_NEAR(ui.world.time().realtimeSinceStartup, 1, 0.02) << "after its delay";
  // The sweep covers 950 units in 30 frames, about 31.7 a frame, so the tolerance of 32 allows for
  // one frame of movement.
  EXPECT_NEAR(shineRt.anchoredPosition().x, -100, 32) << "starts one width off to the left";
  EXPECT_EQ(shineRt.anchoredPosition().y, 0);
  Seconds(0.5f);
  EXPECT_NEAR(shineRt.anchoredPosition().x, 850, 1e-3f) << "ends past the parent's width";
}

TEST_F(Effects, APulseWithoutLoopFadesInAndOutOnceAndADisableStopsItWhereItIs) {
  auto& img = ui.Picture("pulse", {0, 0}, {100, 100});
  PulsingAlpha* pulse;
  int starts = 0;
  {
    engine::BuildScope scope;
    pulse = &img.gameObject().AddComponent<PulsingAlpha>();
    pulse->loop = false;
    pulse->delay = 0.5f;
    pulse->duration = 0.4f;
    pulse->alphaEnd = 0.8f;
    // Must be set before the start, because the routine takes a copy of it then.
    pulse->onLoopStart = [&] { ++starts; };
  }
  EXPECT_EQ(img.color.a, 0);
  Seconds(0.9f);  // the 0.5 s delay and the 0.4 s fade in
  EXPECT_NEAR(img.color.a, 0.8f, 1e-3f);
  // The fall takes 0.4 s and timeAtTheEnd is 0; the extra 0.05 s covers the frames between the
  // waits.
  Seconds(0.45f);
  EXPECT_NEAR(img.color.a, 0, 1e-3f);
  Seconds(3);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(img.color.a, 0, 1e-3f) << "once only";

  // `loop` is read when the object is enabled, so the new value needs the switch off and on below.
  pulse->loop = true;
  img.gameObject().SetActive(false);
  img.gameObject().SetActive(true);  // starts again from the delay
  // The 0.5 s delay and about half of the 0.4 s rise.
  Seconds(0.7f);
  float mid = img.color.a;
  EXPECT_GT(mid, 0.05f);
  EXPECT_LT(mid, 0.8f);
  img.gameObject().SetActive(false);
  // Longer than the 0.2 s or so left of the rise, so the fade has come to its end by now.
  Seconds(0.5f);
  EXPECT_GT(img.color.a, mid) << "the running fade is not killed";
  float left = img.color.a;
  // Long enough for the fall to have begun if the routine were still running.
  Seconds(2);
  EXPECT_FLOAT_EQ(img.color.a, left) << "and nothing starts again while disabled";
}

TEST_F(Effects, ATapShowsTheWholePressAndTheButtonGrowsBack) {
  auto& img = ui.Picture("button", {0, 0}, {300, 100});
  img.gameObject().AddComponent<engine::ui::Button>();
  auto& press = img.gameObject().AddComponent<ButtonTween>();
  EXPECT_FLOAT_EQ(press.btn->colors.pressedColor.r, 0.537f);
  EXPECT_FLOAT_EQ(press.btn->colors.fadeDuration, 0.2f);
  ui.Tap(ui.At({0, 0}));
  EXPECT_NEAR(img.transform().localScale().x, 0.9f + 0.1f / 3, 1e-3f) << "snapped to 0.9, then a third of the way back";
  ui.world.RunFrames(60);
  EXPECT_NEAR(img.transform().localScale().x, 1, 1e-4f);
  EXPECT_FALSE(press.needToScale);
  // Held: it shrinks smoothly toward 0.9 and stays there.
  ui.Press(ui.At({0, 0}));
  ui.world.RunFrames(60);
  EXPECT_NEAR(img.transform().localScale().x, 0.9f, 1e-4f);
  // Called while the button is still held, it puts the full scale back at once.
  press.SetOGScale();
  EXPECT_EQ(img.transform().localScale().x, 1);
  press.SpawnInputExtender();
  auto* extender = img.gameObject().Find("InputExtenderkkkkk");
  ASSERT_TRUE(extender);
  auto* rt = extender->GetComponent<engine::ui::RectTransform>();
  // The extender is 1.22 times as wide as the button, 366 for 300.
  EXPECT_NEAR(rt->size().x, 300 * 1.22f, 1e-2f);
}

TEST_F(Effects, AFlipBookWithNoDurationsSwitchesEveryFrame) {
  auto& a = ui.world.CreateGameObject("a");
  auto& b = ui.world.CreateGameObject("b");
  auto& book = ui.world.CreateGameObject("book").AddComponent<SpriteAnimation>();
  book.sprites = {a, b};
  book.durations = {0};  // one short: the missing one counts as 0
  ui.world.RunFrames(1);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  ui.world.RunFrames(1);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  ui.world.RunFrames(1);
  EXPECT_TRUE(a.activeSelf());
}

TEST_F(Effects, EnableDrivenTweensPutBackWhatTheyMoved) {
  auto& chestRt = ui.Box("chest", {0, 40}, {100, 100});
  auto& chest = chestRt.gameObject().AddComponent<Anim_Chest>();
  Seconds(0.3f);
  EXPECT_NE(chestRt.anchoredPosition().y, 40);
  chestRt.gameObject().SetActive(false);
  // Disabling must restore the y of 40 it was built with, not 0, so the box starts away from the
  // origin.
  EXPECT_FLOAT_EQ(chestRt.anchoredPosition().y, 40);
  EXPECT_FLOAT_EQ(chestRt.localRotation(), 0);
  EXPECT_FALSE(engine::tween::IsTweening(chest));
  auto& breathe = ui.Box("breathe", {0, 0}, {100, 100}).gameObject().AddComponent<RealScaleTweener>();
  // One way of the breath, from 1 to 0.9; the same time again brings it back.
  Seconds(0.9f);
  EXPECT_NEAR(breathe.transform().localScale().x, 0.9f, 1e-3f);
  Seconds(0.9f);
  EXPECT_NEAR(breathe.transform().localScale().x, 1, 1e-3f) << "and back";
  breathe.gameObject().SetActive(false);
  EXPECT_EQ(breathe.transform().localScale().x, 1);
}

}  // namespace

namespace {

TEST(Pulses, GameTimePulsesRestInAPauseAndRealTimeOnesGoOn) {
  UiWorld ui;
  auto& realImg = ui.Picture("real", {0, 0}, {100, 100});
  auto& groupRt = ui.Box("group", {200, 0}, {100, 100});
  {
    engine::BuildScope scope;
    auto& real = realImg.gameObject().AddComponent<PumpkinFace>();
    real.delay = 0.2f;
    real.alphaEnd = 0.5f;
    // The group has to be on the object by the time PulsingAlphaCG looks it up in Awake.
    groupRt.gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& game = groupRt.gameObject().AddComponent<PulsingAlphaCG>();
    game.delay = 0.2f;
  }
  auto* group = groupRt.gameObject().GetComponent<engine::ui::CanvasGroup>();
  EXPECT_EQ(group->alpha, 0);
  engine::time().timeScale = 0;  // the pause menu
  // 36 frames are 0.6 s: the 0.2 s delay and the 0.4 s rise, which puts the real-time pulse at its
  // top.
  ui.world.RunFrames(36);
  EXPECT_NEAR(realImg.color.a, 0.5f, 1e-3f);
  EXPECT_EQ(group->alpha, 0);
  engine::time().timeScale = 1;
  // None of the group's delay ran off during the pause, so it needs the same 36 frames to reach
  // its own top.
  ui.world.RunFrames(36);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
}

}  // namespace
