#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class FixedJoint2D;
class Rigidbody2D;
}  // namespace engine

class ZombieNew;

/// A hand bone: while its zombie drops onto the car, touching the car makes
/// the zombie grab it with a fixed joint that holds until Detach.
class ZombieHand : public engine::Component {
 public:
  engine::Ref<ZombieNew> controller;
  engine::Ref<engine::FixedJoint2D> joint;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// The bones of a zombie that has not died yet are triggers.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Fixes the hand to the holder; a hand already holding keeps its one joint.
  void Attach(engine::Rigidbody2D& holder);
  void Detach();
  void ReportExplosionWaveCollision(engine::Vec2 blastPosition);

 private:
  void Touched(engine::Collider2D* other);
};
