/*
 * Wraps a Box2D revolute joint, converting between degrees and radians. The setters store their
 * value and pass it to the joint if there is one; Create reads the stored values, so settings
 * outlast a remake of the joint.
 */
#include "engine/physics/hinge_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {
b2RevoluteJoint* R(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint2D::useLimits(bool on) {
  useLimits_ = on;
  if (auto* j = R(b2joint())) j->EnableLimit(on);
}

void HingeJoint2D::limits(JointAngleLimits2D l) {
  limits_ = l;
  // Box2D needs lower <= upper, so swapped limits are put in order: {30, -30} becomes -30 to 30
  // degrees, about -0.52 to 0.52 rad.
  if (auto* j = R(b2joint()))
    j->SetLimits(std::min(l.min, l.max) * Mathf::Deg2Rad, std::max(l.min, l.max) * Mathf::Deg2Rad);
}

void HingeJoint2D::useMotor(bool on) {
  useMotor_ = on;
  if (auto* j = R(b2joint())) j->EnableMotor(on);
}

void HingeJoint2D::motor(JointMotor2D m) {
  motor_ = m;
  if (auto* j = R(b2joint())) {
    j->SetMotorSpeed(m.motorSpeed * Mathf::Deg2Rad);
    j->SetMaxMotorTorque(m.maxMotorTorque);
  }
}

float HingeJoint2D::jointAngle() const { return b2joint() ? R(b2joint())->GetJointAngle() * Mathf::Rad2Deg : 0; }

float HingeJoint2D::jointSpeed() const { return b2joint() ? R(b2joint())->GetJointSpeed() * Mathf::Rad2Deg : 0; }

b2Joint* HingeJoint2D::Create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) {
  b2RevoluteJointDef def;
  FillDef(def, own, other, ownAnchor, otherAnchor);
  // The pose at creation becomes angle 0, so remaking the joint moves the zero that the limits and
  // jointAngle count from.
  def.referenceAngle = other->GetAngle() - own->GetAngle();
  def.enableLimit = useLimits_;
  def.lowerAngle = std::min(limits_.min, limits_.max) * Mathf::Deg2Rad;
  def.upperAngle = std::max(limits_.min, limits_.max) * Mathf::Deg2Rad;
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * Mathf::Deg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  return world.CreateJoint(&def);
}

}  // namespace engine
