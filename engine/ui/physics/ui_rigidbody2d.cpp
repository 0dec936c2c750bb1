/*
 * Ties a UI element to a Box2D body and keeps the two poses in step. Enabling finds the physics
 * world above the element and creates the body; leaving the world destroys it but keeps the
 * settings and velocities here for the next one. PullPose carries the element's placement to the
 * body and PushPose carries the body's back, while seenVersion_ tells moves by other code from the
 * body's own. Attaching or detaching a collider recomputes the mass.
 */
#include "engine/ui/physics/ui_rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/physics/ui_collider2d.h"
#include "engine/ui/physics/ui_physics_world.h"

namespace engine::ui {
namespace {

b2BodyType B2Type(UiBodyType t) {
  switch (t) {
    case UiBodyType::Kinematic:
      return b2_kinematicBody;
    case UiBodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

UiRigidbody2D::~UiRigidbody2D() = default;

void UiRigidbody2D::OnEnable() {
  world_ = UiPhysicsWorld::Of(transform());
  if (!world_) return;
  world_->Add(*this);
  depth_ = DepthOf(transform());
  EnsureBody();
}

void UiRigidbody2D::OnDisable() { LeaveWorld(); }

void UiRigidbody2D::OnDestroy() { LeaveWorld(); }

void UiRigidbody2D::LeaveWorld() {
  // Comes before world_ is cleared, since DestroyBody needs it to free the body.
  DestroyBody();
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

b2Body* UiRigidbody2D::EnsureBody() {
  if (body_ || !world_) return body_;
  b2BodyDef def;
  def.type = B2Type(type_);
  def.gravityScale = gravityScale_;
  def.enabled = simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->world().CreateBody(&def);
  PullPose();
  for (UiCollider2D* c : colliders_) c->CreateFixture(*body_);
  ApplyMass();
  body_->SetLinearVelocity({pendingVelocity_.x, pendingVelocity_.y});
  body_->SetAngularVelocity(pendingAngular_ * Mathf::Deg2Rad);
  return body_;
}

void UiRigidbody2D::DestroyBody() {
  if (!body_) return;
  // b2World::DestroyBody frees the fixtures too, so the colliders drop theirs first.
  for (UiCollider2D* c : colliders_) c->DestroyFixture();
  // Read while the body exists, so that enabling again goes on at the same speed.
  pendingVelocity_ = velocity();
  pendingAngular_ = angularVelocity();
  if (world_) {
    world_->BodyGoing(*this);
    world_->world().DestroyBody(body_);
  }
  body_ = nullptr;
}

void UiRigidbody2D::Attach(UiCollider2D& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
  if (body_) {
    c.CreateFixture(*body_);
    ApplyMass();
  }
}

void UiRigidbody2D::Detach(UiCollider2D& c) {
  c.DestroyFixture();
  std::erase(colliders_, &c);
  if (body_) ApplyMass();
}

void UiRigidbody2D::bodyType(UiBodyType type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(B2Type(type));
  // SetType makes Box2D recompute the mass from the shapes, so mass_ is put back.
  ApplyMass();
}

void UiRigidbody2D::mass(float kg) {
  mass_ = std::max(kg, 1e-4f);
  ApplyMass();
}

void UiRigidbody2D::ApplyMass() {
  if (!body_ || type_ != UiBodyType::Dynamic) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // The shapes' own mass only places the centre and shapes the inertia.
  const float shapes = md.mass > 0 ? md.mass : 1;
  // Inertia grows in proportion to the mass: shapes weighing 2 kg with inertia 0.5, set to 10 kg,
  // get 2.5. A body whose shapes give no inertia gets a hundredth of its mass.
  md.I = md.I > 0 ? md.I * mass_ / shapes : mass_ * 0.01f;
  md.mass = mass_;
  body_->SetMassData(&md);
}

void UiRigidbody2D::gravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void UiRigidbody2D::simulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (!body_) return;
  // Back in the simulation it starts from where its element was put meanwhile.
  if (on) PullPose();
  body_->SetEnabled(on);
}

Vec2 UiRigidbody2D::velocity() const {
  if (!body_) return pendingVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void UiRigidbody2D::velocity(Vec2 v) {
  pendingVelocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float UiRigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngular_;
}

void UiRigidbody2D::angularVelocity(float degreesPerSecond) {
  pendingAngular_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void UiRigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) {
    // There is no body to push yet, so the impulse becomes speed: 20 at mass 4 adds 5 metres per
    // second. A steady force is dropped.
    if (mode == ForceMode2D::Impulse) pendingVelocity_ += force / mass_;
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  } else {
    body_->ApplyForceToCenter({force.x, force.y}, true);
  }
}

void UiRigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyAngularImpulse(torque, true);
  } else {
    body_->ApplyTorque(torque, true);
  }
}

void UiRigidbody2D::PullPose() {
  if (!body_ || !world_) return;
  Vec2 p = world_->ToMetres(transform().position());
  // An element at 50 degrees in a space turned by 20 gives the body 30; PushPose adds the 20 back.
  float angle = (transform().rotation() - world_->SpaceRotation()) * Mathf::Deg2Rad;
  body_->SetTransform({p.x, p.y}, angle);
  // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
  body_->SetAwake(true);
  for (UiCollider2D* c : colliders_) {
    // The scale is baked into the Box2D shape, so a changed scale means a new fixture.
    if (c->builtScale() != world_->ScaleOf(transform())) c->Refresh();
  }
  MarkSeen();
}

void UiRigidbody2D::PullPoseIfMoved() {
  if (body_ && transform().version() != seenVersion_) PullPose();
}

void UiRigidbody2D::PushPose() {
  // Static, sleeping and non-simulated bodies leave the element where other code put it.
  if (!body_ || !world_ || !simulated_ || type_ == UiBodyType::Static || !body_->IsAwake()) return;
  b2Vec2 p = body_->GetPosition();
  transform().SetPositionAndRotation(world_->ToScreen({p.x, p.y}),
                                     world_->SpaceRotation() + body_->GetAngle() * Mathf::Rad2Deg);
}

void UiRigidbody2D::MarkSeen() { seenVersion_ = transform().version(); }

}  // namespace engine::ui
