/*
 * Checks the transform tree through real game objects in a headless world: mapping between local
 * and world space, what reparenting keeps, and how sibling order changes.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/testing/headless_world.h"

namespace engine {
namespace {

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(Transform, HierarchyMapsPointsAndKeepsWorldOnReparent) {
  testing::HeadlessWorld world;
  auto& parent = world.CreateGameObject("parent");
  parent.transform().position({10, 0});
  parent.transform().localRotation(90);
  parent.transform().localScale({2, 2});
  auto& child = world.CreateGameObject("child", &parent.transform());
  child.transform().localPosition({1, 0});
  // Local (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2) and moved to (10, 2).
  ExpectNear(child.transform().position(), {10, 2});
  EXPECT_NEAR(child.transform().rotation(), 90, 1e-4f);
  ExpectNear(parent.transform().InverseTransformPoint({10, 2}), {1, 0});

  child.transform().SetParent(nullptr);  // keeps world placement
  ExpectNear(child.transform().position(), {10, 2});
  // The parent's scale of 2 is folded into the child when it leaves.
  ExpectNear(child.transform().localScale(), {2, 2});
  child.transform().SetParent(&parent.transform(), false);  // keeps local values
  ExpectNear(child.transform().localPosition(), {10, 2});

  // The parent is turned by 90, so the local angle is stored as -90 - 90 = -180, while the world
  // getter wraps -90 to 270.
  child.transform().rotation(-90);
  EXPECT_NEAR(child.transform().rotation(), 270, 1e-4f);
  EXPECT_NEAR(child.transform().localRotation(), -180, 1e-4f);
}

TEST(Transform, SiblingOrderAndCycles) {
  testing::HeadlessWorld world;
  auto& p = world.CreateGameObject("p");
  auto& a = world.CreateGameObject("a", &p.transform());
  auto& b = world.CreateGameObject("b", &p.transform());
  auto& c = world.CreateGameObject("c", &p.transform());
  // The order goes from a, b, c to c, a, b, and after the next move to c, b, a.
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(p.transform().GetChild(0), &c.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
  a.transform().SetAsLastSibling();
  EXPECT_EQ(p.transform().GetChild(2), &a.transform());
  p.transform().SetParent(&b.transform());  // would be a cycle: refused
  EXPECT_EQ(p.transform().parent(), nullptr);
  EXPECT_EQ(p.transform().Find("b"), &b.transform());
}

}  // namespace
}  // namespace engine
