#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

/// What the gun shoots: a component on the object of the collider that enters
/// its zone (the current zombie family).
class GunTarget {
 public:
  virtual ~GunTarget() = default;
  /// The mass the shot's push is scaled by.
  virtual float GetMass() = 0;
  virtual void ReportBulletCollision(engine::Vec2 force) = 0;
};

/// A car's gun: shoots every current-family zombie that enters its trigger
/// zone once, while the car has bullets. No aiming and no fire button.
class Gun : public engine::Component {
 public:
  /// The firing zone in front of the barrel.
  engine::Ref<engine::BoxCollider2D> gunTrigger;
  /// The barrel recoils on each shot.
  bool animateKickback = true;
  engine::Ref<engine::render::SpriteRenderer> gunSpriteRenderer;
  /// Invisible between shots.
  engine::Ref<engine::render::SpriteRenderer> muzzleFlash;
  /// Push per unit of zombie mass.
  float shotMultiplier = 10000;
  /// The barrel's local position at creation.
  engine::Vec2 originalGunPos;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// Spends a bullet on a shot: the HUD counter, the shot sound, the flash and the recoil.
  /// Returns false (and closes the gun for the run) when no bullet is left.
  bool Fire();
  /// The push a zombie of that mass gets: along the gun's facing.
  engine::Vec2 ShotForce(float zombieMass) const;
  void AnimateMuzzleFlash();
  void AnimateKickback();

 private:
  void Close();
};
