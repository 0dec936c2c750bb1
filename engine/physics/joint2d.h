#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Rigidbody2D;
namespace physics {
class PhysicsWorld;
class ContactDispatch;
}  // namespace physics

/// Motor of a wheel or hinge joint.
struct JointMotor2D {
  /// Degrees per second; positive turns the connected body counter-clockwise against this one.
  float motorSpeed = 0;
  /// Newton-metres.
  float maxMotorTorque = 10000;
};

/// Base of the joints. A joint ties the Rigidbody2D on its own object to
/// `connectedBody` (or to a fixed point of the world when that is empty). It is
/// made when both bodies exist and is remade when an anchor changes.
class Joint2D : public Component {
 public:
  ~Joint2D() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void connectedBody(Rigidbody2D* body);
  /// On the own body, in its local space.
  Vec2 anchor() const { return anchor_; }
  void anchor(Vec2 local);
  /// On the connected body (or the world), in its local space.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void connectedAnchor(Vec2 local);
  /// The connected anchor is put where the anchor is when the joint is made.
  bool autoConfigureConnectedAnchor = true;
  /// The two bodies collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void enableCollision(bool on);

  /// The joint is in the world.
  bool isCreated() const { return joint_ != nullptr; }
  b2Joint* b2joint() const { return joint_; }
  /// Newtons the joint applied in the last step.
  Vec2 reactionForce() const;

 protected:
  /// Makes the Box2D joint; the anchors are local to each body.
  virtual b2Joint* Create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) = 0;
  /// Springs depend on the bodies' masses: refreshed before every step.
  virtual void RefreshSpring() {}
  virtual bool hasSpring() const { return false; }
  /// A wheel on an axle: its two bodies choose how finely the world is stepped.
  virtual bool isWheel() const { return false; }
  void Recreate();
  /// The fields every Box2D joint definition shares.
  template <class Def>
  void FillDef(Def& def, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) const {
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA.Set(ownAnchor.x, ownAnchor.y);
    def.localAnchorB.Set(otherAnchor.x, otherAnchor.y);
    def.collideConnected = enableCollision_;
  }

 private:
  friend class physics::PhysicsWorld;
  friend class physics::ContactDispatch;
  bool TryCreate();
  void DestroyJoint();

  Ref<Rigidbody2D> connected_;
  bool hasConnected_ = false;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool enableCollision_ = false;
  bool queued_ = false;
  b2Joint* joint_ = nullptr;
};

}  // namespace engine
