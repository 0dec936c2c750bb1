#include "art/terrain_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/shape_renderer.h"
#include "engine/testing/headless_world.h"

namespace art {
namespace {

using engine::Vec2;

float TrianglesArea(const engine::render::Mesh& m) {
  float sum = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec2 a = m.positions[static_cast<size_t>(m.indices[i])], b = m.positions[static_cast<size_t>(m.indices[i + 1])],
         c = m.positions[static_cast<size_t>(m.indices[i + 2])];
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return sum;
}

// The ground under a surface covers exactly the area down to the bottom, once,
// shaded from the top colour at the highest point to the bottom colour at the
// bottom, whether the surface makes a strip or (running back on itself) is cut
// into ears.
TEST(Terrain, TheGroundFillsDownToTheBottomShadedByHeight) {
  std::vector<Vec2> rolling;
  for (int i = 0; i <= 400; ++i) rolling.push_back({i * 0.5f, 2 + std::sin(i * 0.1f)});
  const std::vector<Vec2> overhang = {{0, 2}, {3, 3}, {2, 4}, {5, 2}};
  for (const auto& surface : {rolling, overhang}) {
    engine::testing::HeadlessWorld world;
    auto& ground = world.CreateGameObject("ground");
    TerrainStyle style;
    BuildTerrain(ground, surface, -1, style);
    auto* fill = ground.transform().Find("fill")->gameObject().GetComponent<engine::render::ShapeRenderer>();
    ASSERT_NE(fill, nullptr);
    const auto& mesh = fill->mesh();
    // The area under the surface, by the shoelace formula over surface and bottom.
    std::vector<Vec2> outline = surface;
    outline.push_back({surface.back().x, -1});
    outline.push_back({surface.front().x, -1});
    float twice = 0;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
      twice += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
    EXPECT_NEAR(TrianglesArea(mesh), std::fabs(twice) / 2, 1e-3f * std::fabs(twice)) << surface.size();
    float top = -1;
    for (Vec2 p : surface) top = std::max(top, p.y);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      float t = (mesh.positions[i].y + 1) / (top + 1);
      engine::Color want = engine::Color::Lerp(style.fillBottom, style.fillTop, t);
      EXPECT_NEAR(mesh.colors[i].r, want.r, 1e-4f) << i;
      EXPECT_NEAR(mesh.colors[i].g, want.g, 1e-4f) << i;
    }
  }
}

}  // namespace
}  // namespace art
