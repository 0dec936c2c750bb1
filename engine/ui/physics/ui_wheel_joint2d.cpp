/*
 * Ties the UI body on this object to a connected body through a Box2D wheel joint. Enabling and
 * the setters just raise a dirty flag; Rebuild turns that flag into a joint once both bodies
 * exist. Destroy frees the joint through the world, while Forget clears the pointers without
 * touching Box2D, for when the joint goes down with one of its bodies.
 */
#include "engine/ui/physics/ui_wheel_joint2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/physics/ui_physics_world.h"
#include "engine/ui/physics/ui_rigidbody2d.h"

namespace engine::ui {

UiWheelJoint2D::~UiWheelJoint2D() = default;

void UiWheelJoint2D::OnEnable() {
  world_ = UiPhysicsWorld::Of(transform());
  if (world_) world_->Add(*this);
  MarkDirty();
}

void UiWheelJoint2D::OnDisable() {
  // Must come before world_ is cleared, since Destroy reaches the Box2D world through it.
  Destroy();
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void UiWheelJoint2D::OnDestroy() { OnDisable(); }

void UiWheelJoint2D::connectedBody(UiRigidbody2D* body) {
  connected_ = body;
  MarkDirty();
}

void UiWheelJoint2D::anchor(Vec2 a) {
  // Setting the same anchor again keeps the live joint instead of forcing a rebuild.
  if (a == anchor_ && joint_) return;
  anchor_ = a;
  MarkDirty();
}

void UiWheelJoint2D::suspension(JointSuspension2D s) {
  suspension_ = s;
  MarkDirty();
}

void UiWheelJoint2D::MarkDirty() { dirty_ = true; }

void UiWheelJoint2D::Destroy() {
  if (joint_ && world_) world_->world().DestroyJoint(joint_);
  Forget();
}

void UiWheelJoint2D::LeaveWorld() {
  Destroy();
  world_ = nullptr;
}

void UiWheelJoint2D::Forget() {
  joint_ = nullptr;
  joinedA_ = joinedB_ = nullptr;
  dirty_ = true;
}

bool UiWheelJoint2D::Joins(const UiRigidbody2D& body) const { return joinedA_ == &body || joinedB_ == &body; }

void UiWheelJoint2D::Rebuild(UiPhysicsWorld& world) {
  auto* own = gameObject().GetComponent<UiRigidbody2D>();
  b2Body* a = own ? own->EnsureBody() : nullptr;
  b2Body* b = connected_ ? connected_->EnsureBody() : nullptr;
  // joinedB_ is the body the joint was built with, so a reference that now yields another body, or
  // null, marks the joint stale.
  if (joint_ && joinedB_ != connected_.get()) dirty_ = true;
  // With a body missing the flag stays up, so the next call tries again.
  if (!dirty_ || !a || !b) return;
  if (joint_) world.world().DestroyJoint(joint_);
  Forget();
  // The bodies start the joint where their elements are now.
  own->PullPose();
  connected_->PullPose();
  const Vec2 scale = world.ScaleOf(transform());
  const float k = 1 / UiPhysicsWorld::kUnitsPerMetre;
  const b2Vec2 localA{anchor_.x * scale.x * k, anchor_.y * scale.y * k};
  b2WheelJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = localA;
  // The same world point seen from b, so the two anchors coincide at the start. This needs both
  // poses pulled first.
  def.localAnchorB = b->GetLocalPoint(a->GetWorldPoint(localA));
  const float r = suspension_.angle * Mathf::Deg2Rad;
  def.localAxisA.Set(std::cos(r), std::sin(r));
  def.collideConnected = false;
  joint_ = world.world().CreateJoint(&def);
  joinedA_ = own;
  joinedB_ = connected_.get();
  auto* wheel = static_cast<b2WheelJoint*>(joint_);
  if (suspension_.frequency > 0) {
    float stiffness, damping;
    b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio, a, b);
    wheel->SetStiffness(stiffness);
    wheel->SetDamping(damping);
  } else {
    // No spring: the wheel sits fast on its axle.
    wheel->EnableLimit(true);
    wheel->SetLimits(0, 0);
  }
  dirty_ = false;
}

}  // namespace engine::ui
