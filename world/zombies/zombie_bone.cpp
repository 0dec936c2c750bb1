/*
 * Relays what happens to a single bone to the zombie that owns it, so the zombie decides the
 * outcome; without a controller every report is dropped.
 */
#include "world/zombies/zombie_bone.h"

#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "world/zombies/zombie_new.h"

namespace {
// The collider is tested first because a collision may carry none, which counts as no car contact.
bool TouchesCar(const engine::Collision2D& c) { return c.collider && c.collider->gameObject().layer == Layers::CAR; }
}  // namespace

void ZombieBone::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (controller && TouchesCar(collision)) controller->ReportCarCollision();
}

void ZombieBone::OnCollisionStay2D(const engine::Collision2D& collision) { OnCollisionEnter2D(collision); }

void ZombieBone::ReportCollectorCollision(const std::string& boneName) {
  if (controller) controller->ReportCollectorCollision(boneName);
}

void ZombieBone::ReportExplosionWaveCollision(engine::Vec2 blastPosition) {
  if (controller) controller->ReportExplosionWaveCollision(blastPosition);
}
