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

/// What a gun shoots: the stage world's current-family zombies implement it on
/// their component; bones, hands, legacy zombies and props do not, so the gun
/// passes them by.
class GunTarget {
 public:
  virtual ~GunTarget() = default;
  /// The target's mass now (it drops as bones fall off).
  virtual float GetMass() const = 0;
  /// The shot's push; the target applies the hit and reports it to the quests itself.
  virtual void ReportBulletCollision(engine::Vec2 force) = 0;
};

/// A car's gun: shoots every GunTarget that enters its trigger zone once,
/// while the car has bullets. No aiming and no fire button.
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

  /// Spends a bullet on a shot (the car tells the stage, which counts and sounds it), the
  /// flash and the recoil. Returns false (and closes the gun for the run) when no bullet is left.
  bool Fire();
  /// The push a zombie of that mass gets: along the gun's facing.
  engine::Vec2 ShotForce(float zombieMass) const;
  void AnimateMuzzleFlash();
  void AnimateKickback();

 private:
  void Close();
};
