#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision2d.h"

class b2Body;

namespace engine::ui {

class UiCollider2D;
class UiPhysicsWorld;

enum class UiBodyType { Dynamic, Kinematic, Static };

/// A body of the UI physics world of the nearest UiPhysicsWorld above it. Its
/// pose is the element's pivot and turn in that world's space; colliders on
/// the same object are its shapes. Each step writes a moving body's pose to
/// the element's transform (so its anchored position follows); a transform
/// moved by other code carries the body along before the next step.
class UiRigidbody2D : public Component {
 public:
  ~UiRigidbody2D() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  UiBodyType bodyType() const { return type_; }
  void bodyType(UiBodyType type);
  /// Kilograms, whatever the size of the colliders.
  float mass() const { return mass_; }
  void mass(float kg);
  float gravityScale() const { return gravityScale_; }
  void gravityScale(float scale);

  /// Off: the body leaves the simulation (no motion, no contacts) but keeps its
  /// joints; switched on again it starts from where its element is.
  bool simulated() const { return simulated_; }
  void simulated(bool on);

  /// Metres per second.
  Vec2 velocity() const;
  void velocity(Vec2 v);
  /// Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void angularVelocity(float degreesPerSecond);
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Newton-metres, or N·m·s as an impulse.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // ---- used by the world, colliders and joints ----
  b2Body* b2body() const { return body_; }
  UiPhysicsWorld* physicsWorld() const { return world_; }
  /// Creates the Box2D body when the element sits under a world (null otherwise).
  b2Body* EnsureBody();
  /// Puts the body where its element is now.
  void PullPose();
  /// Only when other code moved the element since the last exchange.
  void PullPoseIfMoved();
  /// Writes the body's pose to the element.
  void PushPose();
  /// Notes the element's placement as the one the body knows.
  void MarkSeen();
  /// Box2D resets the mass whenever a shape comes or goes; this puts ours back.
  void ApplyMass();
  void Attach(UiCollider2D& c);
  void Detach(UiCollider2D& c);
  int depth() const { return depth_; }
  /// Drops the Box2D body and leaves the world (disabled, destroyed, or the world goes first).
  void LeaveWorld();

 private:
  void DestroyBody();

  b2Body* body_ = nullptr;
  UiPhysicsWorld* world_ = nullptr;
  std::vector<UiCollider2D*> colliders_;
  UiBodyType type_ = UiBodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  bool simulated_ = true;
  uint64_t seenVersion_ = 0;
  int depth_ = 0;
  // Before the body exists, the velocities and impulses asked for wait here.
  Vec2 pendingVelocity_;
  float pendingAngular_ = 0;
};

}  // namespace engine::ui
