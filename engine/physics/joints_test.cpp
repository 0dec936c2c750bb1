/*
 * Checks joints, rigid bodies and the splitting of steps by running small scenes in a headless
 * world and comparing the motion with numbers worked out by hand. A test builds its objects, sets
 * velocities, motors or limits, runs frames at 60 per second and reads the result within a
 * tolerance. MakeRig serves joint tests with a static frame, while MakeAxle and ThinRoad serve
 * world tests with a wheel moving along a road.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_test_util.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_joint2d.h"

namespace engine {
namespace {

using testing::Ball;
using testing::HeadlessWorld;

// A fixed frame with a wheel on a joint, no gravity.
struct Rig {
  GameObject* frame;
  GameObject* wheel;
  Rigidbody2D* frameBody;
  Rigidbody2D* wheelBody;
};

// The frame is static, so the wheel's own motion equals its motion on the joint. Angular drag is
// off so that it does not slow the wheel's spin.
Rig MakeRig(HeadlessWorld& w) {
  Physics2D::gravity({0, 0});
  Rig r{};
  r.frame = &w.CreateGameObject("frame");
  r.frameBody = &r.frame->AddComponent<Rigidbody2D>();
  r.frameBody->bodyType(RigidbodyType2D::Static);
  r.wheel = &Ball(w, "wheel", {0, 0}, 0.4f);
  r.wheelBody = r.wheel->GetComponent<Rigidbody2D>();
  r.wheelBody->angularDrag(0);
  return r;
}

TEST(WheelJoint2D, SuspensionOscillatesAtItsFrequency) {
  for (float hz : {1.5f, 3.f}) {
    HeadlessWorld w;
    Rig r = MakeRig(w);
    auto& joint = r.frame->AddComponent<WheelJoint2D>();
    joint.suspension({0.02f, hz, 90});
    joint.connectedBody(r.wheelBody);
    ASSERT_TRUE(joint.isCreated());
    // The anchors were matched when connectedBody made the joint, so this move counts as 0.2 m of
    // stretch. Made earlier, it would only shift the rest position.
    r.wheel->transform().position({0, 0.2f});  // stretch the spring, then let go
    std::vector<float> crossings;
    float last = 0.2f;
    for (int i = 0; i < 240; ++i) {
      w.RunFrames(1);
      float y = joint.jointTranslation();
      // A change of sign is one pass through the rest position. At 3 Hz, 240 frames are 4 s or 12
      // periods, so about 24 crossings; n crossings span (n - 1) / 2 periods.
      if ((last > 0) != (y > 0)) crossings.push_back(static_cast<float>(i));
      last = y;
    }
    ASSERT_GE(crossings.size(), 4u) << hz;
    // Two zero crossings per period.
    float period = (crossings.back() - crossings.front()) / 60.f / ((crossings.size() - 1) / 2.f);
    EXPECT_NEAR(1 / period, hz, hz * 0.08f);
  }
}

TEST(WheelJoint2D, ZeroFrequencyHoldsTheWheelOnItsAxle) {
  HeadlessWorld w;
  Physics2D::gravity({0, -9.81f});
  GameObject& frame = w.CreateGameObject("frame");
  frame.AddComponent<Rigidbody2D>().bodyType(RigidbodyType2D::Static);
  GameObject& wheel = Ball(w, "wheel", {0, 0}, 0.4f);
  auto& joint = frame.AddComponent<WheelJoint2D>();
  joint.suspension({0.7f, 0, 90});
  joint.connectedBody(wheel.GetComponent<Rigidbody2D>());
  w.RunFrames(60);
  // One second of free fall would be about 4.9 m, so 1 cm shows that zero frequency means a rigid
  // hold, not a missing spring.
  EXPECT_NEAR(wheel.transform().position().y, 0.f, 0.01f);
}

TEST(Joints, MotorsReachTheirSpeed) {
  for (bool hinge : {false, true}) {
    HeadlessWorld w;
    Rig r = MakeRig(w);
    Joint2D* joint;
    if (hinge) {
      auto& j = r.frame->AddComponent<HingeJoint2D>();
      j.motor({-720, 50});
      j.useMotor(true);
      joint = &j;
    } else {
      auto& j = r.frame->AddComponent<WheelJoint2D>();
      j.motor({-720, 50});
      j.useMotor(true);
      joint = &j;
    }
    // Connecting remakes the joint, so the motor set above has to survive into the new one.
    joint->connectedBody(r.wheelBody);
    w.RunFrames(60);
    float speed =
        hinge ? static_cast<HingeJoint2D*>(joint)->jointSpeed() : static_cast<WheelJoint2D*>(joint)->jointSpeed();
    EXPECT_NEAR(speed, -720, 5) << (hinge ? "hinge" : "wheel");
    // With a static frame, the joint's speed and the wheel's own must agree, sign included.
    EXPECT_NEAR(r.wheelBody->angularVelocity(), -720, 5);
    // Off: the wheel keeps spinning freely.
    if (!hinge) static_cast<WheelJoint2D*>(joint)->useMotor(false);
  }
}

TEST(HingeJoint2D, LimitsHoldAndSwitchingOffFreesTheBody) {
  HeadlessWorld w;
  Physics2D::gravity({0, -9.81f});
  GameObject& post = w.CreateGameObject("post");
  post.AddComponent<Rigidbody2D>().bodyType(RigidbodyType2D::Static);
  GameObject& arm = w.CreateGameObject("arm");
  arm.transform().position({1, 0});
  auto& armBody = arm.AddComponent<Rigidbody2D>();
  arm.AddComponent<BoxCollider2D>().size({2, 0.2f});
  auto& hinge = post.AddComponent<HingeJoint2D>();
  hinge.useLimits(true);
  hinge.limits({-30, 30});
  // The arm's centre is 1 m to the right of the pin, so gravity turns it clockwise onto the lower
  // limit.
  hinge.connectedBody(&armBody);
  w.RunFrames(120);
  EXPECT_NEAR(hinge.jointAngle(), -30, 2);
  hinge.enabled(false);
  EXPECT_FALSE(hinge.isCreated());
  w.RunFrames(60);
  // At -30 degrees the centre is 0.5 m below the pin; one second of falling adds about 4.9 m,
  // which takes it past -5 if nothing holds it.
  EXPECT_LT(arm.transform().position().y, -5);
}

TEST(Rigidbody2D, CentreOfMassSurvivesFreezingAndNewColliders) {
  HeadlessWorld w;
  GameObject& car = w.CreateGameObject("car");
  auto& rb = car.AddComponent<Rigidbody2D>();
  car.AddComponent<BoxCollider2D>().size({3, 1});
  rb.mass(800);
  rb.centerOfMass({0.3f, -0.2f});
  rb.freezeRotation(true);
  EXPECT_NEAR(rb.centerOfMass().x, 0.3f, 1e-5);
  EXPECT_NEAR(rb.centerOfMass().y, -0.2f, 1e-5);
  rb.freezeRotation(false);
  // The roof has no Rigidbody2D of its own, so its collider joins the car's body. The centre and
  // mass set by hand must outlast that.
  GameObject& roof = w.CreateGameObject("roof", &car.transform());
  roof.transform().localPosition({0, 1});
  roof.AddComponent<BoxCollider2D>();
  EXPECT_NEAR(rb.centerOfMass().x, 0.3f, 1e-5);
  EXPECT_NEAR(rb.centerOfMass().y, -0.2f, 1e-5);
  EXPECT_NEAR(rb.mass(), 800, 1e-3);
  EXPECT_GT(rb.inertia(), 0);
  rb.ResetCenterOfMass();
  EXPECT_GT(rb.centerOfMass().y, 0.f);  // the roof lifts it
}

TEST(Rigidbody2D, FrozenAxisAndKinematicMoves) {
  HeadlessWorld w;
  GameObject& ball = Ball(w, "ball", {2, 5});
  auto& rb = *ball.GetComponent<Rigidbody2D>();
  rb.constraints(FreezePositionY);
  rb.velocity({3, 0});
  w.RunFrames(30);
  EXPECT_NEAR(ball.transform().position().y, 5, 1e-4);
  // Half a second at 3 m/s takes x from 2 to 3.5.
  EXPECT_NEAR(ball.transform().position().x, 3.5f, 0.05f);
  rb.constraints(None);
  rb.bodyType(RigidbodyType2D::Kinematic);
  // The whole way from about (3.5, 5) must be covered in a single frame.
  rb.MovePosition({10, 10});
  w.RunFrames(1);
  EXPECT_NEAR(ball.transform().position().x, 10, 1e-3);
  EXPECT_NEAR(ball.transform().position().y, 10, 1e-3);
  w.RunFrames(5);
  EXPECT_NEAR(ball.transform().position().x, 10, 1e-3);  // the move's velocity does not linger
}

// A car's wheel: a frame held level, with a wheel on its axle.
struct Axle {
  Rigidbody2D* frame;
  Rigidbody2D* wheel;
};

Axle MakeAxle(HeadlessWorld& w, Vec2 wheelAt, Vec2 velocity) {
  GameObject& frame = w.CreateGameObject("frame");
  frame.transform().position(wheelAt + Vec2{0, 0.6f});
  auto& frameBody = frame.AddComponent<Rigidbody2D>();
  frame.AddComponent<BoxCollider2D>().size({1.2f, 0.2f});
  frameBody.mass(4);
  frameBody.freezeRotation(true);
  GameObject& wheel = Ball(w, "wheel", wheelAt, 0.4f);
  auto& wheelBody = *wheel.GetComponent<Rigidbody2D>();
  wheelBody.angularDrag(0);
  wheel.GetComponent<Collider2D>()->sharedMaterial({1, 0});
  auto& joint = frame.AddComponent<WheelJoint2D>();
  joint.suspension({0.7f, 0, 90});  // held on its axle: the wheel alone meets the road
  // The wheel's centre is 0.6 m below the frame's, so the joint starts with no offset to correct.
  joint.anchor({0, -0.6f});
  joint.connectedBody(&wheelBody);
  // Both bodies start with the same velocity; otherwise the axle would pull them together in the
  // first step and change the speed under test.
  frameBody.velocity(velocity);
  wheelBody.velocity(velocity);
  return {&frameBody, &wheelBody};
}

GameObject& ThinRoad(HeadlessWorld& w) {
  GameObject& road = w.CreateGameObject("road");
  road.AddComponent<EdgeCollider2D>().points({{400, 0}, {-10, 0}});  // right to left: driven on from above
  return road;
}

// A wheel at 60 m/s, spinning to match, rolls over a thin road: it must neither
// drop through it nor be slowed by Box2D's per-step caps.
TEST(PhysicsWorld, FastWheelNeitherTunnelsNorStalls) {
  HeadlessWorld w;
  ThinRoad(w);
  // The wheel's rim starts 1 cm above the road. Unsplit, one 1/60 s step would carry it 1 m along
  // and 0.33 m down.
  Axle axle = MakeAxle(w, {0, 0.41f}, {60, -20});
  Rigidbody2D& rb = *axle.wheel;
  const float rolling = -60 / 0.4f * Mathf::Rad2Deg;  // 150 rad/s, above the 94 rad/s cap of one 1/60 s step
  rb.angularVelocity(rolling);
  float minY = 1;
  for (int i = 0; i < 90; ++i) {
    w.RunFrames(1);
    minY = std::min(minY, rb.transform().position().y);
  }
  EXPECT_GT(minY, 0.3f);
  // 1.5 s at 60 m/s is 90 m, with 5 m allowed for losses.
  EXPECT_GT(rb.transform().position().x, 60.f * 1.5f - 5);
  EXPECT_LT(std::fabs(rb.angularVelocity() - rolling), 0.05f * std::fabs(rolling));
  EXPECT_GE(physics::PhysicsWorld::Get().lastSubSteps(), 2);
  // A small piece thrown straight down at the road stays on top too.
  GameObject& drop = Ball(w, "drop", {150, 3}, 0.1f);
  // 60 m/s is 1 m per frame, five times the ball's diameter.
  drop.GetComponent<Rigidbody2D>()->velocity({0, -60});
  w.RunFrames(30);
  EXPECT_GT(drop.transform().position().y, 0.05f);
}

// Only wheels choose how finely a step is cut: a spinning bone changes nothing
// for the rest of the world, and a fast wheel is covered even before it spins.
TEST(PhysicsWorld, TheStepIsSplitForFastWheelsOnly) {
  struct Case {
    const char* what;
    Vec2 carVelocity;
    float wheelSpin;  // degrees per second
    bool spinningBone;
    int subSteps;
  };
  // The nonzero wheel spins match rolling on a 0.4 m radius: 5 / 0.4 = 12.5 rad/s (about 720
  // degrees per second) fits in one step, while 45 / 0.4 = 112.5 and 55 / 0.4 = 137.5 rad/s exceed
  // the 94 rad/s cap and need two. The still wheel at 45 m/s must get two as well, from its travel
  // speed alone.
  const Case cases[] = {
      {"a slow car beside a bone spinning at 400 rad/s", {5, 0}, -720, true, 1},
      {"a car at turbo speed, its wheel still, about to land", {45, -3}, 0, false, 2},
      {"a car at turbo speed, whatever else is in the world", {45, 0}, -6450, true, 2},
      {"a fast car's wheel on the smallest tyre", {55, 0}, -7880, false, 2},
  };
  for (const Case& c : cases) {
    HeadlessWorld w;
    ThinRoad(w);
    Axle axle = MakeAxle(w, {0, 0.45f}, c.carVelocity);
    axle.wheel->angularVelocity(c.wheelSpin);
    if (c.spinningBone) {
      GameObject& bone = w.CreateGameObject("bone");
      bone.transform().position({0, 20});
      auto& body = bone.AddComponent<Rigidbody2D>();
      bone.AddComponent<BoxCollider2D>().size({0.1f, 0.4f});
      body.gravityScale(0);
      body.angularDrag(0);
      body.angularVelocity(400 * Mathf::Rad2Deg);
      // Neither the bone's spin nor its 100 m/s may raise the count.
      body.velocity({100, 0});
    }
    w.RunFrames(1);
    EXPECT_EQ(physics::PhysicsWorld::Get().lastSubSteps(), c.subSteps) << c.what;
  }
}

TEST(PhysicsWorld, RoadsListedLeftToRightAreSolidFromBelowOnly) {
  HeadlessWorld w;
  GameObject& road = w.CreateGameObject("road");
  road.AddComponent<EdgeCollider2D>().points({{-10, 0}, {10, 0}});
  GameObject& ball = Ball(w, "ball", {0, 1});
  w.RunFrames(60);
  // With nothing to hold it, the ball falls about 4.9 m in a second, from 1 to about -3.9; a solid
  // road would keep it above 0.
  EXPECT_LT(ball.transform().position().y, -1);
}

}  // namespace
}  // namespace engine
