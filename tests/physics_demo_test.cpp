// The "physicsdemo" scene run headless: the car lands, drives on the road and the outlines draw.
#include <gtest/gtest.h>

#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/scene_registry.h"

namespace {

TEST(PhysicsDemo, CarLandsAndDrivesWithOutlines) {
  engine::testing::HeadlessWorld world;
  engine::Physics2D::debugDraw(true);
  auto& rs = engine::render::RenderSystem::Get();
  rs.UseHeadless(640, 360);
  scenes::RegisterAll(world.scenes());
  world.LoadScene("physicsdemo");
  engine::GameObject* car = world.scene().Find("car");
  ASSERT_NE(car, nullptr);
  float startX = car->transform().position().x;
  world.RunFrames(180);
  engine::Vec2 p = car->transform().position();
  EXPECT_GT(p.x, startX + 3);  // drove forward
  EXPECT_GT(p.y, -4);          // still on the road
  // The outlines draw in a bright green over the car body.
  rs.DrawFrame();
  auto& r = rs.renderer();
  int green = 0;
  for (int y = 0; y < r.height(); y += 2) {
    for (int x = 0; x < r.width(); x += 2) {
      auto px = r.ReadPixel(x, y);
      if (px.g > 220 && px.r < 140 && px.b < 150) ++green;
    }
  }
  EXPECT_GT(green, 20);
}

}  // namespace
