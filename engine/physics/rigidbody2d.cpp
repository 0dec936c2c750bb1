/*
 * Keeps the component's settings and a Box2D body in step. Setters store the value first and pass
 * it on if the body exists, so settings made early go into the body definition when EnsureBody
 * creates it. Angles and spins are degrees here and radians in Box2D. Mass, centre and inertia go
 * through ApplyMass, which has to run again after anything that makes Box2D recompute them.
 * Disabling parks the body with its shapes rather than destroying it; DestroyBody ends it and
 * hands its colliders on.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/interpolated_pose.h"

namespace engine {
namespace {

b2Vec2 B(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      break;
  }
  return b2_staticBody;
}

float Normalize360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0 to keep
  // the result below 360. An angle of -90 gives 270.
  return r >= 360.f ? r - 360.f : r;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
  // Does nothing if Awake already made the body; ApplyEnabled then also takes the component's own
  // enabled flag into account.
  EnsureBody();
  ApplyEnabled();
}

void Rigidbody2D::OnDisable() {
  ApplyEnabled();
  // Its object went inactive (a pooled piece going back): it comes back at rest,
  // wherever it is placed, and keeps any velocity given while it is away.
  if (!gameObject().activeInHierarchy()) Rest();
}

void Rigidbody2D::Rest() {
  pendingVelocity_ = {};
  pendingAngular_ = 0;
  // A kinematic target left from before would otherwise pull the body away from the place it is
  // brought back to.
  link_.hasMoveTarget = link_.hasRotateTarget = false;
  if (!link_.body) return;
  // Putting a body to sleep clears its velocities and forces; it wakes where it is placed.
  link_.body->SetAwake(false);
  link_.body->SetAwake(true);
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

// Returns the existing body or makes one from the stored settings. The result is null once the
// component is being destroyed, so callers must allow for that.
b2Body* Rigidbody2D::EnsureBody() {
  if (link_.body) return link_.body;
  if (dying_ || isDestroyed()) return nullptr;
  auto& world = physics::PhysicsWorld::Get();
  Transform& t = transform();
  b2BodyDef def;
  def.type = ToB2(type_);
  def.position = B(t.position());
  def.angle = t.rotation() * Mathf::Deg2Rad;
  def.linearVelocity = B(pendingVelocity_);
  def.angularVelocity = pendingAngular_ * Mathf::Deg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation();
  def.bullet = continuous_;
  def.allowSleep = !neverSleep_;
  def.enabled = simulated_ && gameObject().activeInHierarchy();
  // Box2D holds the address of link_ from here on, so link_ must stay where it is for as long as
  // the body lives.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&link_);
  link_.transform = &t;
  link_.rigidbody = this;
  link_.body = world.world().CreateBody(&def);
  world.AddBody(link_);
  ApplyMass();
  // Colliders that were static, or on a body further up, now belong to this one.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true)) {
    // Colliders that resolve to a nearer body keep it; only those whose search now ends here are
    // moved.
    if (c->attached() && c->attachedRigidbody() != this && c->FindRigidbody() == this) c->Reattach();
  }
  return link_.body;
}

void Rigidbody2D::DestroyBody() {
  // Set before anything else, so a collider looking for a body during the teardown cannot make
  // EnsureBody build a new one.
  dying_ = true;
  if (!link_.body) return;
  auto& world = physics::PhysicsWorld::Get();
  // Colliders left on other objects fall back to the next body up, or become static.
  auto colliders = link_.colliders;
  for (Collider2D* c : colliders) c->DetachQuietly();
  world.RemoveBody(link_);
  b2Body* body = link_.body;
  // Cleared before the Box2D call, so code reached while the body's contacts end sees no body
  // instead of one half destroyed.
  link_.body = nullptr;
  world.world().DestroyBody(body);
  world.contacts().FlushLeaving();
  // Reattaching waits until the old body is gone, and colliders that are switched off are left
  // detached.
  for (Collider2D* c : colliders) {
    if (c->isActiveAndEnabled()) c->Reattach();
  }
}

void Rigidbody2D::ApplyEnabled() {
  if (!link_.body) return;
  bool on = simulated_ && isActiveAndEnabled();
  // Box2D's own flag is the state compared with, so repeated calls from OnEnable, OnDisable and
  // simulated do nothing.
  if (link_.body->IsEnabled() == on) return;
  auto& world = physics::PhysicsWorld::Get();
  if (on) {
    // Shapes parked here whose colliders were switched off meanwhile stay out.
    auto parked = link_.colliders;
    for (Collider2D* c : parked) {
      if (c->StaysOffWith(transform())) c->Detach(false);
    }
    // The transform may have moved while the body was parked. The pose is read before enabling, so
    // the shapes enter the broad phase at the new place and not at the old one.
    world.PullPose(link_);
  }
  link_.body->SetEnabled(on);
  // Disabling a body destroys its contacts, and the flush delivers the resulting exits now instead
  // of leaving them for a later step.
  if (!on) world.contacts().FlushLeaving();
}

void Rigidbody2D::ApplyMass() {
  b2Body* body = link_.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Starts again from the shapes, so calling this repeatedly does not scale an already scaled
  // mass.
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  // Box2D's mass follows the shapes' areas; ours is the one set, spread the same way.
  float shapeMass = md.mass;
  // Box2D reports inertia about the body's origin; taking off mass times squared distance leaves
  // the part about the centre. A 1 x 1 box of mass 1 has 0.167, which becomes 0.667 at mass 4, and
  // a centre set at (1, 0) adds 4 again, giving 4.667.
  float centralI = md.I - md.mass * b2Dot(md.center, md.center);
  if (shapeMass <= 0) {
    shapeMass = 1;
    centralI = 0;
  }
  float scale = mass_ / shapeMass;
  centralI *= scale;
  b2Vec2 c = customCenter_ ? B(*customCenter_) : md.center;
  md.mass = mass_;
  md.center = c;
  // Box2D takes the inertia about the origin and asserts that the central part stays positive.
  md.I = centralI > 1e-6f * mass_ ? centralI + mass_ * b2Dot(c, c) : 0.f;
  // With a distant centre the small central part can vanish in float rounding, so the subtraction
  // is tried here first. Zero inertia means torque does not turn the body.
  if (md.I > 0 && md.I - mass_ * b2Dot(c, c) <= 0) md.I = 0;
  body->SetMassData(&md);
}

void Rigidbody2D::bodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!link_.body) return;
  link_.body->SetType(ToB2(type));
  // SetType makes Box2D recompute the mass from the shapes, so the set mass has to be put back.
  ApplyMass();
}

void Rigidbody2D::mass(float kg) {
  // Kept above zero so the scale in ApplyMass stays positive.
  mass_ = std::max(kg, 0.0001f);
  ApplyMass();
}

float Rigidbody2D::inertia() const {
  if (!link_.body) return 0;
  b2Vec2 c = link_.body->GetLocalCenter();
  // Undoes the shift to the origin made in ApplyMass, so the result is about the centre of mass.
  return link_.body->GetInertia() - link_.body->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (link_.body) return V(link_.body->GetLocalCenter());
  return customCenter_.value_or(Vec2{});
}

void Rigidbody2D::centerOfMass(Vec2 local) {
  customCenter_ = local;
  ApplyMass();
}

void Rigidbody2D::ResetCenterOfMass() {
  customCenter_.reset();
  ApplyMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return link_.body ? V(link_.body->GetWorldCenter()) : transform().position();
}

void Rigidbody2D::gravityScale(float scale) {
  gravityScale_ = scale;
  if (link_.body) {
    link_.body->SetGravityScale(scale);
    // A sleeping body is not integrated and would not respond to the new gravity until something
    // else woke it.
    link_.body->SetAwake(true);
  }
}

void Rigidbody2D::drag(float d) {
  drag_ = d;
  if (link_.body) link_.body->SetLinearDamping(d);
}

void Rigidbody2D::angularDrag(float d) {
  angularDrag_ = d;
  if (link_.body) link_.body->SetAngularDamping(d);
}

Vec2 Rigidbody2D::velocity() const { return link_.body ? V(link_.body->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::velocity(Vec2 v) {
  // Also kept for a body that does not exist yet. Once there is one, reads come from the body,
  // because this copy does not follow the simulation.
  pendingVelocity_ = v;
  if (link_.body) link_.body->SetLinearVelocity(B(v));
}

float Rigidbody2D::angularVelocity() const {
  return link_.body ? link_.body->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngular_;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
  pendingAngular_ = degreesPerSecond;
  if (link_.body) link_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vec2 Rigidbody2D::position() const { return link_.body ? V(link_.body->GetPosition()) : transform().position(); }

void Rigidbody2D::position(Vec2 p) {
  transform().position(p);
  // Reads the new pose at once, so queries and getters before the next step already see the body
  // there.
  if (link_.body) physics::PhysicsWorld::Get().PullPose(link_);
}

float Rigidbody2D::rotation() const {
  return Normalize360(link_.body ? link_.body->GetAngle() * Mathf::Rad2Deg : transform().rotation());
}

void Rigidbody2D::rotation(float degrees) {
  transform().rotation(degrees);
  if (link_.body) physics::PhysicsWorld::Get().PullPose(link_);
}

void Rigidbody2D::MovePosition(Vec2 p) {
  // Only a kinematic body gets a target to move to; other types are placed there directly.
  if (type_ != RigidbodyType2D::Kinematic) return position(p);
  link_.hasMoveTarget = true;
  link_.moveTarget = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (type_ != RigidbodyType2D::Kinematic) return rotation(degrees);
  link_.hasRotateTarget = true;
  link_.rotateTarget = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Without a body the push is dropped, not stored as a velocity would be. A force acts over the
  // coming step, while an impulse changes the velocity at once; both wake the body.
  if (!link_.body) return;
  if (mode == ForceMode2D::Force) {
    link_.body->ApplyForceToCenter(B(force), true);
  } else {
    link_.body->ApplyLinearImpulseToCenter(B(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!link_.body) return;
  if (mode == ForceMode2D::Force) {
    link_.body->ApplyForce(B(force), B(worldPoint), true);
  } else {
    link_.body->ApplyLinearImpulse(B(force), B(worldPoint), true);
  }
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
  if (!link_.body) return;
  // Turns the vector by the body's angle without adding its position, then shares AddForce's
  // handling of the mode.
  AddForce(V(link_.body->GetWorldVector(B(localForce))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!link_.body) return;
  if (mode == ForceMode2D::Force) {
    link_.body->ApplyTorque(torque, true);
  } else {
    link_.body->ApplyAngularImpulse(torque, true);
  }
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
  return link_.body ? V(link_.body->GetLinearVelocityFromWorldPoint(B(worldPoint))) : Vec2{};
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 localPoint) const {
  return link_.body ? V(link_.body->GetWorldPoint(B(localPoint))) : transform().TransformPoint(localPoint);
}

Vec2 Rigidbody2D::GetPoint(Vec2 worldPoint) const {
  return link_.body ? V(link_.body->GetLocalPoint(B(worldPoint))) : transform().InverseTransformPoint(worldPoint);
}

void Rigidbody2D::neverSleep(bool on) {
  neverSleep_ = on;
  if (link_.body) link_.body->SetSleepingAllowed(!on);
}

void Rigidbody2D::simulated(bool on) {
  simulated_ = on;
  ApplyEnabled();
}

void Rigidbody2D::freezeRotation(bool on) {
  // Changes just the rotation bit, so frozen axes set through constraints stay frozen.
  constraints(on ? (constraints_ | FreezeRotation) : (constraints_ & ~FreezeRotation));
}

void Rigidbody2D::constraints(int c) {
  constraints_ = c;
  if (!link_.body) return;
  // Taken anew on each call, so frozen axes hold the place the body has now, not where an earlier
  // call found it.
  link_.frozenPosition = V(link_.body->GetPosition());
  bool fixed = (c & FreezeRotation) != 0;
  if (link_.body->IsFixedRotation() != fixed) {
    // Box2D resets the mass data here, which would lose a centre of mass set by hand.
    link_.body->SetFixedRotation(fixed);
    ApplyMass();
  }
}

void Rigidbody2D::collisionDetectionMode(CollisionDetectionMode2D mode) {
  continuous_ = mode == CollisionDetectionMode2D::Continuous;
  if (link_.body) link_.body->SetBullet(continuous_);
}

// A component without a body counts as not sleeping.
bool Rigidbody2D::IsSleeping() const { return link_.body && !link_.body->IsAwake(); }

void Rigidbody2D::Sleep() {
  if (link_.body) link_.body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (link_.body) link_.body->SetAwake(true);
}

void Rigidbody2D::interpolation(RigidbodyInterpolation2D mode) {
  interpolation_ = mode;
  bool on = mode == RigidbodyInterpolation2D::Interpolate;
  // The pose component is looked up or added the first time interpolation is switched on.
  // Switching it off keeps the component and only clears its flag.
  if (!pose_ && on) {
    pose_ = gameObject().GetComponent<render::InterpolatedPose>();
    if (!pose_) pose_ = &gameObject().AddComponent<render::InterpolatedPose>();
  }
  if (auto* p = pose_.get()) {
    p->interpolate = on;
    // Forgets the stored pose, so drawing does not blend from a place recorded before the mode
    // changed.
    p->hasPrevious = false;
  }
}

void Rigidbody2D::StorePreviousPose() {
  if (interpolation_ != RigidbodyInterpolation2D::Interpolate) return;
  if (auto* p = pose_.get()) p->StorePrevious();
}

int Rigidbody2D::attachedColliderCount() const { return static_cast<int>(link_.colliders.size()); }

}  // namespace engine
