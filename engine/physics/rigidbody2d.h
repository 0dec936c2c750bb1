#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_body.h"

class b2Body;

namespace engine::render {
class InterpolatedPose;
}

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyInterpolation2D { None, Interpolate };
enum class CollisionDetectionMode2D { Discrete, Continuous };
/// Freezes one axis of motion; combine with |.
enum RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = 3,
  FreezeAll = 7,
};

/// A body of the physics world. Colliders on its object and below it (down to
/// the next body) are its shapes. Each physics step writes its pose to the
/// transform; a transform moved by other code moves the body before the next step.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  RigidbodyType2D bodyType() const { return type_; }
  void bodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void isKinematic(bool on) { bodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  /// Kilograms, whatever the size of the colliders (1 by default).
  float mass() const { return mass_; }
  void mass(float kg);
  /// Rotational inertia about the centre of mass, kg·m².
  float inertia() const;
  /// Local centre of mass. Kept across the mass resets that colliders and freezing cause.
  Vec2 centerOfMass() const;
  void centerOfMass(Vec2 local);
  /// Back to the centre of the colliders.
  void ResetCenterOfMass();
  Vec2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void gravityScale(float scale);
  /// Linear damping, per second.
  float drag() const { return drag_; }
  void drag(float d);
  float angularDrag() const { return angularDrag_; }
  void angularDrag(float d);

  /// Metres per second.
  Vec2 velocity() const;
  void velocity(Vec2 v);
  /// Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void angularVelocity(float degreesPerSecond);

  /// World position of the body origin.
  Vec2 position() const;
  void position(Vec2 p);
  /// Degrees, 0 to 360.
  float rotation() const;
  void rotation(float degrees);
  /// Kinematic bodies arrive there at the end of the next step; others are placed there.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  /// Newton-metres (or N·m·s as an impulse), counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  Vec2 GetPointVelocity(Vec2 worldPoint) const;
  Vec2 GetRelativePoint(Vec2 localPoint) const;
  Vec2 GetPoint(Vec2 worldPoint) const;

  /// Interpolate: the object is drawn between the last two steps' poses (its transform stays at the last).
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void interpolation(RigidbodyInterpolation2D mode);
  bool neverSleep() const { return neverSleep_; }
  void neverSleep(bool on);
  /// Off: the body leaves the simulation (no contacts, no motion) but keeps its joints.
  bool simulated() const { return simulated_; }
  void simulated(bool on);
  bool freezeRotation() const { return (constraints_ & FreezeRotation) != 0; }
  void freezeRotation(bool on);
  int constraints() const { return constraints_; }
  void constraints(int c);
  CollisionDetectionMode2D collisionDetectionMode() const {
    return continuous_ ? CollisionDetectionMode2D::Continuous : CollisionDetectionMode2D::Discrete;
  }
  /// Continuous bodies are swept against moving bodies too (small fast pieces).
  void collisionDetectionMode(CollisionDetectionMode2D mode);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();
  int attachedColliderCount() const;

  // ---- engine side ----
  physics::PhysicsBody& body() { return link_; }
  b2Body* b2body() const { return link_.body; }
  /// Creates the Box2D body if it does not exist yet (colliders call it).
  b2Body* EnsureBody();
  /// Box2D resets the mass whenever a shape comes or goes; this puts ours back.
  void ApplyMass();
  bool dying() const { return dying_; }
  /// Before each step: the pose the renderer interpolates from.
  void StorePreviousPose();

 private:
  void ApplyType();
  void ApplyEnabled();
  void Rest();
  void DestroyBody();

  physics::PhysicsBody link_;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  std::optional<Vec2> customCenter_;
  int constraints_ = None;
  bool neverSleep_ = false;
  bool simulated_ = true;
  bool continuous_ = false;
  bool dying_ = false;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
  Ref<render::InterpolatedPose> pose_;
  // Before the body exists, velocities wait here.
  Vec2 pendingVelocity_;
  float pendingAngular_ = 0;
};

}  // namespace engine
