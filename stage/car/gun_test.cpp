/*
 * Builds a small car with one or two guns in a headless world and checks the shared bullets, the
 * flash and recoil over time, and the force of a shot. The guns are fired by calling Fire
 * directly, so no trigger contact is involved. RunFrames moves the tweens on between checks.
 */
#include "stage/car/gun.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "stage/testing/mini_car.h"

namespace stagetest {
namespace {

using engine::testing::HeadlessWorld;

Gun& AddGun(MiniCar& m, HeadlessWorld& w, float facing = 0) {
  // Gun::Awake reads gunSpriteRenderer and the barrel's position, both set after AddComponent, so
  // the scope spans the whole wiring.
  engine::BuildScope scope;
  engine::GameObject& g = w.CreateGameObject("gun", &m.object->transform());
  g.transform().localRotation(facing);
  auto& gun = g.AddComponent<Gun>();
  auto& trigger = g.AddComponent<engine::BoxCollider2D>();
  trigger.isTrigger(true);
  gun.gunTrigger = &trigger;
  engine::GameObject& barrel = w.CreateGameObject("barrel", &g.transform());
  barrel.transform().localPosition({0.4f, 0.1f});
  gun.gunSpriteRenderer = &barrel.AddComponent<engine::render::SpriteRenderer>();
  engine::GameObject& flash = w.CreateGameObject("flash", &g.transform());
  gun.muzzleFlash = &flash.AddComponent<engine::render::SpriteRenderer>();
  gun.muzzleFlash->color.a = 0;
  return gun;
}

TEST(Gun, TwoGunsShareTheCarsBulletsAndAnEmptyGunCloses) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  Gun& a = AddGun(m, w);
  Gun& b = AddGun(m, w);
  m.car->bullets = 1;
  EXPECT_TRUE(a.Fire());
  EXPECT_EQ(m.car->bullets, 0);
  EXPECT_FALSE(b.Fire());
  EXPECT_FALSE(b.gunTrigger->enabled());
  EXPECT_FALSE(b.muzzleFlash->gameObject().activeSelf());
  // Gun a took the last bullet but stays open: Fire closes a gun when it finds no bullet, not when
  // it spends the last one.
  EXPECT_TRUE(a.gunTrigger->enabled());
}

TEST(Gun, TheMuzzleFlashesAndTheBarrelRecoilsBackToRest) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  Gun& gun = AddGun(m, w);
  m.car->bullets = 5;
  engine::Transform& barrel = gun.gunSpriteRenderer->transform();
  EXPECT_EQ(gun.originalGunPos, Vec2(0.4f, 0.1f));
  gun.Fire();
  w.RunFrames(4);
  EXPECT_GT(gun.muzzleFlash->color.a, 0.1f);
  EXPECT_LT(barrel.localPosition().x, 0.4f);
  EXPECT_GT(barrel.localRotation(), 0);
  gun.Fire();  // again mid-recoil: restarts from rest
  // No frame has run since the second shot, so this sees the reset made inside AnimateKickback
  // itself.
  EXPECT_EQ(barrel.localPosition(), Vec2(0.4f, 0.1f));
  w.RunFrames(40);
  EXPECT_NEAR(barrel.localPosition().x, 0.4f, 1e-3f);
  EXPECT_NEAR(barrel.localRotation(), 0, 1e-3f);
  EXPECT_NEAR(gun.muzzleFlash->color.a, 0, 1e-3f);
  EXPECT_EQ(m.car->bullets, 3);
}

TEST(Gun, ThePushFollowsTheGunsFacingAndTheZombiesMass) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  Gun& gun = AddGun(m, w, 90);
  // With the car level, the gun's local 90 degrees is its world facing too, so the push points
  // straight up.
  m.object->transform().rotation(0);
  Vec2 f = gun.ShotForce(2.5f);
  EXPECT_NEAR(f.x, 0, 1);
  // 2.5 mass times the default multiplier of 10000 gives 25000.
  EXPECT_NEAR(f.y, 25000, 1);
  EXPECT_NEAR(gun.ShotForce(1).magnitude(), 10000, 1);  // lighter (boneless) zombies are pushed less
}

}  // namespace
}  // namespace stagetest
