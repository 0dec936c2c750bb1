#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// One point of a contact, seen from the object that receives the callback:
/// `otherCollider` is its own collider, `collider` the one it touched, and the
/// normal points from `collider` toward `otherCollider` (the way out).
struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  /// Metres; negative while the shapes overlap.
  float separation = 0;
  Vec2 relativeVelocity;
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
};

/// What OnCollisionEnter2D / Stay / Exit receive. Valid during the call only.
struct Collision2D {
  /// The collider that was touched.
  Collider2D* collider = nullptr;
  /// The receiver's own collider.
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  /// Linear velocity of the touched body minus that of the receiver's, metres per second,
  /// taken as the contact began (before the solver separated them).
  Vec2 relativeVelocity;
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  GameObject& gameObject() const;
  Transform& transform() const;
  const ContactPoint2D& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

/// The closest hit of a ray cast; false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  /// Metres from the origin.
  float distance = 0;
  /// Share of the cast's length, 0 to 1.
  float fraction = 0;

  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

enum class ForceMode2D { Force, Impulse };

/// Friction and bounciness of a collider; Box2D mixes a pair as the geometric
/// mean of the frictions and the larger bounciness.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
};

}  // namespace engine
