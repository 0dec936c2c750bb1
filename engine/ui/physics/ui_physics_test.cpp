#include <gtest/gtest.h>

#include "engine/ui/physics/ui_collider2d.h"
#include "engine/ui/physics/ui_physics_world.h"
#include "engine/ui/physics/ui_rigidbody2d.h"
#include "engine/ui/physics/ui_wheel_joint2d.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using test::UiWorld;

// A canvas with a UI physics world and a static floor whose top is at canvas y -300.
struct PhysicsCanvas {
  UiWorld ui;
  UiPhysicsWorld* physics = nullptr;
  RectTransform* floor = nullptr;

  PhysicsCanvas() {
    physics = &ui.root->gameObject().AddComponent<UiPhysicsWorld>();
    floor = &ui.Box("floor", {0, -350}, {1800, 100});
    floor->gameObject().AddComponent<UiBoxCollider2D>();
  }
  UiRigidbody2D& Crate(const std::string& name, Vec2 at, Vec2 size = {100, 100}) {
    RectTransform& rt = ui.Box(name, at, size);
    auto& rb = rt.gameObject().AddComponent<UiRigidbody2D>();
    rt.gameObject().AddComponent<UiBoxCollider2D>();
    return rb;
  }
  void Seconds(float s) { ui.world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST(UiPhysics, FallsAtOneMetrePerHundredUnitsAndRestsOnTheFloor) {
  PhysicsCanvas pc;
  UiRigidbody2D& crate = pc.Crate("crate", {0, 400});
  RectTransform& rt = *crate.gameObject().GetComponent<RectTransform>();
  int hits = 0;
  crate.gameObject().GetComponent<UiBoxCollider2D>()->collisionEnter.Subscribe([&](UiCollider2D&) { ++hits; });
  pc.Seconds(0.5f);
  // Free fall for half a second: g t² / 2 = 1.23 m, that is 123 units (Box2D's
  // integration lands a little lower).
  const float fallen = 400 - rt.anchoredPosition().y;
  EXPECT_GT(fallen, 115);
  EXPECT_LT(fallen, 135);
  EXPECT_EQ(hits, 0);
  pc.Seconds(3);
  EXPECT_NEAR(rt.anchoredPosition().y, -250, 2);  // resting on the floor's top
  EXPECT_EQ(hits, 1) << "one landing, and lying still begins no new contact";
}

TEST(UiPhysics, TriggerReportsWhatEntersAndLetsItThrough) {
  PhysicsCanvas pc;
  RectTransform& gate = pc.ui.Box("gate", {0, 0}, {400, 40});
  auto& trigger = gate.gameObject().AddComponent<UiBoxCollider2D>();
  trigger.isTrigger(true);
  UiRigidbody2D& crate = pc.Crate("crate", {0, 200});
  std::vector<std::string> entered;
  int collisions = 0;
  trigger.triggerEnter.Subscribe([&](UiCollider2D& c) { entered.push_back(c.gameObject().name()); });
  trigger.collisionEnter.Subscribe([&](UiCollider2D&) { ++collisions; });
  pc.Seconds(3);
  EXPECT_EQ(entered, std::vector<std::string>{"crate"});
  EXPECT_EQ(collisions, 0);
  EXPECT_NEAR(crate.transform().position().y, pc.ui.At({0, -250}).y, 2) << "fell through the trigger to the floor";
}

TEST(UiPhysics, ElementMovedByCodeCarriesItsBody) {
  PhysicsCanvas pc;
  UiRigidbody2D& crate = pc.Crate("crate", {0, -250});
  pc.Seconds(0.5f);
  auto& rt = *crate.gameObject().GetComponent<RectTransform>();
  rt.anchoredPosition({500, -250});
  pc.Seconds(0.5f);
  EXPECT_NEAR(rt.anchoredPosition().x, 500, 1);
  EXPECT_NEAR(rt.anchoredPosition().y, -250, 2);
  // Out of the simulation it stays where it is put, in the air.
  crate.simulated(false);
  rt.anchoredPosition({-300, 200});
  pc.Seconds(0.5f);
  EXPECT_NEAR(rt.anchoredPosition().y, 200, 0.01f);
  crate.simulated(true);
  pc.Seconds(2);
  EXPECT_NEAR(rt.anchoredPosition().x, -300, 1);
  EXPECT_NEAR(rt.anchoredPosition().y, -250, 2);
}

TEST(UiPhysics, WheelsHoldTheBodyOnTheirAxles) {
  struct Case {
    float frequency;
    float maxSag;  // how far below its rest place the body may settle, units
  };
  for (Case c : {Case{0, 2}, Case{4, 60}}) {
    PhysicsCanvas pc;
    UiRigidbody2D& body = pc.Crate("body", {0, 0}, {300, 60});
    body.mass(10);
    for (float x : {-120.f, 120.f}) {
      RectTransform& wheelRt = pc.ui.Box("wheel", {x, -60}, {80, 80});
      auto& wheel = wheelRt.gameObject().AddComponent<UiRigidbody2D>();
      wheelRt.gameObject().AddComponent<UiCircleCollider2D>();
      auto& joint = body.gameObject().AddComponent<UiWheelJoint2D>();
      joint.connectedBody(&wheel);
      joint.anchor({x, -60});
      joint.suspension({0.7f, c.frequency, 90});
    }
    pc.Seconds(3);
    // Wheels of radius 40 on the floor at -300: their centres at -260, the body's 60 above.
    const float bodyY = body.gameObject().GetComponent<RectTransform>()->anchoredPosition().y;
    EXPECT_LE(bodyY, -200 + 2) << c.frequency;
    EXPECT_GE(bodyY, -200 - c.maxSag) << c.frequency;
    EXPECT_LT(std::abs(body.transform().rotation() - 360 * (body.transform().rotation() > 180)), 1) << c.frequency;
  }
}

TEST(UiPhysics, DestroyingBodiesAndTheWorldLeavesNothingDangling) {
  PhysicsCanvas pc;
  UiRigidbody2D& a = pc.Crate("a", {0, 0});
  UiRigidbody2D& b = pc.Crate("b", {0, 150});
  auto& joint = a.gameObject().AddComponent<UiWheelJoint2D>();
  joint.connectedBody(&b);
  pc.Seconds(0.2f);
  ASSERT_NE(joint.b2joint(), nullptr);
  Destroy(b.gameObject());
  pc.Seconds(0.2f);
  EXPECT_EQ(joint.b2joint(), nullptr);
  // The world goes before its bodies; the sanitizers catch a body or joint freed twice.
  Destroy(*pc.physics);
  pc.Seconds(0.2f);
  Destroy(a.gameObject());
  pc.Seconds(0.2f);
}

}  // namespace
}  // namespace engine::ui
