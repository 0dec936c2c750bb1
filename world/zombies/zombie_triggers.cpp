/*
 * Turns trigger overlaps into calls on ZombieNew, after checking the other object's layer.
 */
#include "world/zombies/zombie_triggers.h"

#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "world/zombies/zombie_new.h"

void ZombieTriggerAttack::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer != Layers::ZOMBIE) return;
  // Ragdoll limbs share the layer but carry no ZombieNew, so they report nothing.
  if (auto* zombie = other.gameObject().GetComponent<ZombieNew>()) zombie->ReportAttackDetected();
}

void ZombieTriggerFall::OnTriggerEnter2D(engine::Collider2D& other) {
  if (entered || other.gameObject().layer != Layers::CAR) return;
  entered = true;
  if (controller) controller->ReportFall();
}
