#include "stage/run/camera_shake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/testing/headless_world.h"

namespace {

using engine::testing::HeadlessWorld;

struct ShakeRig {
  ShakeRig() {
    engine::GameObject& cam = w.CreateGameObject("camera");
    cam.transform().localRotation(3);
    camera = &cam.AddComponent<engine::render::Camera>();
    shake = &cam.AddComponent<CameraShake>();
    shake->mainCamera = camera;
    w.RunFrames(1);  // the shaker takes the rest pose at its first frame
  }
  float roll() { return engine::Mathf::DeltaAngle(0, camera->transform().localRotation()); }
  HeadlessWorld w;
  engine::render::Camera* camera = nullptr;
  CameraShake* shake = nullptr;
};

TEST(CameraShake, TheExplosionShakeStaysWithinItsMagnitudeAndEndsAtRest) {
  ShakeRig r;
  EXPECT_EQ(CameraShake::Instance.get(), r.shake);
  EXPECT_FLOAT_EQ(r.shake->originalRot, 3);
  r.shake->ShakeCamera();
  float widest = 0;
  for (int i = 0; i < 110; ++i) {
    r.w.RunFrames(1);
    widest = std::max(widest, std::fabs(r.roll() - 3));
    EXPECT_LE(std::fabs(r.roll() - 3), 1 + 1e-4f) << i;  // magnitude 2: ± 1 degree
  }
  EXPECT_GT(widest, 0.05f);
  r.w.RunFrames(20);
  EXPECT_FLOAT_EQ(r.roll(), 3);
}

TEST(CameraShake, ANewShakeCutsTheRunningOneOff) {
  ShakeRig r;
  r.shake->ShakeCamera();
  r.w.RunFrames(90);
  r.shake->ShakeCamera();  // restarts the 2 s from full strength
  r.w.RunFrames(90);
  EXPECT_NE(r.roll(), 3);
  r.w.RunFrames(40);
  EXPECT_FLOAT_EQ(r.roll(), 3);
}

TEST(CameraShake, TheDamperFadesTheStrengthOverTheShake) {
  CameraShake::Damper fade = CameraShake().damper;
  EXPECT_FLOAT_EQ(CameraShake::Strength(2, fade, 0, 2), 2);
  EXPECT_NEAR(CameraShake::Strength(2, fade, 1.8f, 2), 0.66f, 1e-3f);
  EXPECT_NEAR(CameraShake::Strength(2, fade, 2, 2), 0, 1e-4f);
  EXPECT_FLOAT_EQ(CameraShake::Strength(2, std::nullopt, 1.9f, 2), 2);
}

TEST(CameraShake, APositionShakeReturnsTheObjectToItsRestPlace) {
  ShakeRig r;
  engine::GameObject& thing = r.w.CreateGameObject("thing");
  r.shake->StartRoutine(r.shake->ShakePosition(&thing, {1, 2}, 0.5f, 20, 1));
  r.w.RunFrames(10);
  engine::Vec2 p = thing.transform().localPosition();
  EXPECT_LE(std::fabs(p.x - 1), 0.5f + 1e-4f);
  EXPECT_LE(std::fabs(p.y - 2), 0.5f + 1e-4f);
  r.w.RunFrames(30);
  EXPECT_EQ(thing.transform().localPosition(), engine::Vec2(1, 2));
}

}  // namespace
