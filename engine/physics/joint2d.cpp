/*
 * Keeps one Box2D joint in step with the component: enabling it or changing a setting here
 * destroys the old joint and tries to make a new one, while disabling or destroying it removes the
 * joint. An attempt that still lacks a body is queued with the physics world, which is also told
 * whether the joint is a spring or a wheel.
 */
#include "engine/physics/joint2d.h"

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Joint2D::~Joint2D() = default;

void Joint2D::OnEnable() { Recreate(); }

void Joint2D::OnDisable() { DestroyJoint(); }

void Joint2D::OnDestroy() {
  DestroyJoint();
  if (auto* w = physics::PhysicsWorld::Find()) w->ForgetJoint(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::connectedBody(Rigidbody2D* body) {
  connected_ = body;
  hasConnected_ = body != nullptr;
  Recreate();
}

void Joint2D::anchor(Vec2 local) {
  anchor_ = local;
  Recreate();
}

void Joint2D::connectedAnchor(Vec2 local) {
  connectedAnchor_ = local;
  // Cleared before Recreate, since TryCreate would otherwise overwrite the anchor just given.
  autoConfigureConnectedAnchor = false;
  Recreate();
}

void Joint2D::enableCollision(bool on) {
  enableCollision_ = on;
  Recreate();
}

Vec2 Joint2D::reactionForce() const {
  if (!joint_) return {};
  b2Vec2 f = joint_->GetReactionForce(1.f / time().fixedDeltaTime);
  return {f.x, f.y};
}

void Joint2D::Recreate() {
  DestroyJoint();
  if (!isActiveAndEnabled() || isDestroyed()) return;
  // queued_ keeps the joint from being queued twice.
  if (!TryCreate() && !queued_) {
    queued_ = true;
    physics::PhysicsWorld::Get().QueueJoint(*this);
  }
}

// True means there is nothing to wait for, even if no joint was made; false makes Recreate queue
// the joint.
bool Joint2D::TryCreate() {
  if (joint_) return true;
  if (!isActiveAndEnabled()) return true;  // made again when enabled
  auto& world = physics::PhysicsWorld::Get();
  Rigidbody2D* own = attachedRigidbody();
  if (!own) return false;
  b2Body* a = own->EnsureBody();
  b2Body* b = nullptr;
  // hasConnected_ tells a connected body that is gone from one that was never set; the latter ties
  // to the ground.
  if (hasConnected_) {
    Rigidbody2D* other = connected_.get();
    if (!other) return true;  // the connected body is gone: nothing to tie
    b = other->EnsureBody();
    if (b) world.PullPoseIfMoved(other->body());
  } else {
    b = world.ground();
  }
  if (!a || !b || a == b) return false;
  world.PullPoseIfMoved(own->body());
  b2Vec2 ownWorld = a->GetWorldPoint(b2Vec2(anchor_.x, anchor_.y));
  // Both anchors are made to meet at one world point. With unrotated bodies at (2, 0) and (2, 3)
  // and anchor (0, 1), that point is (2, 1) and the connected anchor (0, -2).
  if (autoConfigureConnectedAnchor) {
    b2Vec2 l = b->GetLocalPoint(ownWorld);
    connectedAnchor_ = {l.x, l.y};
  }
  joint_ = Create(world.world(), a, b, anchor_, connectedAnchor_);
  if (!joint_) return false;
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  world.NoteSpring(*this, hasSpring());
  world.NoteWheel(*this, isWheel());
  RefreshSpring();
  return true;
}

void Joint2D::DestroyJoint() {
  auto* world = physics::PhysicsWorld::Find();
  if (!world) return;
  world->NoteSpring(*this, false);
  world->NoteWheel(*this, false);
  if (!joint_) return;
  b2Joint* j = joint_;
  joint_ = nullptr;
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
  world->world().DestroyJoint(j);
}

}  // namespace engine
