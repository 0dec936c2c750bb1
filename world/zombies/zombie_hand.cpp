/*
 * Lets a hand bone grab the car: Touched reports the contact to the zombie, which calls back
 * Attach with the car's body, and Detach drops the joint.
 */
#include "world/zombies/zombie_hand.h"

#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "world/zombies/zombie_new.h"

void ZombieHand::Touched(engine::Collider2D* other) {
  // ReportHolderCollision clears attacking, so a second hand that touches the car afterwards
  // reports nothing.
  if (controller && controller->attacking && other && other->gameObject().layer == Layers::CAR)
    controller->ReportHolderCollision(*this);
}

void ZombieHand::OnCollisionEnter2D(const engine::Collision2D& collision) { Touched(collision.collider); }
void ZombieHand::OnTriggerEnter2D(engine::Collider2D& other) { Touched(&other); }

void ZombieHand::Attach(engine::Rigidbody2D& holder) {
  if (joint) return;
  auto& j = gameObject().AddComponent<engine::FixedJoint2D>();
  j.connectedBody(&holder);
  joint = &j;
}

void ZombieHand::Detach() {
  if (!joint) return;
  engine::Destroy(*joint);
  // Cleared so that a later Attach can make a new joint.
  joint = nullptr;
}

void ZombieHand::ReportExplosionWaveCollision(engine::Vec2 blastPosition) {
  if (controller) controller->ReportExplosionWaveCollision(blastPosition);
}
