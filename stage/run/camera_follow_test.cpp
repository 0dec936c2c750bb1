/*
 * These tests drive CameraFollow in a headless world and read back the camera, the wall and the
 * altitude state. FollowRig wires up the scene and calls Init, then each test moves the car and
 * runs frames so the follower can react. The car has no physics body except in the slow motion
 * test, which adds one so that the camera has an interpolated pose to follow. Expected positions
 * build on the rig's offset of (5, 2), its orthographic size of 6 and the screen's aspect ratio.
 */
#include "stage/run/camera_follow.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "stage/car/car_controller.h"

namespace {

using engine::Vec2;
using engine::testing::HeadlessWorld;

// A camera following a bare car object (no physics: the test moves it).
struct FollowRig {
  // The order matters: the screen size comes first because the view's width depends on it, and
  // Init comes last because it places the camera and the wall from the fields set here and from
  // the car.
  explicit FollowRig(int width = 1280, int height = 720) {
    engine::render::RenderSystem::Get().UseHeadless(width, height);
    engine::GameObject& carObject = w.CreateGameObject("car");
    car = &carObject.AddComponent<CarController>();
    engine::GameObject& cam = w.CreateGameObject("camera");
    camera = &cam.AddComponent<engine::render::Camera>();
    camera->orthographicSize = 6;
    follow = &cam.AddComponent<CameraFollow>();
    follow->gameCamera = camera;
    follow->cameraOffset = {5, 2, 0};
    follow->smoothSpeed = 0.2f;
    wall = &w.CreateGameObject("wall");
    follow->leftWall = wall;
    follow->Init();
  }
  void MoveCar(Vec2 to) { car->transform().position(to); }
  float camX() { return camera->transform().position().x; }
  float camY() { return camera->transform().position().y; }

  // The pointers below refer to objects created in this world and are never deleted here, so they
  // are good only as long as the rig lives.
  HeadlessWorld w;
  CarController* car = nullptr;
  engine::render::Camera* camera = nullptr;
  CameraFollow* follow = nullptr;
  engine::GameObject* wall = nullptr;
};

TEST(CameraFollow, InitPlacesTheCameraAheadOfTheCarAndTheWallBehindTheView) {
  FollowRig r;
  EXPECT_FLOAT_EQ(r.camX(), 5);
  EXPECT_FLOAT_EQ(r.camY(), 2);
  // Orthographic size is half the view's height, so half the width is 6 × 1280 / 720 ≈ 10.67. The
  // wall then starts at 5 − 10.67 − 7 ≈ −12.67.
  float halfWidth = 6 * 1280.f / 720.f;
  EXPECT_NEAR(r.wall->transform().position().x, 5 - halfWidth - 7, 1e-3f);
  EXPECT_NEAR(r.follow->wallCameraMinDist, halfWidth + 7, 1e-3f);
  EXPECT_FLOAT_EQ(r.follow->camOriginalSize, 6);
}

TEST(CameraFollow, SquarerScreensSeeMoreOfTheStage) {
  FollowRig r(1024, 768);
  // 1024 × 768 has an aspect of 1.33 against 1.78 for the default rig, and the size grows from 6
  // to 6.78.
  EXPECT_NEAR(r.follow->camOriginalSize, 6 * 1.13f, 1e-4f);
}

TEST(CameraFollow, FollowsSmoothlyAcrossAndAtOnceUpAndDown) {
  FollowRig r;
  r.MoveCar({0, 0});
  r.w.RunFrames(1);
  // The camera's target becomes (10 + 5, 4 + 2) = (15, 6). After one frame y must have arrived,
  // while x is still somewhere between 5 and 15.
  r.MoveCar({10, 4});
  r.w.RunFrames(1);
  EXPECT_FLOAT_EQ(r.camY(), 6);  // straight to the car's height
  EXPECT_GT(r.camX(), 5);
  EXPECT_LT(r.camX(), 15);  // smoothed
  r.w.RunFrames(120);
  EXPECT_NEAR(r.camX(), 15, 0.05f);
  // The wall is dragged along 6 to 7 units behind the view's left edge.
  float halfWidth = 6 * 1280.f / 720.f;
  // Distance from the view's left edge to the wall. Init leaves it at 7, and following may only
  // let it vary between 6 and 7.
  float gap = r.camX() - halfWidth - r.wall->transform().position().x;
  EXPECT_GE(gap, 6 - 1e-3f);
  EXPECT_LE(gap, 7 + 1e-3f);
}

TEST(CameraFollow, ReversingNeverShowsWhatLiesLeftOfTheWall) {
  FollowRig r;
  // Drives right to x = 30 in half-unit steps; the pause afterwards lets the smoothed camera catch
  // up before the wall's position is taken as the limit.
  for (int i = 0; i <= 60; ++i) {
    r.MoveCar({i * 0.5f, 0});
    r.w.RunFrames(1);
  }
  r.w.RunFrames(60);
  float wallX = r.wall->transform().position().x;
  float halfWidth = 6 * 1280.f / 720.f;
  for (int i = 0; i < 240; ++i) {
    r.MoveCar({30 - i * 0.5f, i * 0.02f});
    r.w.RunFrames(1);
    // The left edge of the view may pass the wall by at most half a unit, although the car itself
    // reverses as far as x = −89.5.
    EXPECT_GE(r.camX() - halfWidth, wallX - 0.5f) << i;
  }
  // The last pass has i = 239, so the car's height is 4.78 and the camera belongs at 6.78.
  EXPECT_NEAR(r.camY(), 240 * 0.02f - 0.02f + 2, 0.05f);  // still tracks the height
}

// In slow motion the car's physics pose moves only every few frames; the camera
// follows the car as it is drawn, so the world glides instead of juddering.
TEST(CameraFollow, InSlowMotionTheCameraMovesEveryFrameAndSmoothly) {
  for (float scale : {0.15f, 0.5f}) {
    FollowRig r;
    engine::GameObject& car = r.car->gameObject();
    car.AddComponent<engine::CircleCollider2D>().radius(0.5f);
    auto& body = car.AddComponent<engine::Rigidbody2D>();
    body.gravityScale(0);
    body.interpolation(engine::RigidbodyInterpolation2D::Interpolate);
    body.velocity({12, 6});
    // Half a second at normal speed lets the horizontal smoothing settle, so the steps measured
    // below are steady ones.
    r.w.RunFrames(30);
    r.w.time().timeScale = scale;
    float lastX = r.camX(), lastY = r.camY(), lastStepX = -1;
    for (int i = 0; i < 40; ++i) {
      r.w.RunFrames(1);
      float stepX = r.camX() - lastX, stepY = r.camY() - lastY;
      // Height is followed without smoothing, so each frame must show the car's own climb: 6 ×
      // 0.15 / 60 = 0.015 units at the slower scale and 0.05 at the faster.
      EXPECT_NEAR(stepY, 6 * scale / 60, 0.002f) << "time scale " << scale << ", frame " << i;
      EXPECT_GT(stepX, 0) << "time scale " << scale << ", frame " << i;
      // The first frame has no earlier step to compare with; the starting value of −1 skips it.
      if (lastStepX > 0) {
        EXPECT_NEAR(stepX, lastStepX, 0.3f * lastStepX) << "time scale " << scale << ", frame " << i;
      }
      lastX = r.camX();
      lastY = r.camY();
      lastStepX = stepX;
    }
  }
}

TEST(CameraFollow, AltitudeZoomsOutQuicklyAndBackSlowly) {
  FollowRig r;
  r.follow->AltitudeChangedBy(3);
  r.w.RunFrames(12);  // 0.2 s
  float out = r.camera->orthographicSize - 6;
  // After 0.2 s more than 1.65 of the 3 units must already have been added.
  EXPECT_GT(out, 3 * 0.55f);
  EXPECT_GT(r.follow->cameraOffsetForZoom.x, 0);
  r.follow->ResetAltitude();
  r.w.RunFrames(12);
  float back = out - (r.camera->orthographicSize - 6);
  EXPECT_LT(back, out * 0.5f);  // zooming in is slower
  r.w.RunFrames(300);
  EXPECT_NEAR(r.camera->orthographicSize, 6, 0.01f);
}

TEST(CameraFollow, AltitudeIgnoresStepsPastItsMaximumAndNeverGoesNegative) {
  FollowRig r;
  r.follow->AltitudeChangedBy(4.5f);
  r.follow->AltitudeChangedBy(1);  // would pass 5: the last value stays
  EXPECT_FLOAT_EQ(r.follow->altitude, 4.5f);
  // Landing exactly on 5 is accepted. The low end behaves differently from the high one: 5 − 20 is
  // not discarded but held at 0.
  r.follow->AltitudeChangedBy(0.5f);
  EXPECT_FLOAT_EQ(r.follow->altitude, 5);
  r.follow->AltitudeChangedBy(-20);
  EXPECT_FLOAT_EQ(r.follow->altitude, 0);
}

TEST(CameraFollow, OrthographicBoundsSpanTheView) {
  FollowRig r;
  auto b = CameraFollow::OrthographicBounds(*r.camera);
  // Twice the half extents: about 21.33 wide and 12 high, centred on the camera.
  EXPECT_NEAR(b.size.x, 2 * 6 * 1280.f / 720.f, 1e-3f);
  EXPECT_FLOAT_EQ(b.size.y, 12);
  EXPECT_FLOAT_EQ(b.center.x, r.camX());
}

}  // namespace
