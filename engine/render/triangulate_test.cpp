/*
 * Checks Triangulate on outlines whose area is known by hand and on input that has no proper
 * triangles. The triangles are judged by total area and winding rather than by exact indices, so a
 * different but equally valid choice of ears still passes.
 */
#include "engine/render/triangulate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

float TrianglesArea(std::span<const Vec2> pts, const std::vector<int>& tris) {
  float a = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec2 t[3] = {pts[size_t(tris[i])], pts[size_t(tris[i + 1])], pts[size_t(tris[i + 2])]};
    // Areas are added without their sign, so overlapping triangles push the sum above the
    // outline's area instead of cancelling out.
    a += std::fabs(SignedArea2(t)) / 2;
  }
  return a;
}

TEST(Triangulate, CoversSimplePolygonsExactly) {
  struct Case {
    const char* what;
    std::vector<Vec2> outline;
    float area;
  } cases[] = {
      {"square ccw", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
      {"square cw", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
      {"concave L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
      {"terrain with straight runs", {{0, -5}, {10, -5}, {10, 0}, {8, 1}, {6, 1}, {4, 1}, {2, -1}, {0, 0}}, 54},
      {"repeated point", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
      {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 11},
  };
  for (const Case& c : cases) {
    // The comb, for example, is a 5×3 box less two 1×2 gaps: 15 - 4 = 11.
    auto tris = Triangulate(c.outline);
    EXPECT_EQ(tris.size() % 3, 0u) << c.what;
    EXPECT_NEAR(TrianglesArea(c.outline, tris), c.area, 1e-3f) << c.what;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      const Vec2 t[3] = {c.outline[size_t(tris[i])], c.outline[size_t(tris[i + 1])], c.outline[size_t(tris[i + 2])]};
      EXPECT_GT(SignedArea2(t), 0) << c.what << ": triangles come out counter-clockwise";
    }
  }
}

TEST(Triangulate, DegenerateInputGivesNoTrianglesAndEnds) {
  EXPECT_TRUE(Triangulate(std::vector<Vec2>{}).empty());
  EXPECT_TRUE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
  // Three points skip the clipping loop, so this one tests the check on the last triangle: its
  // cross product is 1·2 - 1·2 = 0.
  EXPECT_TRUE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
  // A bow tie crosses itself: whatever comes out, it ends and stays in range.
  std::vector<Vec2> bow{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  for (int i : Triangulate(bow)) EXPECT_LT(i, 4);
}

}  // namespace
}  // namespace engine::render
