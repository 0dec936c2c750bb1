/*
 * The shaker is run frame by frame in a headless world, at 60 frames to the second, and the
 * camera's roll is compared with its rest angle. ShakeRig serves the tests of the shaker itself.
 * The last test builds a whole small car instead and checks that its turbo rolls the camera only
 * while it burns.
 */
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
    // A rest roll other than zero tells a return to rest from a return to zero. It must be set
    // before the first frame, when Start records it.
    cam.transform().localRotation(3);
    camera = &cam.AddComponent<engine::render::Camera>();
    shake = &cam.AddComponent<CameraShake>();
    shake->mainCamera = camera;
    w.RunFrames(1);  // the shaker takes the rest pose at its first frame
  }
  // The signed angle from zero, so a roll just below zero reads as a small negative number and not
  // as nearly 360.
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
  // 110 frames are about 1.83 s, still inside the 2 s shake; the 20 frames after the loop carry it
  // past the end.
  for (int i = 0; i < 110; ++i) {
    r.w.RunFrames(1);
    widest = std::max(widest, std::fabs(r.roll() - 3));
    EXPECT_LE(std::fabs(r.roll() - 3), 1 + 1e-4f) << i;  // magnitude 2: ± 1 degree
  }
  // A shake that never moved the camera would pass the upper bound above, so some movement is
  // required too.
  EXPECT_GT(widest, 0.05f);
  r.w.RunFrames(20);
  EXPECT_FLOAT_EQ(r.roll(), 3);
}

TEST(CameraShake, ANewShakeCutsTheRunningOneOff) {
  ShakeRig r;
  r.shake->ShakeCamera();
  r.w.RunFrames(90);
  r.shake->ShakeCamera();  // restarts the 2 s from full strength
  // Now 3 s after the first shake began but only 1.5 s into the second. The camera still being off
  // rest shows that the time started over.
  r.w.RunFrames(90);
  EXPECT_NE(r.roll(), 3);
  r.w.RunFrames(40);
  EXPECT_FLOAT_EQ(r.roll(), 3);
}

TEST(CameraShake, TheDamperFadesTheStrengthOverTheShake) {
  CameraShake::Damper fade = CameraShake().damper;
  EXPECT_FLOAT_EQ(CameraShake::Strength(2, fade, 0, 2), 2);
  // 1.8 / 2 falls on the curve's key at 0.9, whose value is 0.33, and 2 × 0.33 = 0.66.
  EXPECT_NEAR(CameraShake::Strength(2, fade, 1.8f, 2), 0.66f, 1e-3f);
  EXPECT_NEAR(CameraShake::Strength(2, fade, 2, 2), 0, 1e-4f);
  EXPECT_FLOAT_EQ(CameraShake::Strength(2, std::nullopt, 1.9f, 2), 2);
}

TEST(CameraShake, APositionShakeReturnsTheObjectToItsRestPlace) {
  ShakeRig r;
  engine::GameObject& thing = r.w.CreateGameObject("thing");
  // Strength 1 without a damper allows half a unit either way on each axis. The 0.5 s last 30
  // frames, so the 40 frames run in all go past the end.
  r.shake->StartRoutine(r.shake->ShakePosition(&thing, {1, 2}, 0.5f, 20, 1));
  r.w.RunFrames(10);
  engine::Vec2 p = thing.transform().localPosition();
  EXPECT_LE(std::fabs(p.x - 1), 0.5f + 1e-4f);
  EXPECT_LE(std::fabs(p.y - 2), 0.5f + 1e-4f);
  r.w.RunFrames(30);
  EXPECT_EQ(thing.transform().localPosition(), engine::Vec2(1, 2));
}

}  // namespace

#include "stage/run/camera_follow.h"
#include "stage/testing/mini_car.h"

namespace stagetest {
namespace {

// While the turbo burns the car rolls the stage camera; without it the camera stands upright.
TEST(TurboRoll, TheCameraRollsWhileTheTurboBurnsAndStandsUprightWithout) {
  engine::testing::HeadlessWorld w;
  FlatRoad(w, -50, 2000);
  engine::GameObject& cam = w.CreateGameObject("camera");
  auto& camera = cam.AddComponent<engine::render::Camera>();
  auto& follow = cam.AddComponent<CameraFollow>();
  follow.gameCamera = &camera;
  auto& shake = cam.AddComponent<CameraShake>();
  shake.mainCamera = &camera;
  CarData d = MiniCarData();
  w.CreateGameObject("record").AddComponent<GameDataManager>();
  GameDataManager::I->upgradeLevels[0][0] = 1;  // turbo level 1
  MiniCar m = BuildMiniCar(w, d);
  m.level->camerafollow = &follow;
  // Init places the camera relative to the car, so the car has to be built first.
  follow.Init();
  // The check for a visible roll means something only if the turbo can burn.
  ASSERT_TRUE(m.car->isEnoughTurbo);
  m.car->GasDown();
  m.car->TurboDown();
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    w.RunFrames(1);
    float roll = std::fabs(engine::Mathf::DeltaAngle(0, cam.transform().rotation()));
    widest = std::max(widest, roll);
    EXPECT_LE(roll, 2.f + 1e-3f);  // d × 4 × (n − 0.5): at most 2 degrees either way
  }
  EXPECT_GT(widest, 0.01f);
  m.car->TurboUp();
  w.RunFrames(2);
  EXPECT_FLOAT_EQ(engine::Mathf::DeltaAngle(0, cam.transform().rotation()), 0);
}

}  // namespace
}  // namespace stagetest
