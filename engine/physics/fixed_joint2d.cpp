/*
 * Welds two bodies with a Box2D weld joint; the setters clamp negative input to 0 and bring a live
 * joint up to date through RefreshSpring.
 */
#include "engine/physics/fixed_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace engine {

void FixedJoint2D::dampingRatio(float r) {
  dampingRatio_ = std::max(r, 0.f);
  RefreshSpring();
}

void FixedJoint2D::frequency(float hz) {
  frequency_ = std::max(hz, 0.f);
  if (isCreated()) physics::PhysicsWorld::Get().NoteSpring(*this, hasSpring());
  RefreshSpring();
}

b2Joint* FixedJoint2D::Create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) {
  b2WeldJointDef def;
  FillDef(def, own, other, ownAnchor, otherAnchor);
  // The angle between the bodies at this moment is the one held, so they need not be aligned
  // first.
  def.referenceAngle = other->GetAngle() - own->GetAngle();
  return world.CreateJoint(&def);
}

void FixedJoint2D::RefreshSpring() {
  auto* j = static_cast<b2WeldJoint*>(b2joint());
  if (!j) return;
  float stiffness = 0, damping = 0;
  // Box2D takes zero stiffness as a rigid weld, so frequency 0 leaves both values at 0.
  if (frequency_ > 0) b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

}  // namespace engine
