// Scenery that moves by itself: bobs, mist, turning parts, flares and glows.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/headless_world.h"
#include "engine/tween/tweens.h"
#include "world/obstacles/car_pulsing_viles.h"
#include "world/obstacles/decor_lights.h"
#include "world/obstacles/decor_motion.h"
#include "world/obstacles/levitate_on_y.h"
#include "world/obstacles/mist.h"

namespace {

using engine::testing::HeadlessWorld;
namespace tw = engine::tween;

TEST(LevitateOnY, TwoBobsWithTheSameTagNeverStopEachOther) {
  HeadlessWorld w;
  auto& a = w.CreateGameObject("balloon a").AddComponent<LevitateOnY>();
  auto& b = w.CreateGameObject("balloon b").AddComponent<LevitateOnY>();
  a.StartMoving();
  b.StartMoving();
  // Equal tags are forced here because a random draw would rarely collide; stopping a must then
  // end only the tween on its own object.
  b.tweenId = a.tweenId;  // the same draw
  a.StopMoving();
  EXPECT_FALSE(tw::IsTweening(a.gameObject()));
  EXPECT_TRUE(tw::IsTweening(b.gameObject()));
}

TEST(LevitateOnY, StoppedMidBobItStartsAgainFromWhereItStopped) {
  HeadlessWorld w;
  auto& bob = w.CreateGameObject("balloon").AddComponent<LevitateOnY>();
  bob.movingDistanceY = 2;
  bob.movingSpeed = 1;
  bob.StartMoving();
  // Half a second at 60 frames a second, so the bob is caught partway through its one-second rise.
  w.RunFrames(30);
  bob.StopMoving();
  float stopped = bob.transform().position().y;
  EXPECT_GT(stopped, 0.2f);
  w.RunFrames(10);
  // Exact equality is meant: a stopped bob must not drift at all, even by a rounding step.
  EXPECT_EQ(bob.transform().position().y, stopped);
  bob.StartMoving();
  w.RunFrames(60);  // a whole upward move from there
  // The target is measured from the stopping point, not from the original height: stopping at 1
  // would mean a top of 3.
  EXPECT_NEAR(bob.transform().position().y, stopped + 2, 0.05f);
}

TEST(MistAnimated, EachAppearanceStartsAfreshFromTheFirstPose) {
  HeadlessWorld w;
  engine::GameObject& o = w.CreateGameObject("mist");
  o.transform().localPosition({3, 1});
  auto& sr = o.AddComponent<engine::render::SpriteRenderer>();
  auto& mist = o.AddComponent<MistAnimated>();
  mist.mist = &sr;
  mist.OnBecameVisible();
  // The tween count after one appearance is the baseline; a second appearance that failed to kill
  // the first set would raise it.
  int one = tw::ActiveTweens();
  w.RunFrames(150);
  // Proves that the mist has really moved, otherwise the return to the first pose below would show
  // nothing.
  EXPECT_NE(o.transform().localPosition().x, 3);
  mist.OnBecameVisible();
  EXPECT_EQ(tw::ActiveTweens(), one);  // the earlier set is gone, not piled up
  EXPECT_EQ(o.transform().localPosition(), (engine::Vec2{3, 1}));
  EXPECT_EQ(o.transform().localScale(), (engine::Vec2{1, 1}));
}

TEST(Decor, TurningPartsFlaresAndGlowsDoWhatTheyArePlacedFor) {
  HeadlessWorld w;
  auto& wheel = w.CreateGameObject("wheel").AddComponent<rotate>();
  wheel.transform().localRotation(30);
  w.RunFrames(60);
  // The stored angle may pass 360 by up to one step, hence the wrap before comparing.
  EXPECT_NEAR(std::fmod(wheel.transform().localRotation(), 360.f), 30, 0.5f);  // once round in a second

  engine::GameObject& pipe = w.CreateGameObject("pipe");
  auto& flare = pipe.AddComponent<OilFlamePipeDecor>();
  engine::GameObject& slow = w.CreateGameObject("slow", &pipe.transform());
  engine::GameObject& fast = w.CreateGameObject("fast", &pipe.transform());
  fast.SetActive(false);
  flare.flameSlow = &slow;
  flare.flameFast = &fast;
  flare.flameType = OilFlamePipeDecor::FlameType::NoFlame;
  // One frame lets the flare's Start run with the fields set above.
  w.RunFrames(1);
  EXPECT_TRUE(slow.activeSelf());  // both as placed
  EXPECT_FALSE(fast.activeSelf());

  CarPulsingViles* made = nullptr;
  {
    engine::BuildScope scene;  // set up as placed, before it wakes
    engine::GameObject& glow = w.CreateGameObject("glow");
    glow.AddComponent<engine::render::SpriteRenderer>();
    made = &glow.AddComponent<CarPulsingViles>();
    made->loop = false;
    made->delay = 0.2f;
    made->duration = 0.3f;
    made->alphaStart = 0.1f;
    made->alphaEnd = 0.9f;
    made->addRandomDelay = 0;
  }
  CarPulsingViles& pulse = *made;
  // Ten frames are about 0.17 seconds, just short of the 0.2 second delay.
  w.RunFrames(10);
  EXPECT_EQ(pulse.sprite->color.a, 0);  // still waiting out its delay
  // Two seconds are ample for the 0.2 second delay and a pulse of 0.3 seconds each way, after
  // which the glow is back at alphaStart.
  w.RunFrames(120);
  EXPECT_NEAR(pulse.sprite->color.a, 0.1f, 1e-3f);
  // Two more seconds would catch a pulse that went on looping although loop is false.
  w.RunFrames(120);
  EXPECT_NEAR(pulse.sprite->color.a, 0.1f, 1e-3f);  // pulsed once and rests
}

}  // namespace
