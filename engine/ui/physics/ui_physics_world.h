#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2World;

namespace engine::ui {

class UiCollider2D;
class UiRigidbody2D;
class UiWheelJoint2D;

/// A Box2D world of its own for UI elements, so pictures on a canvas can fall,
/// bounce and roll without touching the game's physics world. It sits on an
/// element (usually a canvas root) whose local space is the world's space: 100
/// local units are one metre, y up. Bodies, colliders and joints under that
/// element join it. Each fixed step it reads the poses that other code moved
/// (tweens, builders), steps, writes the bodies' poses back to their rect
/// transforms and then hands out the contacts that began in the step.
class UiPhysicsWorld : public Component {
 public:
  /// Runs after the other components' FixedUpdate, as the game's physics step does.
  static constexpr int kExecutionOrder = 1000;
  static constexpr float kUnitsPerMetre = 100;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  /// Metres per second², in the world's space.
  Vec2 gravity{0, -9.81f};

  UiPhysicsWorld();
  ~UiPhysicsWorld() override;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// The world of `t` or its nearest ancestor that has one; null for none.
  static UiPhysicsWorld* Of(const Transform& t);

  /// A screen point (what Transform::position gives under a canvas) in metres of this world, and back.
  Vec2 ToMetres(Vec2 screen) const;
  Vec2 ToScreen(Vec2 metres) const;
  /// The world space's own turn on screen, degrees.
  float SpaceRotation() const;
  /// How much larger an element under `t` is drawn than it would be in the world's own units.
  Vec2 ScaleOf(const Transform& t) const;

  /// Steps the world once by `dt` seconds (what FixedUpdate does with the fixed step).
  void Step(float dt);
  /// Contacts that began in the last step, delivered so far (tests count them).
  int contactsDelivered() const { return contactsDelivered_; }

  // ---- used by the bodies, colliders and joints ----
  b2World& world() { return *world_; }
  void Add(UiRigidbody2D& body);
  void Remove(UiRigidbody2D& body);
  /// The body's Box2D body is about to go (and its joints with it).
  void BodyGoing(UiRigidbody2D& body);
  void Add(UiWheelJoint2D& joint);
  void Remove(UiWheelJoint2D& joint);
  /// The colliders Box2D reported touching inside the step, to be handed out after it.
  void NoteContact(UiCollider2D& a, UiCollider2D& b);

 private:
  struct Contact {
    Ref<UiCollider2D> a, b;
  };
  class Listener;

  void PullPoses();
  void PushPoses();
  void Deliver();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<UiRigidbody2D*> bodies_;
  std::vector<UiWheelJoint2D*> joints_;
  std::vector<Contact> began_;
  int contactsDelivered_ = 0;
};

}  // namespace engine::ui
