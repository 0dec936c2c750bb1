/*
 * Builds linked bodies from the skeleton's current pose once, and names one of them as leader for
 * callers to push.
 */
#include "world/zombies/legacy_ragdoll.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"

void LegacyRagdoll::Apply() {
  // Built parts are what marks it applied, so a second call changes nothing.
  if (applied() || !skeletonAnimation || !skeletonAnimation->valid()) return;
  // Beside the zombie, so hiding the living zombie's parts leaves the bodies alone.
  holder_ = &engine::CreateGameObject("ragdoll", &transform());
  ragdoll_ = engine::anim::BuildRagdoll(*skeletonAnimation, holder_->transform(),
                                        {.layer = colliderLayer, .massScale = massScale, .material = material});
  for (auto& part : ragdoll_.parts) part.body->angularDrag(1.5f);
  // Comes after the build to replace the scaled mass the leader got there.
  if (engine::Rigidbody2D* root = RootRigidbody()) root->mass(rootMass);
  engine::anim::SetRagdollDriving(ragdoll_, true);
}

// An empty or unmatched bone name falls back to the first part.
engine::Rigidbody2D* LegacyRagdoll::RootRigidbody() const {
  if (ragdoll_.parts.empty()) return nullptr;
  for (const auto& part : ragdoll_.parts) {
    if (!startingBoneName.empty() && part.object && part.object->name() == startingBoneName) return part.body;
  }
  return ragdoll_.parts.front().body;
}
