/*
 * Turns suspension and motor settings into a Box2D wheel joint. Each setter stores its value
 * before looking for a joint, so settings made without one are kept, and Create reads the angle
 * and motor from there. The travel axis is given only when the joint is created, so a new angle
 * rebuilds it, while frequency and damping ratio go through RefreshSpring.
 */
#include "engine/physics/wheel_joint2d.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {
namespace {
b2WheelJoint* W(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

void WheelJoint2D::suspension(JointSuspension2D s) {
  bool axisChanged = s.angle != suspension_.angle;
  suspension_ = s;
  if (axisChanged) return Recreate();
  RefreshSpring();
}

void WheelJoint2D::motor(JointMotor2D m) {
  motor_ = m;
  if (auto* j = W(b2joint())) {
    j->SetMotorSpeed(m.motorSpeed * Mathf::Deg2Rad);
    j->SetMaxMotorTorque(m.maxMotorTorque);
  }
}

void WheelJoint2D::useMotor(bool on) {
  useMotor_ = on;
  if (auto* j = W(b2joint())) j->EnableMotor(on);
}

float WheelJoint2D::jointSpeed() const { return b2joint() ? W(b2joint())->GetJointAngularSpeed() * Mathf::Rad2Deg : 0; }

float WheelJoint2D::jointTranslation() const { return b2joint() ? W(b2joint())->GetJointTranslation() : 0; }

b2Joint* WheelJoint2D::Create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) {
  b2WheelJointDef def;
  FillDef(def, own, other, ownAnchor, otherAnchor);
  float r = suspension_.angle * Mathf::Deg2Rad;
  def.localAxisA.Set(std::cos(r), std::sin(r));
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * Mathf::Deg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  return world.CreateJoint(&def);
}

void WheelJoint2D::RefreshSpring() {
  auto* j = W(b2joint());
  if (!j) return;
  if (suspension_.frequency <= 0) {
    // No spring: the wheel sits fixed on its axle.
    j->SetStiffness(0);
    j->SetDamping(0);
    // Both limits at zero pin the translation; with no stiffness nothing else would hold the wheel
    // along its axis.
    j->EnableLimit(true);
    j->SetLimits(0, 0);
    return;
  }
  float stiffness, damping;
  // The result depends on the masses of both bodies, so it fits only the masses at the time of
  // this call.
  b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio, j->GetBodyA(), j->GetBodyB());
  j->EnableLimit(false);
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

}  // namespace engine
