#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

class b2Body;

namespace engine {
class Transform;
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace engine::physics {

/// One Box2D body and the transform it moves: a Rigidbody2D's, or the static
/// body of a collider that has no Rigidbody2D above it.
struct PhysicsBody {
  b2Body* body = nullptr;
  Transform* transform = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  std::vector<Collider2D*> colliders;
  /// The pose last exchanged with the transform, to see when other code moved it.
  Vec2 seenLocalPosition;
  float seenLocalRotation = 0;
  Vec2 seenParentPosition;
  float seenParentRotation = 0;
  /// The transform's version at that exchange: unchanged, nothing can have moved it.
  uint64_t seenVersion = 0;
  /// Where a frozen axis holds the body.
  Vec2 frozenPosition;
  /// Kinematic target set by MovePosition / MoveRotation.
  bool hasMoveTarget = false, hasRotateTarget = false;
  Vec2 moveTarget;
  float rotateTarget = 0;
  int depth = 0;  // in the transform hierarchy
};

}  // namespace engine::physics
