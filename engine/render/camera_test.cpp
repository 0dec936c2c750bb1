/*
 * Checks the camera's mappings on a headless 1280x720 output, with a camera of the default size 5
 * placed at (10, 5). Points go to the screen and back, and also through the transform that drawing
 * uses, so the separately written formulas are held to the same answers. The other tests cover a
 * replaced projection and the lookup of the main camera.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"

namespace engine::render {
namespace {

constexpr float kTol = 1e-3f;

struct CameraFixture : ::testing::Test {
  testing::HeadlessWorld world;
  Camera* cam = nullptr;
  // The world is a member, so it exists before this runs, and each test gets a fresh one. The
  // output size is fixed first because the pixel results below depend on it.
  void SetUp() override {
    RenderSystem::Get().UseHeadless(1280, 720);
    auto& go = world.CreateGameObject("cam");
    go.tag = "MainCamera";
    go.transform().position({10, 5});
    cam = &go.AddComponent<Camera>();
  }
};

TEST_F(CameraFixture, WorldToScreenAndBackThroughPositionRollAndViewport) {
  // 720 px over 10 units: 72 px per unit; the screen's origin is bottom left.
  struct Case {
    const char* what;
    float roll;
    Rect viewport;
    Vec2 world;
    Vec2 screen;
  } cases[] = {
      {"centre", 0, {0, 0, 1, 1}, {10, 5}, {640, 360}},
      {"top right corner", 0, {0, 0, 1, 1}, {10 + 640 / 72.f, 10}, {1280, 720}},
      {"below left", 0, {0, 0, 1, 1}, {9, 4}, {568, 288}},
      {"rolled: world up is screen right", 90, {0, 0, 1, 1}, {10, 6}, {712, 360}},
      {"right half viewport", 0, {0.5f, 0, 0.5f, 1}, {10, 5}, {960, 360}},
      {"right half viewport, one up", 0, {0.5f, 0, 0.5f, 1}, {10, 6}, {960, 432}},
  };
  // One unit left and down from the centre is 640 - 72 = 568 and 360 - 72 = 288. The right half
  // viewport has its centre at 640 + 320 = 960 and keeps 72 pixels per unit, because its height
  // hasn't changed.
  for (const Case& c : cases) {
    cam->transform().rotation(c.roll);
    cam->rect = c.viewport;
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, kTol) << c.what;
    EXPECT_NEAR(s.y, c.screen.y, kTol) << c.what;
    EXPECT_NEAR(s.z, 10, kTol) << c.what;
    // The 10 is the distance from the camera at z = -10 to the world plane.
    Vec3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
    EXPECT_NEAR(w.x, c.world.x, kTol) << c.what;
    EXPECT_NEAR(w.y, c.world.y, kTol) << c.what;
    // Drawing uses output pixels from the top: the same point, flipped.
    Vec2 px = cam->worldToOutputPixels().Point(c.world);
    EXPECT_NEAR(px.x, c.screen.x, kTol) << c.what;
    EXPECT_NEAR(px.y, 720 - c.screen.y, kTol) << c.what;
  }
}

TEST_F(CameraFixture, ProjectionFollowsSizeAndAspectAndTakesALensShift) {
  Matrix4x4 p = cam->projectionMatrix();
  EXPECT_NEAR(p(0, 0), 1 / (5 * 16 / 9.f), 1e-6f);
  EXPECT_NEAR(p(1, 1), 1 / 5.f, 1e-6f);
  EXPECT_FLOAT_EQ(cam->aspect(), 16 / 9.f);
  // A lens shift in the third column moves the picture by shift × view depth (−10).
  p(0, 2) = 0.1f;
  cam->projectionMatrix(p);
  // The shift of 0.1 times the depth of -10 is -1, which moves the centre to the left edge, pixel
  // 0.
  EXPECT_NEAR(cam->WorldToScreenPoint({10, 5}).x, 0, kTol);
  // The inverse has to take the same shift out again.
  EXPECT_NEAR(cam->ScreenToWorldPoint({0, 360, 10}).x, 10, kTol);
  cam->ResetProjectionMatrix();
  EXPECT_NEAR(cam->WorldToScreenPoint({10, 5}).x, 640, kTol);
  cam->orthographicSize = 10;
  // Half the view is now 10 units high, so y = 15 is exactly the top edge.
  EXPECT_NEAR(cam->WorldToViewportPoint({10, 15}).y, 1, kTol);
  Rect view = cam->viewBounds();
  EXPECT_NEAR(view.width, 2 * 10 * 16 / 9.f, kTol);
  EXPECT_NEAR(view.center().x, 10, kTol);
}

TEST_F(CameraFixture, MainIsTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), cam);
  auto& other = world.CreateGameObject("other").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  cam->enabled(false);
  // The other camera is enabled but lacks the tag, and main doesn't fall back to it.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&other});
}

}  // namespace
}  // namespace engine::render
