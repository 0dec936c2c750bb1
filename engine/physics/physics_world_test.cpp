/*
 * Builds small scenes, runs frames through them and checks what comes out: poses, sleep state,
 * contact callbacks, query results and the shapes colliders make. Most tests own a HeadlessWorld,
 * add objects with StaticBox and Ball or by hand, act on them through the public components, and
 * then compare with numbers worked out from sizes and positions. ContactLog components share one
 * vector of strings, so the order of callbacks across objects can be checked. Physics2D layer
 * settings are reached through static calls rather than through a world object, so a test that
 * relies on a particular matrix sets it up itself.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_test_util.h"
#include "engine/physics/polygon_collider2d.h"

namespace engine {
namespace {

using testing::Ball;
using testing::ContactLog;
using testing::HeadlessWorld;
using testing::StaticBox;

// Checks both directions of the pose exchange: stepping writes the fall into the transform, and a
// transform written by game code is read back into the body.
TEST(PhysicsWorld, BodiesMoveTheirTransformsAndTransformsMoveBodies) {
  HeadlessWorld w;
  GameObject& ball = Ball(w, "ball", {0, 10});
  w.RunFrames(30);
  EXPECT_LT(ball.transform().position().y, 9.f);
  // Game code places the body somewhere else: the body follows before the next step.
  ball.transform().position({5, 20});
  // The first fall left a downward speed. Without clearing it, the single frame below would carry
  // the ball further than the 0.01 allowed from y = 20.
  ball.GetComponent<Rigidbody2D>()->velocity({0, 0});
  w.RunFrames(1);
  EXPECT_NEAR(ball.transform().position().x, 5.f, 1e-4);
  EXPECT_NEAR(ball.transform().position().y, 20.f, 0.01f);
  // Body and transform must agree after the step too, which a body that kept its old place would
  // fail even if the transform looked right.
  EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->position().y, ball.transform().position().y, 1e-5);
}

// A resting body is checked against its transform before each step: moving it
// or anything above it moves the body (and wakes it); writing the same pose
// back, or leaving it alone, lets it sleep on.
TEST(PhysicsWorld, ASleepingBodyFollowsWhatMovesItsTransformOnly) {
  // Expected values are world positions. The holder starts at (1, 0) and the ball at local (0, 5),
  // so an untouched ball is at (1, 5).
  struct Case {
    const char* name;
    void (*touch)(Transform& holder, Transform& ball);
    Vec2 expected;
    bool awake;
  };
  const Case cases[] = {
      {"nothing", [](Transform&, Transform&) {}, {1, 5}, false},
      {"same pose written", [](Transform&, Transform& b) { b.localPosition(b.localPosition()); }, {1, 5}, false},
      {"own move",
       [](Transform&, Transform& b) {
         // Local (2, 5) under a holder at (1, 0) gives world (3, 5).
         b.localPosition({2, 5});
       },
       {3, 5},
       true},
      {"parent move",
       [](Transform& h, Transform&) {
         // Only the holder is written. The ball keeps its local (0, 5), so its world place becomes
         // (4, 5), and the body has to notice a move made above it. In the turn case below, 90
         // degrees takes the offset (0, 5) to (-5, 0), and adding the holder's (1, 0) gives (-4,
         // 0).
         h.position({4, 0});
       },
       {4, 5},
       true},
      {"parent turn", [](Transform& h, Transform&) { h.rotation(90); }, {-4, 0}, true},
  };
  for (const Case& c : cases) {
    HeadlessWorld w;
    GameObject& holder = w.CreateGameObject("holder");
    holder.transform().position({1, 0});
    GameObject& ball = w.CreateGameObject("ball", &holder.transform());
    ball.transform().localPosition({0, 5});
    auto& body = ball.AddComponent<Rigidbody2D>();
    // With no gravity an awake ball stays exactly where it was put, so the position check tells
    // only about the pose exchange.
    body.gravityScale(0);
    ball.AddComponent<CircleCollider2D>().radius(0.25f);
    w.RunFrames(1);
    body.Sleep();
    // Two frames pass asleep before the touch. If the regular check against the transform woke the
    // body by itself, the cases that expect it to sleep on would fail.
    w.RunFrames(2);
    c.touch(holder.transform(), ball.transform());
    w.RunFrames(1);
    EXPECT_NEAR(body.position().x, c.expected.x, 1e-4) << c.name;
    EXPECT_NEAR(body.position().y, c.expected.y, 1e-4) << c.name;
    EXPECT_EQ(body.IsAwake(), c.awake) << c.name;
  }
}

// A collider without a Rigidbody2D of its own belongs to the nearest one above it, and its shape
// sits at the child's offset within that body.
TEST(PhysicsWorld, ChildColliderJoinsTheParentBodyAtItsPlace) {
  HeadlessWorld w;
  GameObject& car = w.CreateGameObject("car");
  car.transform().position({10, 5});
  auto& rb = car.AddComponent<Rigidbody2D>();
  rb.gravityScale(0);
  GameObject& nose = w.CreateGameObject("nose", &car.transform());
  nose.transform().localPosition({2, 0});
  auto& box = nose.AddComponent<BoxCollider2D>();
  box.size({1, 1});
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  EXPECT_EQ(rb.attachedColliderCount(), 1);
  // No frame has run yet, so the shape must be in place as soon as it is attached: the car at x =
  // 10 plus the nose's local 2 gives a centre at 12.
  Rect b = box.bounds();
  EXPECT_NEAR(b.center().x, 12.f, 0.02f);
  EXPECT_NEAR(b.center().y, 5.f, 0.02f);
  // A Rigidbody2D added above a static collider takes it over.
  GameObject& post = w.CreateGameObject("post");
  auto& postBox = post.AddComponent<BoxCollider2D>();
  EXPECT_EQ(postBox.attachedRigidbody(), nullptr);
  // Making the body looks through the colliders below it and reattaches those that now resolve to
  // it, so the switch from static is visible at once.
  auto& postRb = post.AddComponent<Rigidbody2D>();
  EXPECT_EQ(postBox.attachedRigidbody(), &postRb);
}

// One row of the layer test: the layers of ball and ground, which ignore rule to set, and whether
// the ball should still come to rest on the ground.
struct LayerCase {
  const char* what;
  int ballLayer, groundLayer;
  bool ignoreLayers, ignorePair, expectRest;
  // GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
  friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.what; }
};

class LayerMatrixTest : public ::testing::TestWithParam<LayerCase> {};

// The ground is 1 high around y = 0, so its top is at 0.5 and a ball of radius 0.25 rests with its
// centre at 0.75. A ball that is let through must be below -1, which is clear of the ground's
// lower face at -0.5.
TEST_P(LayerMatrixTest, DecidesWhetherABallLandsOrFallsThrough) {
  const LayerCase& c = GetParam();
  HeadlessWorld w;
  GameObject& ground = StaticBox(w, "ground", {0, 0}, {20, 1}, c.groundLayer);
  GameObject& ball = Ball(w, "ball", {0, 2}, 0.25f, c.ballLayer);
  // The rules are set after both colliders exist but before the first step, so they have to reach
  // shapes that were already built.
  if (c.ignoreLayers) Physics2D::IgnoreLayerCollision(c.ballLayer, c.groundLayer);
  if (c.ignorePair) {
    Physics2D::IgnoreCollision(*ball.GetComponent<Collider2D>(), *ground.GetComponent<Collider2D>());
  }
  w.RunFrames(90);
  float y = ball.transform().position().y;
  if (c.expectRest) {
    EXPECT_NEAR(y, 0.75f, 0.05f) << c.what;
  } else {
    EXPECT_LT(y, -1.f) << c.what;
  }
}

// Besides plain pairs, the rows cover a layer against itself, which is the diagonal of the matrix,
// and layers 30 and 31, which use the top bits of a 32-bit mask.
INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(LayerCase{"same layer", 8, 8, false, false, true},
                                           LayerCase{"other layers", 8, 9, false, false, true},
                                           LayerCase{"layers ignored", 8, 9, true, false, false},
                                           LayerCase{"layer ignored with itself", 17, 17, true, false, false},
                                           LayerCase{"high layers ignored", 31, 30, true, false, false},
                                           LayerCase{"pair ignored", 8, 9, false, true, false}));

// Here the contacts already exist when the rules change, so they must be filtered again. Changing
// the answer for new pairs alone would leave both balls resting on the ground.
TEST(PhysicsWorld, MatrixAndPairChangesApplyToTouchingBodies) {
  HeadlessWorld w;
  GameObject& ground = StaticBox(w, "ground", {0, 0}, {20, 1}, 9);
  GameObject& ball = Ball(w, "ball", {0, 1}, 0.25f, 8);
  GameObject& other = Ball(w, "other", {5, 1}, 0.25f, 10);
  w.RunFrames(60);
  // The ball has to be at rest first, otherwise the later fall would not show that an existing
  // contact was dropped.
  ASSERT_NEAR(ball.transform().position().y, 0.75f, 0.05f);
  Physics2D::IgnoreLayerCollision(8, 9);
  auto& a = *other.GetComponent<Collider2D>();
  auto& g = *ground.GetComponent<Collider2D>();
  Physics2D::IgnoreCollision(a, g);
  // The pair was set as (a, g) and is asked for as (g, a), since ignoring has no order.
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(g, a));
  w.RunFrames(60);
  EXPECT_LT(ball.transform().position().y, -1.f);
  EXPECT_LT(other.transform().position().y, -1.f);
  // Collide again: a ball dropped later lands.
  Physics2D::IgnoreCollision(a, g, false);
  // The ball is far below the ground by now, so it is lifted back and its falling speed cleared
  // before it is dropped again.
  other.transform().position({5, 1});
  other.GetComponent<Rigidbody2D>()->velocity({0, 0});
  w.RunFrames(60);
  EXPECT_NEAR(other.transform().position().y, 0.75f, 0.05f);
}

TEST(PhysicsWorld, NameToLayerAndMasks) {
  // Names and masks left by an earlier test in the same process would change the answers below.
  Physics2D::ResetSettings();
  Physics2D::SetLayerName(9, "Road");
  Physics2D::SetLayerName(20, "Beam");
  EXPECT_EQ(Physics2D::NameToLayer("Road"), 9);
  EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
  // Unknown and empty names both give -1, which callers must not use as a shift count. GetMask
  // below skips such names instead of adding a bit for them.
  EXPECT_EQ(Physics2D::NameToLayer("Nothing"), -1);
  EXPECT_EQ(Physics2D::NameToLayer(""), -1);
  EXPECT_EQ(Physics2D::GetMask({"Road", "Beam", "Nothing"}), (1u << 9) | (1u << 20));
  EXPECT_EQ(Physics2D::LayerToName(40), "");
  Physics2D::IgnoreLayerCollision(40, 3);  // out of range: ignored
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
  // The mask lets layer 8 collide with layer 9 alone. Both checks ask from the other layer's side,
  // so they also show that setting one row updates the matching column.
  Physics2D::SetLayerCollisionMask(8, 1u << 9);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 8));
}

// Three static boxes are stacked under the ray with tops at 0.5, 2.5 and 4.5. The ray must report
// the nearest one the mask admits and pass through the others.
TEST(PhysicsWorld, RaycastHonoursTheMask) {
  HeadlessWorld w;
  StaticBox(w, "road", {0, 0}, {20, 1}, 9);
  StaticBox(w, "crate", {0, 2}, {1, 1}, 11);
  StaticBox(w, "ignored", {0, 4}, {1, 1}, Physics2D::kIgnoreRaycastLayer);
  struct Case {
    LayerMask mask;
    const char* expect;
    float y;
  };
  // With layers 9 and 11 admitted the crate at 2.5 hides the road, and the distance is 10 - 2.5 =
  // 7.5. The default mask skips the top box, AllLayers finds it, and mask 0 matches nothing.
  for (const Case& c : {Case{1u << 9, "road", 0.5f}, Case{(1u << 9) | (1u << 11), "crate", 2.5f},
                        Case{Physics2D::DefaultRaycastLayers, "crate", 2.5f},
                        Case{Physics2D::AllLayers, "ignored", 4.5f}, Case{0, nullptr, 0}}) {
    RaycastHit2D hit = Physics2D::Raycast({0.2f, 10}, {0, -1}, Physics2D::kInfinity, c.mask);
    if (!c.expect) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit) << c.expect;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expect);
    EXPECT_NEAR(hit.point.y, c.y, 1e-3);
    EXPECT_NEAR(hit.distance, 10 - c.y, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4);
  }
  // Five metres down from y = 10 ends at y = 5, well above the road's top at 0.5.
  EXPECT_FALSE(Physics2D::Raycast({0.2f, 10}, {0, -1}, 5.f, 1u << 9));  // too short
  EXPECT_FALSE(Physics2D::Raycast({0.2f, 10}, {0, 0}, 20.f));           // no direction
}

// Small boxes stand at x = 0, 0.5, 1, 1.5 and 2, each 0.2 wide, with one box on another layer just
// under the first. No frame is run, so the queries must see shapes as soon as they are made.
TEST(PhysicsWorld, OverlapCircleFillsOnlyTheBuffer) {
  HeadlessWorld w;
  for (int i = 0; i < 5; ++i) {
    std::string name = "c";
    name += std::to_string(i);
    StaticBox(w, name, {i * 0.5f, 0}, {0.2f, 0.2f}, 11);
  }
  StaticBox(w, "road", {0, -0.3f}, {0.2f, 0.2f}, 9);
  std::array<Collider2D*, 4> buf{};
  // A marker that is compared but not dereferenced. It sits one past the three slots handed to the
  // query, so a write beyond the span would replace it.
  Collider2D* sentinel = reinterpret_cast<Collider2D*>(0x1);
  buf[3] = sentinel;
  // Five boxes match but the span holds three, so the count returned is what was written, not what
  // was found.
  EXPECT_EQ(Physics2D::OverlapCircle({1, 0}, 5, 1u << 11, std::span<Collider2D*>(buf.data(), 3)), 3);
  EXPECT_EQ(buf[3], sentinel);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buf[i]->gameObject().layer, 11);
  EXPECT_EQ(Physics2D::OverlapCircleAll({1, 0}, 5, 1u << 11).size(), 5u);
  // Without a mask the road box counts as well, giving six.
  EXPECT_EQ(Physics2D::OverlapCircleAll({1, 0}, 5).size(), 6u);
  // The first box reaches from -0.1 to 0.1 and the second starts at 0.4, so a circle of 0.05 at
  // the origin meets just one.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.05f, 1u << 11).size(), 1u);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 5, 1u << 11, std::span<Collider2D*>()), 0);
  EXPECT_EQ(Physics2D::OverlapCircle({50, 50}, 1), nullptr);
  // The area ends at x = 0.6. It takes in the boxes at 0 and 0.5, stops short of the one starting
  // at 0.9, and the mask leaves out the road box it also touches.
  EXPECT_EQ(Physics2D::OverlapAreaAll({-0.2f, -0.2f}, {0.6f, 0.2f}, 1u << 11).size(), 2u);
  EXPECT_NE(Physics2D::OverlapPoint({0.5f, 0.05f}), nullptr);
}

// The ball falls right through the zone, so 120 frames give one enter and one exit for each side,
// four lines in all.
TEST(PhysicsWorld, TriggerEnterThenExitOnBothSides) {
  HeadlessWorld w;
  std::vector<std::string> log;
  GameObject& zone = StaticBox(w, "zone", {0, 0}, {4, 1});
  zone.GetComponent<Collider2D>()->isTrigger(true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  zoneLog.log = &log;
  GameObject& ball = Ball(w, "ball", {0, 2});
  ball.AddComponent<ContactLog>().log = &log;
  w.RunFrames(120);
  ASSERT_EQ(log.size(), 4u);
  // Each side hears the enter first, and both before either exit.
  std::vector<std::string> enters(log.begin(), log.begin() + 2), exits(log.begin() + 2, log.end());
  // Which of the two sides is told first is left open, so each pair is sorted before comparing.
  std::sort(enters.begin(), enters.end());
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(enters, (std::vector<std::string>{"ball tenter zone", "zone tenter ball"}));
  EXPECT_EQ(exits, (std::vector<std::string>{"ball texit zone", "zone texit ball"}));
  EXPECT_GT(zoneLog.stays, 0);
}

// On the first enter, switches off the other one of two balls.
class Deactivator : public Component {
 public:
  GameObject* balls[2] = {nullptr, nullptr};
  GameObject* kept = nullptr;
  // Once a ball is kept, later enters return at once, so exactly one ball is switched off.
  // SetActive runs inside a callback, while the rest of the step's contacts may still be waiting
  // for delivery.
  void OnTriggerEnter2D(Collider2D& other) override {
    if (kept) return;
    kept = &other.gameObject();
    (balls[0] == kept ? balls[1] : balls[0])->SetActive(false);
  }
};

// A callback may deactivate or destroy objects that later contacts in the same batch refer to, and
// those contacts must then reach nobody.
TEST(PhysicsWorld, NoCallbacksIntoDestroyedOrSwitchedOffObjects) {
  HeadlessWorld w;
  std::vector<std::string> log;
  GameObject& zone = StaticBox(w, "zone", {0, 0}, {4, 1});
  zone.GetComponent<Collider2D>()->isTrigger(true);
  // The zone carries both the Deactivator and a log, so the log shows whether the zone was still
  // told about a ball that had just been switched off.
  auto& deactivator = zone.AddComponent<Deactivator>();
  zone.AddComponent<ContactLog>().log = &log;
  GameObject& a = Ball(w, "a", {-1, 0.6f});
  GameObject& b = Ball(w, "b", {1, 0.6f});
  a.AddComponent<ContactLog>().log = &log;
  b.AddComponent<ContactLog>().log = &log;
  deactivator.balls[0] = &a;
  deactivator.balls[1] = &b;
  // Both enter in the same step; the first enter switches the other ball off before its enter is delivered.
  w.RunFrames(5);
  ASSERT_NE(deactivator.kept, nullptr);
  GameObject& kept = *deactivator.kept;
  // Either ball may be delivered first, so the names are taken from what happened rather than
  // fixed in advance.
  const std::string gone = &kept == &a ? "b" : "a";
  EXPECT_NE(std::find(log.begin(), log.end(), "zone tenter " + kept.name()), log.end());
  // A log line reads receiver, event, other. The first loop looks for the switched-off ball as
  // receiver, the second for its name at the end of a line.
  for (auto& line : log) EXPECT_EQ(line.find(gone + " "), std::string::npos) << line;
  for (auto& line : log) EXPECT_NE(line.substr(line.size() - 2), " " + gone) << line;
  log.clear();
  // Destroying a body inside the zone: the zone hears it leave, the body hears nothing.
  const std::string keptName = kept.name();
  Destroy(kept);
  w.RunFrames(3);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "zone texit " + keptName);
  // More frames show that no second exit arrives late for the destroyed body.
  w.RunFrames(30);
  EXPECT_EQ(log.size(), 1u);
}

// Resting piles touch on every step: a stay is built and sent only where a component listens.
TEST(PhysicsWorld, StaysGoOnlyToComponentsThatListenForThem) {
  // Quiet overrides no callback while Stays overrides only the stay, so the two differ in exactly
  // what the dispatcher has to detect.
  struct Quiet : Component {};
  struct Stays : Component {
    int n = 0;
    void OnCollisionStay2D(const Collision2D&) override { ++n; }
  };
  HeadlessWorld w;
  StaticBox(w, "ground", {0, -0.5f}, {40, 1});
  for (int i = 0; i < 8; ++i) {
    GameObject& ball = Ball(w, "ball", {i * 1.f - 4, 0.26f});
    // A ball allowed to sleep could stop producing stays by itself, and a count of zero would then
    // prove nothing about listeners.
    ball.GetComponent<Rigidbody2D>()->neverSleep(true);
    ball.AddComponent<Quiet>();
  }
  w.RunFrames(20);
  auto& contacts = physics::PhysicsWorld::Get().contacts();
  EXPECT_EQ(contacts.lastStays(), 0u) << "eight touching pairs, nobody listening";
  GameObject& listening = Ball(w, "listening", {10, 0.26f});
  listening.GetComponent<Rigidbody2D>()->neverSleep(true);
  auto& stays = listening.AddComponent<Stays>();
  w.RunFrames(20);
  // Nine balls now touch the ground but one component listens, so one stay is sent in a step, not
  // nine.
  EXPECT_EQ(contacts.lastStays(), 1u);
  EXPECT_GT(stays.n, 10);
}

// Pools park their pieces by deactivating them and bring them back elsewhere, thousands of times a run.
TEST(PhysicsWorld, APooledBodyComesBackAtRestWhereItIsPlacedWithItsShapesKept) {
  HeadlessWorld w;
  StaticBox(w, "ground", {0, -0.5f}, {200, 1});
  GameObject& crate = w.CreateGameObject("crate");
  crate.transform().position({0, 3});
  auto& rb = crate.AddComponent<Rigidbody2D>();
  auto& box = crate.AddComponent<BoxCollider2D>();
  box.size({1, 1});
  GameObject& lid = w.CreateGameObject("lid", &crate.transform());
  lid.transform().localPosition({0, 0.6f});
  auto& lidBox = lid.AddComponent<BoxCollider2D>();
  lidBox.size({1, 0.2f});
  // A fast throw and spin, so that any motion surviving the trip through the pool would show in
  // the checks below.
  rb.velocity({30, 5});
  rb.angularVelocity(720);
  w.RunFrames(2);
  box.fixtures()[0]->SetFriction(0.123f);  // a mark that a rebuild would lose
  crate.SetActive(false);
  // The ground's top is at y = 0 and the box is 1 high, so 0.5 puts it exactly in its resting
  // place, far from where it was parked.
  crate.transform().SetPositionAndRotation({60, 0.5f}, 0);
  w.RunFrames(3);
  crate.SetActive(true);
  EXPECT_EQ(rb.velocity(), Vec2{});
  EXPECT_EQ(rb.angularVelocity(), 0);
  w.RunFrames(30);
  EXPECT_NEAR(crate.transform().position().x, 60, 0.01f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "resting on the ground, not thrown";
  EXPECT_FLOAT_EQ(box.fixtures()[0]->GetFriction(), 0.123f) << "the same shapes, not rebuilt";
  EXPECT_TRUE(lidBox.attached());
  // A launch given while it is away is the one it comes back with.
  crate.SetActive(false);
  // This comes after the deactivation has cleared the motion, so it must survive until the crate
  // returns. One step of gravity takes a little off the 8, hence the check for more than 7.
  rb.velocity({0, 8});
  crate.SetActive(true);
  w.RunFrames(1);
  EXPECT_GT(rb.velocity().y, 7);
  // Parts switched off while it was away stay out of the world.
  crate.SetActive(false);
  box.enabled(false);
  lid.SetActive(false);
  crate.SetActive(true);
  // Checked without a frame in between: reactivating the crate must detach shapes whose collider
  // or object was switched off in the meantime, and switching them on again must attach them at
  // once.
  EXPECT_FALSE(box.attached());
  EXPECT_FALSE(lidBox.attached());
  box.enabled(true);
  lid.SetActive(true);
  EXPECT_TRUE(box.attached());
  EXPECT_TRUE(lidBox.attached());
}

TEST(PhysicsWorld, DisablingAColliderDeliversExitsToBothSides) {
  HeadlessWorld w;
  std::vector<std::string> log;
  GameObject& ground = StaticBox(w, "ground", {0, 0}, {20, 1});
  ground.AddComponent<ContactLog>().log = &log;
  GameObject& ball = Ball(w, "ball", {0, 1});
  ball.AddComponent<ContactLog>().log = &log;
  w.RunFrames(60);
  // Two enters, one per side. The ball has settled by now, so no bounce may have added lines.
  ASSERT_EQ(log.size(), 2u);
  ball.GetComponent<Collider2D>()->enabled(false);
  // No frame has run since the collider was switched off, so both exits must be delivered inside
  // that call.
  ASSERT_EQ(log.size(), 4u);
  std::vector<std::string> exits(log.begin() + 2, log.end());
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits, (std::vector<std::string>{"ball exit ground", "ground exit ball"}));
}

TEST(PhysicsWorld, CollisionCarriesPointsNormalAndImpactSpeed) {
  HeadlessWorld w;
  StaticBox(w, "ground", {0, 0}, {20, 1});
  GameObject& ball = Ball(w, "ball", {0, 3});
  // Keeps a copy of the first collision, because the reference handed to the callback belongs to
  // the caller and the checks run after the frames are over.
  struct Probe : Component {
    Collision2D seen;
    bool got = false;
    void OnCollisionEnter2D(const Collision2D& c) override {
      if (!got) seen = c;
      got = true;
    }
  };
  auto& probe = ball.AddComponent<Probe>();
  w.RunFrames(90);
  ASSERT_TRUE(probe.got);
  // Seen from the receiver, otherCollider is its own collider and collider is the one it hit.
  EXPECT_EQ(probe.seen.otherCollider, ball.GetComponent<Collider2D>());
  EXPECT_EQ(probe.seen.collider->gameObject().name(), "ground");
  ASSERT_GE(probe.seen.contactCount, 1);
  EXPECT_NEAR(probe.seen.GetContact(0).point.y, 0.5f, 0.05f);
  EXPECT_NEAR(probe.seen.GetContact(0).normal.y, 1.f, 1e-3);  // pushes the ball out, upward
  // Fell 2.25 m: about 6.6 m/s, the ground standing still.
  EXPECT_NEAR(probe.seen.relativeVelocity.y, 6.6f, 0.3f);
}

TEST(PhysicsWorld, ConcavePolygonAndBadShapesBuild) {
  HeadlessWorld w;
  GameObject& l = w.CreateGameObject("L");
  auto& poly = l.AddComponent<PolygonCollider2D>();
  // An L with its inner corner at (1, 1). It cannot be one convex piece, and the point (2, 2) lies
  // in the notch, where a hull around the whole outline would wrongly report a hit.
  poly.points({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_GE(poly.fixtures().size(), 2u);
  EXPECT_TRUE(poly.OverlapPoint({0.5f, 2.5f}));
  EXPECT_TRUE(poly.OverlapPoint({2.5f, 0.5f}));
  EXPECT_FALSE(poly.OverlapPoint({2, 2}));
  // Degenerate input makes no shape instead of a made-up one.
  poly.points({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_FALSE(poly.attached());
  GameObject& e = w.CreateGameObject("edge");
  auto& edge = e.AddComponent<EdgeCollider2D>();
  // Points almost on top of each other, and one repeated, still leave a usable segment between x =
  // 3 and x = 0. The single point further down leaves none, so nothing is attached.
  edge.points({{3, 0}, {3.001f, 0}, {3.002f, 0.001f}, {0, 0}, {0, 0}});
  ASSERT_TRUE(edge.attached());
  edge.points({{1, 1}});
  EXPECT_FALSE(edge.attached());
  w.RunFrames(2);
}

// The road's collider keeps its ends and every point the curve bends at, and
// drops the ones a straight edge passes close enough to.
TEST(EdgeCollider2D, StraightenKeepsBendsAndEndsAndDropsTheRest) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    float tolerance, maxLength;
    std::vector<Vec2> expected;
  };
  // Tolerance is the distance a dropped point may lie from the straight edge: 0.005 off passes at
  // 0.01, while 0.05 off stays. With a maximum length of 2.5 and points 1 apart, an edge spans two
  // steps, so the ends fall at 0, 2, 4 and 5.
  const Case cases[] = {
      {"too few to drop", {{0, 0}, {1, 1}}, 0.01f, 4, {{0, 0}, {1, 1}}},
      {"straight run", {{0, 0}, {0.5f, 0}, {1, 0}, {1.5f, 0}, {2, 0}}, 0.01f, 4, {{0, 0}, {2, 0}}},
      {"within tolerance", {{0, 0}, {1, 0.005f}, {2, 0}}, 0.01f, 4, {{0, 0}, {2, 0}}},
      {"a bend stays", {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}}, 0.01f, 4, {{0, 0}, {2, 0}, {4, 2}}},
      {"a bump stays", {{0, 0}, {1, 0.05f}, {2, 0}}, 0.01f, 4, {{0, 0}, {1, 0.05f}, {2, 0}}},
      {"long runs are cut",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
       0.01f,
       2.5f,
       {{0, 0}, {2, 0}, {4, 0}, {5, 0}}},
      {"right to left", {{4, 2}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}, 0.01f, 4, {{4, 2}, {2, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> got = EdgeCollider2D::Straighten(c.points, c.tolerance, c.maxLength);
    // Stops here on a wrong size, since the loop below indexes both lists by the same counter.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-6) << c.name << " point " << i;
      EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-6) << c.name << " point " << i;
    }
  }
}

}  // namespace
}  // namespace engine
