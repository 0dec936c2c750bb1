#pragma once

#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/physics/collision2d.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace engine::anim {

class SkeletonAnimation;
class SkeletonBone;

struct RagdollDef {
  /// Physics layer of every bone object.
  int layer = 0;
  /// Colliders of one ragdoll never touch each other; 0 takes a fresh group.
  int collisionGroup = 0;
  /// Multiplies every bone's mass.
  float massScale = 1;
  PhysicsMaterial2D material{0.6f, 0.05f};
};

/// One physical bone: an object under the ragdoll's parent with a body, a box,
/// a limited hinge to its nearest physical ancestor (none for the root part)
/// and the bone link.
struct RagdollPart {
  int bone = -1;
  GameObject* object = nullptr;
  Rigidbody2D* body = nullptr;
  BoxCollider2D* box = nullptr;
  HingeJoint2D* hinge = nullptr;
  SkeletonBone* link = nullptr;
  const PhysicsHints* hints = nullptr;
};

struct Ragdoll {
  /// In bone order; the first is the root part (the topmost physical bone).
  std::vector<RagdollPart> parts;
};

/// Builds bodies and hinges for every bone with physics hints, placed at the
/// skeleton's current pose. Bodies start kinematic and follow the animation.
Ragdoll BuildRagdoll(SkeletonAnimation& animation, Transform& parent, const RagdollDef& def);
/// A group number no ragdoll uses yet.
int NewCollisionGroup();
/// Driving: bodies dynamic and placing their bones. Otherwise kinematic followers.
void SetRagdollDriving(const Ragdoll& ragdoll, bool driving);

}  // namespace engine::anim
