#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "stage/run/stage_triggers.h"

class ZombieNew;

/// On every ragdoll bone of a current zombie: passes the bone's car contacts,
/// the clean-up collector's passage and blasts to its zombie. Switched on when
/// the ragdoll takes over.
class ZombieBone : public engine::Component, public CollectorReceiver {
 public:
  engine::Ref<ZombieNew> controller;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// A bone grinding against the car counts at every physics step it touches.
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void ReportCollectorCollision(const std::string& boneName) override;
  void ReportExplosionWaveCollision(engine::Vec2 blastPosition);
};
