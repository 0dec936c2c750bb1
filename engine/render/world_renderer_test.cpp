/*
 * Builds small scenes in a headless world and checks what cameras see, what is painted in front,
 * and which bounds renderers report. Plain frames update visibility and poses but paint nothing,
 * so tests that read pixels first call DrawFrame or request a screenshot. Each test gets its own
 * world and camera, with a background colour that no drawn object uses, so a miss shows as an
 * exact mismatch. The bounds tests read WorldBounds directly and need no picture.
 */
#include "engine/render/world_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/interpolated_pose.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/headless_world.h"

namespace engine::render {
namespace {

// A 4×4 white picture at 4 pixels per unit: one world unit square, tinted by the renderer.
SpritePtr WhiteSquare() {
  static SpritePtr s = Sprite::Create(Texture::Create(4, 4, std::vector<uint8_t>(64, 255)), "white", 4);
  return s;
}

struct VisibilityProbe : Component {
  std::vector<std::string> events;
  void OnBecameVisible() override { events.push_back("visible"); }
  void OnBecameInvisible() override { events.push_back("invisible"); }
};

struct WorldFixture : ::testing::Test {
  testing::HeadlessWorld world;
  Camera* cam = nullptr;
  void SetUp() override {
    RenderSystem::Get().UseHeadless(160, 90);
    auto& go = world.CreateGameObject("cam");
    cam = &go.AddComponent<Camera>();
    cam->backgroundColor = Color::FromRGB(0x102030);
  }
  // The renderer is added here, so squares made later also count as enabled later, which settles
  // ties in the sorting test.
  SpriteRenderer& Square(const std::string& name, Vec2 at, Color color) {
    auto& go = world.CreateGameObject(name);
    go.transform().position(at);
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = WhiteSquare();
    sr.color = color;
    return sr;
  }
  // Output pixel at a world point (output 160×90 over 10 units high: 9 px per unit).
  Pixel At(Vec2 world) {
    // The cast drops the fraction: with the camera at the origin, (0, 0) falls on pixel (80, 45)
    // and (3, 3) lies 27 pixels right of it and 27 up. The pixel comes from the last drawn frame,
    // so draw before calling.
    Vec2 p = cam->worldToOutputPixels().Point(world);
    return RenderSystem::Get().renderer().ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(WorldFixture, VisibilityFollowsTheCameraEveryFrameWithoutDrawing) {
  auto& sr = Square("zombie", {20, 0}, Color::white());
  auto& probe = sr.gameObject().AddComponent<VisibilityProbe>();
  world.RunFrames(2);
  EXPECT_TRUE(probe.events.empty());   // never seen: no callback
  cam->transform().position({15, 0});  // view reaches x = 15 + 8.9
  world.RunFrames(1);
  EXPECT_EQ(probe.events, std::vector<std::string>{"visible"});
  EXPECT_TRUE(sr.isVisible());
  world.RunFrames(3);
  EXPECT_EQ(probe.events.size(), 1u);
  cam->transform().position({0, 0});
  world.RunFrames(1);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"visible", "invisible"}));
  // Switching the renderer off while seen makes it unseen at once.
  cam->transform().position({20, 0});
  world.RunFrames(1);
  sr.enabled(false);
  // No frame runs between switching off and this check, so the callback must come from disabling
  // itself. The four events are visible, invisible, visible, invisible.
  EXPECT_EQ(probe.events.back(), "invisible");
  EXPECT_EQ(probe.events.size(), 4u);
  // Layers the camera does not draw are not seen.
  sr.gameObject().layer = 5;
  // Clears bit 5 and leaves the other layers drawn, so the square is in view but masked, and
  // enabling it adds no fifth event.
  cam->cullingMask = ~(1u << 5);
  sr.enabled(true);
  world.RunFrames(2);
  EXPECT_EQ(probe.events.size(), 4u);
  EXPECT_EQ(RenderSystem::Get().framesDrawn(), 0);
}

TEST_F(WorldFixture, SortingLayerThenOrderThenEnableOrder) {
  SortingLayers::Define({"Back", "Default", "Front"});
  auto& blue = Square("blue", {0, 0}, {0, 0, 1, 1});
  blue.sortingOrder = 10;
  auto& green = Square("green", {0, 0}, {0, 1, 0, 1});
  green.sortingOrder = 5;
  auto& red = Square("red", {0, 0}, {1, 0, 0, 1});
  red.sortingLayerName("Front");
  auto& grey = Square("grey", {0, 0}, {0.5f, 0.5f, 0.5f, 1});
  grey.sortingLayerName("Back");
  // The highest order of the four, yet behind the rest: the layer is compared before the order.
  grey.sortingOrder = 100;
  EXPECT_EQ(red.sortingLayer, 1);
  EXPECT_EQ(grey.sortingLayerName(), "Back");
  world.RunFrames(1);
  auto& rs = RenderSystem::Get();
  rs.DrawFrame();
  EXPECT_EQ(At({0, 0}), (Pixel{255, 0, 0, 255}));
  red.enabled(false);
  rs.DrawFrame();
  EXPECT_EQ(At({0, 0}), (Pixel{0, 0, 255, 255}));
  blue.sortingOrder = 5;  // a tie with green: the one enabled later is in front
  rs.DrawFrame();
  EXPECT_EQ(At({0, 0}), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(At({3, 3}), (Pixel{0x10, 0x20, 0x30, 255}));  // background
}

TEST_F(WorldFixture, ScreenshotOfASmallSceneShowsEachThingWhereItIs) {
  cam->transform().position({2, 1});
  Square("left", {-3, 1}, {1, 0, 0, 1});
  auto& right = Square("right", {6, 2}, {0, 0, 1, 1});
  // At double size it covers x 5 to 7 and y 1 to 3. The sample at (6.8, 2.8) lies outside the
  // unscaled square, which would end at 6.5 and 2.5.
  right.transform().localScale({2, 2});
  right.flipX = true;
  auto& ground = world.CreateGameObject("ground").AddComponent<ShapeRenderer>();
  const Vec2 hill[] = {{-8, -4}, {12, -4}, {12, -2}, {2, -1}, {-8, -3}};
  ground.AddPolygon(hill, Color::FromRGB(0x3c8a2e));
  auto& line = world.CreateGameObject("line").AddComponent<LineRenderer>();
  const Vec2 pts[] = {{0, 3}, {4, 3}, {4, 5}};
  line.SetPositions(pts);
  line.startWidth = line.endWidth = 0.4f;
  line.startColor = line.endColor = Color{1, 1, 0, 1};
  world.RunFrames(1);
  auto path = world.dataDir() / "scene.png";
  RenderSystem::Get().RequestScreenshot(path.string());
  world.RunFrames(1);
  ASSERT_TRUE(std::filesystem::exists(path));
  // HILLHORDE_KEEP_SHOTS=DIR keeps the picture for a person to look at.
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
    // The world removes its data folder when the test ends, so the picture is copied out. One from
    // an earlier run is replaced; a folder that does not exist makes the copy throw.
    std::filesystem::copy_file(path, std::filesystem::path(keep) / "world_scene.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The camera at (2, 1) shows y from -4 to 6. The hill's edge falls from (2, -1) to (12, -2), so
  // at x = 8 it is at -1.6 and the sample at -1 is sky, about 5 pixels clear of it.
  struct Case {
    const char* what;
    Vec2 world;
    Pixel want;
  } cases[] = {
      {"red square", {-3, 1}, {255, 0, 0, 255}},    {"blue square, scaled", {6.8f, 2.8f}, {0, 0, 255, 255}},
      {"ground", {2, -3}, {0x3c, 0x8a, 0x2e, 255}}, {"above the hill", {8, -1}, {0x10, 0x20, 0x30, 255}},
      {"line", {2, 3}, {255, 255, 0, 255}},         {"line corner", {4, 4.5f}, {255, 255, 0, 255}},
      {"sky", {0, 6}, {0x10, 0x20, 0x30, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.world), c.want) << c.what;
}

TEST_F(WorldFixture, ALevelTexturedLineShowsItsPictureAcrossItsLength) {
  // A strip picture a few texels wide in a wider texture, as in an atlas: stretched
  // along a long level line, each piece of the strip spans well under one texel.
  std::vector<uint8_t> texels(64 * 4 * 4, 0);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Four bytes per texel in rows of 64. Only the first four columns become opaque green; the
      // rest stay transparent, so sampling past the strip would show the background.
      uint8_t* p = &texels[static_cast<size_t>((row * 64 + col) * 4)];
      p[1] = 200;
      p[3] = 255;
    }
  }
  auto atlas = Texture::Create(64, 4, texels, TextureFilter::Nearest);
  auto& line = world.CreateGameObject("edge").AddComponent<LineRenderer>();
  line.sprite = Sprite::Create(atlas, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 4, "strip");
  std::vector<Vec2> level;
  // Steps of 0.5 are exact in float, so x = 10 is included: 41 points, 40 pieces. Four texels over
  // 40 pieces is a tenth of a texel each.
  for (float x = -10; x <= 10; x += 0.5f) level.push_back({x, 0});
  line.SetPositions(level);
  line.startWidth = line.endWidth = 1;
  RenderSystem::Get().DrawFrame();
  for (float x : {-6.f, -1.f, 3.f, 7.f}) EXPECT_EQ(At({x, 0}), (Pixel{0, 200, 0, 255})) << x;
}

TEST_F(WorldFixture, TiledSpriteRepeatsAndCutsTheLastTile) {
  // Two texels, red then blue, at 2 per unit: one unit per tile.
  auto tex = Texture::Create(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, TextureFilter::Nearest);
  auto& go = world.CreateGameObject("beam");
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.sprite = Sprite::Create(tex, "beam", 2, {0, 0});
  sr.drawMode = SpriteDrawMode::Tiled;
  // Two whole tiles and half of a third. The cut tile shows only its red half: a tile squeezed to
  // fit would turn blue at 2.25, before the sample at 2.35.
  sr.size = {2.5f, 1};
  world.RunFrames(1);
  RenderSystem::Get().DrawFrame();
  const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, sky{0x10, 0x20, 0x30, 255};
  struct Case {
    float x;
    Pixel want;
  } cases[] = {{0.2f, red}, {0.8f, blue}, {1.2f, red}, {1.8f, blue}, {2.2f, red}, {2.35f, red}, {2.7f, sky}};
  for (auto& c : cases) EXPECT_EQ(At({c.x, 0.5f}), c.want) << c.x;
}

struct CrossOverlay : WorldOverlay {
  std::vector<const Camera*> seen;
  // Runs once for each camera in a drawn frame. The ends come from world y = 0 through that
  // camera's mapping, while the width of 3 is in pixels.
  void DrawWorldOverlay(Renderer& r, const Camera& c, const Affine2& toPixels) override {
    seen.push_back(&c);
    r.DrawLine(toPixels.Point({-20, 0}), toPixels.Point({20, 0}), 3, Color{1, 0, 1, 1});
  }
};

TEST_F(WorldFixture, WorldOverlaysDrawOverEachCameraInsideItsRect) {
  cam->rect = {0, 0, 0.5f, 1};
  auto& right = world.CreateGameObject("right cam").AddComponent<Camera>();
  right.rect = {0.5f, 0, 0.5f, 1};
  right.depth = 1;
  right.transform().position({0, 2});  // the world's y = 0 sits lower in this one
  Square("under", {0, 0}, {0, 1, 0, 1});
  CrossOverlay overlay;
  auto& rs = RenderSystem::Get();
  rs.AddWorldOverlay(overlay);
  world.RunFrames(1);
  rs.DrawFrame();
  EXPECT_EQ(overlay.seen, (std::vector<const Camera*>{cam, &right}));
  auto& r = rs.renderer();
  // Each half is 80 pixels wide, so the views centre on x = 40 and x = 120. World y = 0 is at row
  // 45 on the left and at 45 + 2 × 9 = 63 on the right.
  EXPECT_EQ(r.ReadPixel(40, 45), (Pixel{255, 0, 255, 255}));   // over the square, left camera
  EXPECT_EQ(r.ReadPixel(120, 63), (Pixel{255, 0, 255, 255}));  // right camera, 2 units lower
  EXPECT_NE(r.ReadPixel(120, 45), (Pixel{255, 0, 255, 255}));  // the left camera's line stops at its edge
  // The system calls this very object, so it has to be taken out before the local goes away.
  rs.RemoveWorldOverlay(overlay);
  overlay.seen.clear();
  rs.DrawFrame();
  EXPECT_TRUE(overlay.seen.empty());
}

TEST_F(WorldFixture, InterpolatedPoseDrawsBetweenStepsWithoutMovingTheTransform) {
  auto& sr = Square("car", {0, 0}, {1, 0, 0, 1});
  auto& pose = sr.gameObject().AddComponent<InterpolatedPose>();
  pose.previousPosition = {-2, 0};
  pose.hasPrevious = true;
  world.RunFrames(1);
  // Frame time equals the last step's time: alpha 0, drawn at the previous pose.
  Rect b;
  ASSERT_TRUE(sr.WorldBounds(b));
  EXPECT_NEAR(b.center().x, -2, 1e-4f);
  EXPECT_EQ(sr.transform().position(), (Vec2{0, 0}));
  // The switch takes effect at once: no frame runs before the bounds are read again.
  pose.interpolate = false;
  ASSERT_TRUE(sr.WorldBounds(b));
  EXPECT_NEAR(b.center().x, 0, 1e-4f);
}

// Shapes and lines keep their bounds between frames; whatever changes where
// their points lie in the world must show in the next bounds.
TEST_F(WorldFixture, KeptBoundsFollowEveryChangeToTheTransformAParentOrThePoints) {
  auto& parent = world.CreateGameObject("road");
  auto& shapeObject = world.CreateGameObject("fill", &parent.transform());
  auto& shape = shapeObject.AddComponent<ShapeRenderer>();
  const Vec2 hill[] = {{0, 0}, {4, 0}, {4, 1}, {2, 3}, {0, 1}};
  shape.AddPolygon(hill, Color::white());
  auto& lineObject = world.CreateGameObject("edge", &parent.transform());
  auto& line = lineObject.AddComponent<LineRenderer>();
  line.useWorldSpace = false;
  const Vec2 edge[] = {{0, 1}, {2, 3}, {4, 1}};
  line.SetPositions(edge);
  auto& elsewhere = world.CreateGameObject("elsewhere");
  elsewhere.transform().position({50, 7});
  // The box worked out afresh from every point, as the renderers did before keeping it.
  auto fresh = [](const WorldRenderer& r, const std::vector<Vec2>& points, float pad) {
    // Every point goes through the current matrix. The pad is 0 for the shape and 0.1 for the
    // line, whose width reaches past its points.
    Affine2 m = r.drawMatrix();
    Vec2 p = m.Point(points[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (Vec2 q : points) {
      p = m.Point(q);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect{x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
  };
  auto expectFresh = [&](const char* what) {
    Rect got;
    // ASSERT leaves only this lambda, so after a failure the remaining changes are still tried.
    ASSERT_TRUE(shape.WorldBounds(got)) << what;
    EXPECT_EQ(got, fresh(shape, shape.mesh().positions, 0)) << what;
    ASSERT_TRUE(line.WorldBounds(got)) << what;
    EXPECT_EQ(got, fresh(line, line.positions(), 0.1f)) << what;
  };
  // The changes pile up, so their order matters. The parent stays turned from the third entry on,
  // so the later point changes meet renderers that keep a world box. The last entry turns it back
  // and leaves the line under a negative y scale, where top and bottom swap.
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"as built", [] {}},
      {"the parent moved",
       [&] {
         parent.transform().position({3, -2});
       }},
      {"the parent turned", [&] { parent.transform().rotation(30); }},
      {"the parent scaled",
       [&] {
         parent.transform().localScale({2, -0.5f});
       }},
      {"the shape moved on its own",
       [&] {
         shapeObject.transform().localPosition({1, 1});
       }},
      {"a polygon added",
       [&] {
         shape.AddPolygon(std::vector<Vec2>{{9, 9}, {10, 9}, {10, 10}}, Color::white());
       }},
      {"the mesh replaced",
       [&] {
         shape.SetMesh(Mesh{{{0, 0}, {1, 0}, {0, -6}}, {}, {}, {0, 1, 2}});
       }},
      {"a line point moved",
       [&] {
         line.SetPosition(1, {2, 8});
       }},
      {"points added to the line", [&] { line.positionCount(5); }},
      {"reparented elsewhere", [&] { shapeObject.transform().SetParent(&elsewhere.transform(), false); }},
      {"the parent unturned", [&] { parent.transform().rotation(0); }},
  };
  for (const Change& c : changes) {
    c.make();
    world.RunFrames(1);
    expectFresh(c.what);
  }
  line.useWorldSpace = true;
  Rect got;
  ASSERT_TRUE(line.WorldBounds(got));
  // The line's points now span x 0 to 4 and y 1 to 8, the middle one having been moved to (2, 8).
  // With 0.1 on each side that gives 4.2 by 7.2 from (-0.1, 0.9).
  EXPECT_EQ(got, (Rect{-0.1f, 0.9f, 4.2f, 7.2f})) << "world points: the transform no longer counts";
  shape.Clear();
  EXPECT_FALSE(shape.WorldBounds(got)) << "nothing left to draw";
}

// The pose a renderer follows is found once, and again when a pose appears
// above it, goes away, or the renderer moves under another body.
TEST_F(WorldFixture, ARendererFindsItsPoseAgainOnlyWhenTheHierarchyOrThePosesChange) {
  auto& body = world.CreateGameObject("body");
  auto& other = world.CreateGameObject("other body");
  auto& wheel = world.CreateGameObject("wheel", &body.transform());
  auto& sr = wheel.AddComponent<SpriteRenderer>();
  sr.sprite = WhiteSquare();
  auto& otherPose = other.AddComponent<InterpolatedPose>();
  // This body has its pose from the start, so a search that strayed beyond the wheel's own parents
  // would give -5 instead of 0.
  otherPose.previousPosition = {-5, 0};
  otherPose.hasPrevious = true;
  world.RunFrames(1);
  auto centreX = [&] {
    Rect b;
    EXPECT_TRUE(sr.WorldBounds(b));
    return b.center().x;
  };
  EXPECT_NEAR(centreX(), 0, 1e-4f) << "no pose above the wheel";
  auto& pose = body.AddComponent<InterpolatedPose>();
  pose.previousPosition = {-2, 0};
  pose.hasPrevious = true;
  world.RunFrames(1);
  EXPECT_NEAR(centreX(), -2, 1e-4f) << "the body's pose, added later";
  wheel.transform().SetParent(&other.transform(), false);
  world.RunFrames(1);
  EXPECT_NEAR(centreX(), -5, 1e-4f) << "under the other body";
  engine::Destroy(other);
  // The wheel leaves the destroyed body before a frame runs. That frame finds the first body's
  // pose again, so destroying the pose next tests that a kept one is dropped.
  wheel.transform().SetParent(&body.transform(), false);
  world.RunFrames(1);
  engine::Destroy(pose);
  world.RunFrames(1);
  EXPECT_NEAR(centreX(), 0, 1e-4f) << "the pose gone";
}

}  // namespace
}  // namespace engine::render
