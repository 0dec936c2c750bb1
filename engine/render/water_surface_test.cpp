// The spring-column water surface: ripples, their spread and decay, the mesh
// and the switch that keeps a far surface from costing anything.
#include "engine/render/water_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/testing/headless_world.h"

namespace {

using engine::Vec2;
using engine::render::ParticleSystem;
using engine::render::ShapeRenderer;
using engine::render::WaterSurface2D;
using engine::testing::HeadlessWorld;

// The pointers are borrowed from the test's world, so a Pool must not be used after that world is
// gone.
struct Pool {
  engine::GameObject* object;
  WaterSurface2D* water;
  ShapeRenderer* shape;
};

Pool MakePool(HeadlessWorld& w, Vec2 at = {20, -1}) {
  engine::GameObject& o = w.CreateGameObject("water");
  o.transform().position(at);
  auto& shape = o.AddComponent<ShapeRenderer>();
  auto& water = o.AddComponent<WaterSurface2D>();
  water.width = 10;
  water.columnsPerUnit = 4;
  // The columns are made at once from the sizes set above, so a test can ripple or read them
  // before any frame has run.
  water.Rebuild();
  return {&o, &water, &shape};
}

TEST(WaterSurface2D, ARippleRunsAlongTheSurfaceAndDiesOut) {
  HeadlessWorld w;
  Pool p = MakePool(w);
  ASSERT_EQ(p.water->columnCount(), 41);
  ASSERT_TRUE(p.water->Ripple({20, -1}, 1, true, false, false, 0.5f));
  // The pool is centred on x 20, so that point is local x 0, halfway along 41 columns: number 20.
  int centre = p.water->ColumnAt({20, -1});
  EXPECT_EQ(centre, 20);
  w.RunFrames(6);
  EXPECT_LT(p.water->height(centre), 0);  // pushed down
  // Column 32 lies outside the ripple's reach of 4, so whatever moves it has travelled through its
  // neighbours. This early height is the yardstick for the later one.
  float farAway = std::abs(p.water->height(centre + 12));
  w.RunFrames(30);
  EXPECT_GT(std::abs(p.water->height(centre + 12)), farAway);  // the wave reached it
  EXPECT_GT(std::abs(p.water->height(40)), 1e-4f);
  w.RunFrames(600);
  EXPECT_LT(p.water->MaxHeight(), 1e-3f);  // and settled again
}

TEST(WaterSurface2D, RippleTable) {
  struct Case {
    const char* what;
    Vec2 point;
    float disturbance;
    bool pullDown;
    float smoothing;
    bool rippled;
    float centreSpeed, neighbourSpeed, secondSpeed;
  };
  // No frame runs in these cases, so the speeds are just what Ripple added: disturbance × 3, times
  // the weight of the column. Twice the disturbance at smoothing 0.5 gives 6, 3 and 1.5.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"a push down", {20, 0}, 1, true, 0.5f, true, -3, -1.5f, -0.75f},
      {"a lift", {20, 0}, 1, false, 0.5f, true, 3, 1.5f, 0.75f},
      {"twice as strong", {20, 0}, 2, true, 0.5f, true, -6, -3, -1.5f},
      {"no smoothing: the centre column alone", {20, 0}, 1, true, 0, true, -3, 0, 0},
      {"smoothing above 1 is held at 1", {20, 0}, 1, true, 7, true, -3, -3, -3},
      {"left of the surface", {14.9f, 0}, 1, true, 0.5f, false, 0, 0, 0},
      {"right of the surface", {25.1f, 0}, 1, true, 0.5f, false, 0, 0, 0},
      {"not a number", {nan, 0}, 1, true, 0.5f, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ripples add to the speeds already there, so each case needs a fresh pool.
    HeadlessWorld w;
    Pool p = MakePool(w);
    EXPECT_EQ(p.water->Ripple(c.point, c.disturbance, c.pullDown, false, false, c.smoothing), c.rippled);
    EXPECT_FLOAT_EQ(p.water->speed(20), c.centreSpeed);
    EXPECT_FLOAT_EQ(p.water->speed(19), c.neighbourSpeed);
    EXPECT_FLOAT_EQ(p.water->speed(21), c.neighbourSpeed);
    EXPECT_FLOAT_EQ(p.water->speed(22), c.secondSpeed);
  }
}

TEST(WaterSurface2D, ARippleAtTheEndOfTheSurfaceStaysOnIt) {
  HeadlessWorld w;
  Pool p = MakePool(w);
  // World x 25 is local x 5, the last column. With smoothing 1 the push does not weaken, so
  // columns 36 to 40 get the full -3 and column 35 none, while the right half of the ripple falls
  // off the end.
  ASSERT_TRUE(p.water->Ripple({25, 0}, 1, true, false, false, 1));
  EXPECT_FLOAT_EQ(p.water->speed(40), -3);
  EXPECT_FLOAT_EQ(p.water->speed(40 - p.water->rippleReach), -3);
  EXPECT_FLOAT_EQ(p.water->speed(40 - p.water->rippleReach - 1), 0);
}

TEST(WaterSurface2D, SimulatesOnlyWhileSwitchedOn) {
  HeadlessWorld w;
  Pool p = MakePool(w);
  p.object->SetActive(false);
  // Ripple works on an object that is switched off, but the speed it adds just waits in the column
  // until a Step runs.
  p.water->Ripple({20, 0}, 1, true, false, false, 0.5f);
  w.RunFrames(30);
  EXPECT_EQ(p.water->steps(), 0);
  EXPECT_FLOAT_EQ(p.water->height(20), 0);
  p.object->SetActive(true);
  w.RunFrames(4);
  // Asking for 3 steps from 4 frames leaves room for a frame in which no fixed step falls.
  EXPECT_GE(p.water->steps(), 3);
  EXPECT_LT(p.water->height(20), 0);
}

TEST(WaterSurface2D, TheMeshFollowsTheColumnsWithABrightEdgeOnTop) {
  HeadlessWorld w;
  Pool p = MakePool(w);
  p.water->Ripple({20, 0}, 1, true, false, false, 0.5f);
  w.RunFrames(5);
  const engine::render::Mesh& m = p.shape->mesh();
  // Each column has three vertices: top, rim and bottom, so column 20 starts at index 60. Each of
  // the 40 gaps takes two quads, that is four triangles or 12 indices.
  ASSERT_EQ(m.positions.size(), 41u * 3);
  EXPECT_EQ(m.indices.size(), 40u * 12);
  EXPECT_FLOAT_EQ(m.positions[3 * 20].y, p.water->height(20));
  // The full edge width fits here because the bed lies 3 below the surface.
  EXPECT_FLOAT_EQ(m.positions[3 * 20 + 1].y, p.water->height(20) - p.water->edgeWidth);
  EXPECT_FLOAT_EQ(m.positions[3 * 20 + 2].y, -p.water->depth);
  EXPECT_EQ(m.colors[3 * 20].r, p.water->edge.r);
  // Vertices 0 and 1 are the top and rim of the first column, so this compares the edge colour
  // with the fill.
  EXPECT_GT(m.colors[0].r + m.colors[0].g + m.colors[0].b, m.colors[1].r + m.colors[1].g + m.colors[1].b);
}

TEST(WaterSurface2D, TheWaterIsDrawnDownToItsBedAndNotOverTheBanks) {
  HeadlessWorld w;
  Pool p = MakePool(w);  // the surface at y -1, from x 15 to 25
  // a bank above the water on the left, a bed 1 deep in the middle, deeper than the box on the right
  p.water->SetBed([](float x) { return x < 16 ? 0.5f : x < 24 ? -2.f : -20.f; });
  // SetBed refreshes the mesh itself, so no frame is needed, and the untouched surface keeps every
  // top at 0.
  const engine::render::Mesh& m = p.shape->mesh();
  struct Case {
    int column;
    float top, bottom;
  };
  // Columns 3 and 4 sit at x 15.75 and 16, on either side of the bank's end; column 36 sits at x
  // 24, where the deep part begins. There the ground is 19 below the surface and is held at the
  // box's depth of 3.
  const Case cases[] = {{0, 0, 0}, {3, 0, 0}, {4, 0, -1}, {20, 0, -1}, {36, 0, -3}, {40, 0, -3}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(m.positions[3 * c.column].y, c.top) << c.column;
    EXPECT_FLOAT_EQ(m.positions[3 * c.column + 2].y, c.bottom) << c.column;
    EXPECT_GE(m.positions[3 * c.column + 1].y, c.bottom) << c.column;
  }
}

TEST(WaterSurface2D, SplashParticlesOnlyWhenAskedAndAtTheSurface) {
  HeadlessWorld w;
  Pool p = MakePool(w);
  auto& splash = w.CreateGameObject("splash").AddComponent<ParticleSystem>();
  // Nothing may be emitted on its own, or the counts below would not come from Ripple alone.
  splash.playOnAwake = false;
  p.water->splashParticles = &splash;
  // The point is 4 above the surface; only its x picks the column, here number 24.
  p.water->Ripple({21, 3}, 1, false, false, false, 0.5f);
  EXPECT_EQ(splash.particleCount(), 0);
  p.water->Ripple({21, 3}, 1, false, true, true, 0.5f);  // a sound with no source is no fault
  EXPECT_EQ(splash.particleCount(), p.water->splashCount);
  EXPECT_NEAR(splash.transform().position().x, 21, 0.2f);
  // No step has run, so the surface is still at the pool's own y.
  EXPECT_NEAR(splash.transform().position().y, -1, 0.01f);
}

}  // namespace
