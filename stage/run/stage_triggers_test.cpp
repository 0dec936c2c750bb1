// The triggers that travel with the view, and the tutorial's turbo trigger.
#include "stage/run/stage_triggers.h"

#include <gtest/gtest.h>

#include "core/ui/layers.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace stagetest {
namespace {

using engine::Vec2;
using engine::testing::HeadlessWorld;

// Plays a stage actor on both receiver interfaces. It counts calls and keeps names instead of
// setting a flag, so a test can tell one report from two.
struct Sleeper : engine::Component, SpawnerReceiver, CollectorReceiver {
  int woken = 0;
  std::vector<std::string> collected;
  void ReportSpawnerCollision() override { ++woken; }
  void ReportCollectorCollision(const std::string& name) override { collected.push_back(name); }
};

engine::GameObject& Trigger(HeadlessWorld& w, engine::render::Camera& cam, int layer, float side) {
  engine::GameObject& o = w.CreateGameObject("trigger");
  o.layer = layer;
  // The body goes on ahead of the follower, whose Awake looks it up and does nothing further
  // without it.
  o.AddComponent<engine::Rigidbody2D>();
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.isTrigger(true);
  // The height of 40 lets the trigger meet things well above or below the camera's centre, so the
  // tests depend on x alone.
  box.size({2, 40});
  auto& follower = o.AddComponent<TriggerFollower>();
  // Awake doesn't touch the view or the side; Target reads both afresh on each call, so setting
  // them after the component is added is enough.
  follower.view = &cam;
  follower.side = side;
  return o;
}

/// A zombie standing still: a kinematic body, asleep.
Sleeper& Placeholder(HeadlessWorld& w, Vec2 at, int layer = Layers::ZOMBIE) {
  engine::GameObject& o = w.CreateGameObject("zombie hip");
  o.layer = layer;
  o.transform().position(at);
  auto& body = o.AddComponent<engine::Rigidbody2D>();
  body.bodyType(engine::RigidbodyType2D::Kinematic);
  o.AddComponent<engine::BoxCollider2D>().size({0.6f, 1.8f});
  Sleeper& s = o.AddComponent<Sleeper>();
  // Sleep comes last, so no later step of the set-up follows it and the zombie enters the test
  // asleep.
  body.Sleep();
  return s;
}

class Travelling : public ::testing::Test {
 protected:
  void SetUp() override {
    // Target depends on the camera's aspect, so the view gets a fixed size before the camera is
    // made.
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    cam = &w.CreateGameObject("camera").AddComponent<engine::render::Camera>();
  }
  // Moves the camera right, one frame for each step, and stops short of the goal: from 0, Pan(40)
  // ends at 39.5. The step of 0.5 is small against the trigger's width of 2, so the trigger sweeps
  // across objects instead of jumping over them.
  void Pan(float to, float step = 0.5f) {
    for (float x = cam->transform().position().x; x < to; x += step) {
      cam->transform().position({x, 0});
      w.RunFrames(1);
    }
  }
  HeadlessWorld w;
  engine::render::Camera* cam = nullptr;
};

TEST_F(Travelling, TheSpawnerAheadWakesASleepingKinematicZombieOnce) {
  Trigger(w, *cam, Layers::TRIGGER, 1).AddComponent<ObjectSpawner>();
  Sleeper& zombie = Placeholder(w, {30, 0});
  // This one carries the same receiver as the zombie, so its count would rise too if the spawner
  // didn't check the layer first.
  Sleeper& other = Placeholder(w, {34, 0}, Layers::OBSTACLE);
  w.RunFrames(2);
  EXPECT_EQ(zombie.woken, 0);  // out of reach at the start
  Pan(40);
  EXPECT_EQ(zombie.woken, 1);
  EXPECT_EQ(other.woken, 0);  // only zombies are woken
}

TEST_F(Travelling, TheCollectorBehindRetiresWhatTheViewLeftByLayer) {
  // With the camera at 0 the left-hand trigger starts at a negative x, and everything placed from
  // 6 to 14 lies ahead of it until the pan.
  cam->transform().position({0, 0});
  Trigger(w, *cam, Layers::OBJCOLLECTOR, -1).AddComponent<ObjectCollector>();
  Sleeper& bone = Placeholder(w, {6, 0});
  engine::GameObject& loose = w.CreateGameObject("loose hand");
  // Shares the collector's zombie branch with the bone but has no receiver, so it takes the path
  // that switches the object off.
  loose.layer = Layers::ZOMBIEATTACK;
  loose.transform().position({8, 0});
  loose.AddComponent<engine::BoxCollider2D>();
  engine::GameObject& crate = w.CreateGameObject("crate");
  crate.layer = Layers::OBSTACLE;
  crate.transform().position({10, 0});
  crate.AddComponent<engine::BoxCollider2D>();
  engine::GameObject& geyser = w.CreateGameObject("geyser");
  geyser.layer = Layers::GEYSER;
  geyser.transform().position({12, 0});
  geyser.AddComponent<engine::BoxCollider2D>();
  auto& jet = geyser.AddComponent<engine::render::ParticleSystem>();
  engine::GameObject& fence = w.CreateGameObject("fence");
  // This layer has no case in the collector's switch, so the fence reaches the default branch,
  // which logs and leaves it active.
  fence.layer = Layers::DECOR;
  fence.transform().position({14, 0});
  fence.AddComponent<engine::BoxCollider2D>();
  w.RunFrames(2);
  // The later check that the jet has stopped means something only if it was emitting before the
  // pan.
  ASSERT_TRUE(jet.isEmitting());
  engine::testing::LogCapture log;
  Pan(50);
  EXPECT_EQ(bone.collected, std::vector<std::string>{"zombie hip"});
  EXPECT_TRUE(bone.gameObject().activeSelf());  // a bone is told, not switched off
  EXPECT_FALSE(loose.activeSelf());
  EXPECT_FALSE(crate.activeSelf());
  EXPECT_FALSE(jet.isEmitting());
  EXPECT_TRUE(fence.activeSelf());
  EXPECT_TRUE(log.Contains("AAA"));
}

TEST_F(Travelling, TheTurboTriggerFiresOnceForTheFirstThingInIt) {
  engine::GameObject& o = w.CreateGameObject("turbo trigger");
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.isTrigger(true);
  auto& trigger = o.AddComponent<TurboTutorialTrigger>();
  int fired = 0;
  TurboTutorialTrigger::Triggered.Subscribe(o, [&] { ++fired; });
  // The handler is called directly, without a physics step. It ignores its argument, so the
  // trigger's own box can serve as the visitor.
  trigger.OnTriggerEnter2D(box);
  trigger.OnTriggerEnter2D(box);
  EXPECT_TRUE(trigger.triggered);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace stagetest
