#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/wheel_joint2d.h"

class b2Joint;

namespace engine::ui {

class UiRigidbody2D;
class UiPhysicsWorld;

/// A wheel on a sprung axle between the UI body on its own object and
/// `connectedBody`: the wheel turns freely about `anchor` and slides along the
/// suspension's direction against its spring. The joint is (re)built before
/// the next step whenever a setting changes.
class UiWheelJoint2D : public Component {
 public:
  ~UiWheelJoint2D() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Ref<UiRigidbody2D> connectedBody() const { return connected_; }
  void connectedBody(UiRigidbody2D* body);
  /// In the own element's local units: where the wheel's centre sits on the body.
  Vec2 anchor() const { return anchor_; }
  void anchor(Vec2 a);
  JointSuspension2D suspension() const { return suspension_; }
  void suspension(JointSuspension2D s);

  b2Joint* b2joint() const { return joint_; }
  // ---- used by the world ----
  /// Builds the joint when it is wanted and both bodies exist.
  void Rebuild(UiPhysicsWorld& world);
  void Destroy();
  /// Drops the joint and the world (the world is going first).
  void LeaveWorld();
  /// Box2D is about to drop the joint with one of its bodies: only the pointer goes.
  void Forget();
  bool Joins(const UiRigidbody2D& body) const;

 private:
  void MarkDirty();

  Ref<UiRigidbody2D> connected_;
  Vec2 anchor_;
  JointSuspension2D suspension_;
  b2Joint* joint_ = nullptr;
  UiRigidbody2D* joinedA_ = nullptr;
  UiRigidbody2D* joinedB_ = nullptr;
  UiPhysicsWorld* world_ = nullptr;
  bool dirty_ = true;
};

}  // namespace engine::ui
