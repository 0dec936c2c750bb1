/*
 * Spends the car's bullets on targets that enter the trigger zone and plays the effects of each
 * shot. A contact finds the car, then the target, and Fire has to take a bullet before the push is
 * delivered. The count lives on the car, so several guns drain one supply, and each gun closes
 * itself when it next finds that supply empty.
 */
#include "stage/car/gun.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"

namespace tw = engine::tween;

void Gun::Awake() {
  if (animateKickback && gunSpriteRenderer) originalGunPos = gunSpriteRenderer->transform().localPosition();
}

namespace {

CarController* StageCar() {
  LevelController* level = LevelController::I.get();
  // The level's own car comes first; the global instance serves when there is no level or it holds
  // no car.
  if (level && level->carController) return level->carController.get();
  return CarController::I.get();
}

}  // namespace

void Gun::Close() {
  if (muzzleFlash) muzzleFlash->gameObject().SetActive(false);
  if (gunTrigger) gunTrigger->enabled(false);
}

void Gun::OnTriggerEnter2D(engine::Collider2D& other) {
  CarController* car = StageCar();
  if (!car || car->bullets <= 0) {
    Close();
    return;
  }
  GunTarget* target = other.gameObject().GetComponent<GunTarget>();
  // The target is tested before Fire, so an object without a GunTarget costs no bullet.
  if (!target || !Fire()) return;
  target->ReportBulletCollision(ShotForce(target->GetMass()));
}

bool Gun::Fire() {
  CarController* car = StageCar();
  if (!car || car->bullets <= 0) {
    Close();
    return false;
  }
  --car->bullets;
  car->onShot.Invoke(car->bullets);
  AnimateMuzzleFlash();
  if (animateKickback) AnimateKickback();
  return true;
}

engine::Vec2 Gun::ShotForce(float zombieMass) const { return transform().right() * zombieMass * shotMultiplier; }

void Gun::AnimateMuzzleFlash() {
  if (!muzzleFlash) return;
  engine::render::SpriteRenderer& flash = *muzzleFlash;
  tw::Sequence& s = tw::NewSequence();
  s.SetLink(*this);
  s.Append(tw::FadeAlpha(flash, 1, 0.05f)).Append(tw::FadeAlpha(flash, 0, 0.05f));
}

void Gun::AnimateKickback() {
  if (!gunSpriteRenderer) return;
  // A shot during a recoil stops it and returns the barrel to rest first. Otherwise the new yoyo
  // would start from the displaced pose and come back to that.
  tw::Kill(*this);
  engine::Transform& barrel = gunSpriteRenderer->transform();
  barrel.localRotation(0);
  barrel.localPosition(originalGunPos);
  float roll = static_cast<float>(engine::Random::Global().Range(2, 5));
  // Two yoyo loops go out and back: 0.26 s for the roll, 0.32 s for the slide.
  tw::LocalRotate(barrel, roll, 0.13f).SetEase(tw::Ease::InCubic).SetLoops(2, tw::LoopType::Yoyo).SetTarget(*this);
  float back = originalGunPos.x - engine::Random::Global().Range(0.1f, 0.25f);
  tw::LocalMoveX(barrel, back, 0.16f).SetEase(tw::Ease::InQuart).SetLoops(2, tw::LoopType::Yoyo).SetTarget(*this);
}
