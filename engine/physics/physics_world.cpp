/*
 * Keeps Box2D bodies and engine transforms in step and advances the simulation. FixedStep sets the
 * order: waiting joints are created, PreStep carries outside changes into the bodies, Box2D runs
 * one or more sub-steps, PostStep writes poses back, and contacts are delivered last. The
 * remembered pose in each PhysicsBody links the two halves, since it tells the world's own writes
 * from those of other code. Bodies, colliders and joints are held as plain pointers, so they have
 * to be removed or forgotten before they die.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"

namespace engine::physics {
namespace {

constexpr float kMaxTranslation = 2.0f;             // Box2D's b2_maxTranslation
constexpr float kMaxRotation = 0.5f * 3.14159265f;  // Box2D's b2_maxRotation

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Stores the body's own pose in local space and its parent's in world space, so a move of either
// one shows up later. Without a parent the parent fields stay as they were, and TransformMoved
// doesn't read them.
void RememberPose(PhysicsBody& b) {
  const Transform& t = *b.transform;
  b.seenVersion = t.version();
  b.seenLocalPosition = t.localPosition();
  b.seenLocalRotation = t.localRotation();
  if (const Transform* p = t.parent()) {
    b.seenParentPosition = p->position();
    b.seenParentRotation = p->rotation();
  }
}

// Most bodies are left alone between steps: their version says so without
// walking up to the parents. A write of the same pose bumps the version too,
// so a changed version is only a hint.
bool TransformMoved(const PhysicsBody& b) {
  const Transform& t = *b.transform;
  if (t.version() == b.seenVersion) return false;
  if (t.localPosition() != b.seenLocalPosition || t.localRotation() != b.seenLocalRotation) return true;
  if (const Transform* p = t.parent()) {
    return p->position() != b.seenParentPosition || p->rotation() != b.seenParentRotation;
  }
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  Vec2 g = Physics2D::gravity();
  world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
  // Forces hold for the whole fixed step, however many Box2D steps it takes.
  world_->SetAutoClearForces(false);
  // Box2D keeps plain pointers to this one object, which acts as contact listener, filter and
  // destruction listener.
  contacts_ = std::make_unique<ContactDispatch>();
  contacts_->set_world(this);
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(contacts_.get());
  world_->SetDestructionListener(contacts_.get());
}

// The render system refers to the overlay, so it is taken off there before being destroyed. A
// second call finds no overlay and returns, which lets the destructor call this again.
void PhysicsWorld::Shutdown() {
  if (!debugDraw_) return;
  if (auto* rs = Engine::Current().FindSystem<render::RenderSystem>()) rs->RemoveWorldOverlay(*debugDraw_);
  debugDraw_.reset();
}

PhysicsWorld::~PhysicsWorld() {
  Shutdown();
  // Whatever is left goes with the Box2D world; nothing may call back now.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  // The b2Body objects die with the world while the PhysicsBody records may live on, so their
  // pointers are cleared.
  for (PhysicsBody* b : bodies_) b->body = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().GetSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::AddBody(PhysicsBody& b) {
  // Parents before children, so a parent's write-back never moves a child afterwards.
  int depth = Depth(*b.transform);
  b.depth = depth;
  // upper_bound places a body after those of equal depth, keeping their order of arrival. With
  // depths 0, 1, 1, 2, a new body of depth 1 goes in at index 3.
  auto at =
      std::upper_bound(bodies_.begin(), bodies_.end(), depth, [](int d, const PhysicsBody* o) { return d < o->depth; });
  bodies_.insert(at, &b);
  RememberPose(b);
  b.frozenPosition = b.transform->position();
}

void PhysicsWorld::RemoveBody(PhysicsBody& b) { std::erase(bodies_, &b); }

void PhysicsWorld::PullPose(PhysicsBody& b) {
  if (!b.body) return;
  Vec2 p = b.transform->position();
  float oldDeg = b.body->GetAngle() * Mathf::Rad2Deg;
  // Keep the angle continuous: hinge limits measure the difference of two body angles.
  float deg = oldDeg + Mathf::DeltaAngle(oldDeg, b.transform->rotation());
  b.body->SetTransform(b2Vec2(p.x, p.y), deg * Mathf::Deg2Rad);
  // SetTransform doesn't wake a sleeping body, which could otherwise hang in the air at its new
  // place.
  if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
  // A deliberate move also shifts the point that frozen axes hold; with the old one, PostStep
  // would pull the body back.
  b.frozenPosition = p;
  RememberPose(b);
}

void PhysicsWorld::PullPoseIfMoved(PhysicsBody& b) {
  if (b.body && TransformMoved(b)) PullPose(b);
}

b2Body* PhysicsWorld::ground() {
  if (!ground_) {
    // A default b2BodyDef makes a static body at the origin. It isn't entered in bodies_, so the
    // pose exchange passes it by.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::QueueJoint(Joint2D& j) {
  if (std::find(pendingJoints_.begin(), pendingJoints_.end(), &j) == pendingJoints_.end()) pendingJoints_.push_back(&j);
}

void PhysicsWorld::ForgetJoint(Joint2D& j) {
  std::erase(pendingJoints_, &j);
  std::erase(springJoints_, &j);
  std::erase(wheelJoints_, &j);
}

void PhysicsWorld::CreatePendingJoints() {
  if (pendingJoints_.empty()) return;
  // The list is moved out first because a joint that can't be created yet goes back into
  // pendingJoints_ during the loop. It is tried again at the next fixed step.
  auto pending = std::move(pendingJoints_);
  pendingJoints_.clear();
  for (Joint2D* j : pending) {
    j->queued_ = false;
    if (!j->TryCreate()) QueueJoint(*j), j->queued_ = true;
  }
}

void PhysicsWorld::NoteSpring(Joint2D& j, bool on) {
  // Erasing first keeps a single entry per joint, even when it is switched on twice.
  std::erase(springJoints_, &j);
  if (on) springJoints_.push_back(&j);
}

void PhysicsWorld::NoteWheel(Joint2D& j, bool on) {
  std::erase(wheelJoints_, &j);
  if (on) wheelJoints_.push_back(&j);
}

namespace {
// Box2D keeps a contact's "judge again" flag to itself; a derived class may
// name it, and the member pointer it forms works on every contact.
struct ContactFilterFlag : b2Contact {
  static constexpr void (b2Contact::*kFlag)() = &ContactFilterFlag::FlagForFiltering;
};

// Ordering by address gives (a, b) and (b, a) the same key, so a pair is stored once.
std::pair<const Collider2D*, const Collider2D*> PairKey(const Collider2D& a, const Collider2D& b) {
  return &a < &b ? std::pair{&a, &b} : std::pair{&b, &a};
}
}  // namespace

void PhysicsWorld::SetIgnored(Collider2D& a, Collider2D& b, bool ignore) {
  auto key = PairKey(a, b);
  bool had = ignored_.count(key) > 0;
  // Leaving when nothing changes keeps each ignoreCount equal to the number of stored pairs the
  // collider is in.
  if (ignore == had) return;
  if (ignore) {
    ignored_.insert(key);
    ++a.ignoreCount;
    ++b.ignoreCount;
  } else {
    ignored_.erase(key);
    --a.ignoreCount;
    --b.ignoreCount;
  }
  if (ignore) {
    DropContacts(a, b);
  } else {
    // Refiltering one side is enough, since the broad phase finds the pair from either collider.
    Refilter(a);  // the broad phase must look for the pair again
  }
}

// Only the pair's own contacts need judging again: refiltering the whole
// fixture would send it back through the broad phase, and a dead zombie's
// bones letting go of every collider of the car would do that dozens of
// times in one step.
void PhysicsWorld::DropContacts(const Collider2D& a, const Collider2D& b) {
  for (b2Fixture* fa : a.fixtures()) {
    // The contact list belongs to the whole body, so it also holds contacts of its other fixtures;
    // those leave other null. The fixture can be on either side of a contact, hence both checks.
    for (b2ContactEdge* e = fa->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      b2Fixture* other = c->GetFixtureA() == fa   ? c->GetFixtureB()
                         : c->GetFixtureB() == fa ? c->GetFixtureA()
                                                  : nullptr;
      if (other && std::find(b.fixtures().begin(), b.fixtures().end(), other) != b.fixtures().end())
        (c->*ContactFilterFlag::kFlag)();
    }
  }
}

bool PhysicsWorld::IsIgnored(const Collider2D& a, const Collider2D& b) const {
  return ignored_.count(PairKey(a, b)) > 0;
}

// The keys are addresses, so a pair left behind by a dead collider could match a new one at the
// same address. The count avoids a walk through the whole set for colliders that ignore nothing.
void PhysicsWorld::ForgetIgnores(Collider2D& c) {
  if (c.ignoreCount == 0) return;
  for (auto it = ignored_.begin(); it != ignored_.end();) {
    if (it->first == &c || it->second == &c) {
      // The partner loses this pair too, so its own count must drop with it.
      const_cast<Collider2D*>(it->first == &c ? it->second : it->first)->ignoreCount--;
      it = ignored_.erase(it);
    } else {
      ++it;
    }
  }
  c.ignoreCount = 0;
}

void PhysicsWorld::Refilter(Collider2D& c) {
  for (b2Fixture* f : c.fixtures()) f->Refilter();
}

void PhysicsWorld::RefilterLayers(uint32_t layers) {
  for (PhysicsBody* b : bodies_) {
    for (Collider2D* c : b->colliders) {
      // A mask of 5 has bits 0 and 2 set, so colliders last seen on layers 0 and 2 are refiltered.
      if ((layers >> (c->cachedLayer() & 31)) & 1u) Refilter(*c);
    }
  }
}

// Pulling moved transforms comes first, so the velocities for move targets below start from the
// current pose. Needs dt above zero, as it divides by it.
void PhysicsWorld::PreStep(float dt) {
  for (Joint2D* j : springJoints_) j->RefreshSpring();
  for (PhysicsBody* b : bodies_) {
    b2Body* body = b->body;
    if (!body || !body->IsEnabled()) continue;
    if (TransformMoved(*b)) {
      PullPose(*b);
    } else {
      // The version may have changed without a change of pose. Noting it lets the next check stop
      // at the version test.
      b->seenVersion = b->transform->version();
    }
    if (b->rigidbody) b->rigidbody->StorePreviousPose();
    for (Collider2D* c : b->colliders) {
      // A changed layer is noticed here by comparison, once per step, and existing contacts are
      // then judged anew.
      int layer = c->gameObject().layer & 31;
      if (layer != c->cachedLayer()) {
        c->cachedLayer(layer);
        Refilter(*c);
      }
    }
    if (body->GetType() == b2_kinematicBody && (b->hasMoveTarget || b->hasRotateTarget)) {
      b2Vec2 p = body->GetPosition();
      // The speed covers the gap in exactly one fixed step: from x = 1 to x = 3 with dt = 0.02 it
      // is 100 units per second. Moving by velocity lets Box2D see the motion, which a jump would
      // hide.
      if (b->hasMoveTarget) body->SetLinearVelocity(b2Vec2((b->moveTarget.x - p.x) / dt, (b->moveTarget.y - p.y) / dt));
      if (b->hasRotateTarget) {
        float deg = body->GetAngle() * Mathf::Rad2Deg;
        body->SetAngularVelocity(Mathf::DeltaAngle(deg, b->rotateTarget) * Mathf::Deg2Rad / dt);
      }
    }
    // This stops motion along a frozen axis before the solver runs. Contacts and joints can still
    // push the body during the step, so PostStep also restores the position.
    if (b->rigidbody && (b->rigidbody->constraints() & FreezePosition)) {
      b2Vec2 v = body->GetLinearVelocity();
      int c = b->rigidbody->constraints();
      if (c & FreezePositionX) v.x = 0;
      if (c & FreezePositionY) v.y = 0;
      body->SetLinearVelocity(v);
    }
  }
}

namespace {

// The share of Box2D's per-step caps a wheel's body needs for a step of dt.
float WheelNeed(const b2Body& body, float dt, float motorSpin) {
  if (body.GetType() != b2_dynamicBody || !body.IsAwake() || !body.IsEnabled()) return 0;
  const float speed = body.GetLinearVelocity().Length();
  float spin = std::max(std::fabs(body.GetAngularVelocity()), motorSpin);
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetType() != b2Shape::e_circle || f->IsSensor()) continue;
    const float r = f->GetShape()->m_radius;
    // At speed 20 a wheel of radius 0.4 rolls at 50 radians per second. With dt = 0.02 that is a
    // turn of 1 radian against a cap of about 1.57, but a move of only 0.4 against 2, so the turn
    // decides.
    if (r > 0) spin = std::max(spin, speed / r);  // rolling, as soon as it touches the road
  }
  const float move = speed * dt / (PhysicsWorld::kCapShare * kMaxTranslation);
  const float turn = spin * dt / (PhysicsWorld::kCapShare * kMaxRotation);
  return std::max(move, turn);
}

}  // namespace

// Takes the neediest body of all wheel joints, and the whole world is then stepped at that rate.
// Without wheels the result is 1.
int PhysicsWorld::SubStepsNeeded(float dt) const {
  float worst = 0;
  for (const Joint2D* j : wheelJoints_) {
    b2Joint* joint = j->b2joint();
    if (!joint) continue;
    // The cast is unchecked, so wheelJoints_ must hold nothing but joints whose Box2D joint is a
    // b2WheelJoint.
    const auto* wheel = static_cast<const b2WheelJoint*>(joint);
    const float motorSpin = wheel->IsMotorEnabled() ? std::fabs(wheel->GetMotorSpeed()) : 0.f;
    worst =
        std::max({worst, WheelNeed(*joint->GetBodyA(), dt, motorSpin), WheelNeed(*joint->GetBodyB(), dt, motorSpin)});
  }
  // Rounding up keeps each sub-step within the share: 2.3 gives 3. The upper bound limits the
  // cost, so very fast wheels can still reach Box2D's caps.
  return std::clamp(static_cast<int>(std::ceil(worst)), 1, kMaxSubSteps);
}

void PhysicsWorld::PostStep() {
  for (PhysicsBody* b : bodies_) {
    b2Body* body = b->body;
    if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    Rigidbody2D* rb = b->rigidbody;
    if (b->hasMoveTarget || b->hasRotateTarget) {
      // Arrive exactly, even where Box2D's per-step cap held the motion back.
      b2Vec2 p = b->hasMoveTarget ? b2Vec2(b->moveTarget.x, b->moveTarget.y) : body->GetPosition();
      float deg = body->GetAngle() * Mathf::Rad2Deg;
      if (b->hasRotateTarget) deg += Mathf::DeltaAngle(deg, b->rotateTarget);
      body->SetTransform(p, deg * Mathf::Deg2Rad);
      // The velocity only served to reach the target; left in place, it would carry a kinematic
      // body onward in the next step.
      if (b->hasMoveTarget) body->SetLinearVelocity(b2Vec2(0, 0));
      if (b->hasRotateTarget) body->SetAngularVelocity(0);
      b->hasMoveTarget = b->hasRotateTarget = false;
    }
    if (rb && (rb->constraints() & FreezePosition)) {
      b2Vec2 p = body->GetPosition();
      int c = rb->constraints();
      if (c & FreezePositionX) p.x = b->frozenPosition.x;
      if (c & FreezePositionY) p.y = b->frozenPosition.y;
      if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
    }
    // Sleeping bodies skip the write, which leaves their transform's version alone and keeps the
    // next check cheap.
    if (!body->IsAwake()) continue;
    b2Vec2 p = body->GetPosition();
    b->transform->SetPositionAndRotation({p.x, p.y}, body->GetAngle() * Mathf::Rad2Deg);
    // Without this, the next PreStep would take the world's own write for a move by other code and
    // pull the pose back in.
    RememberPose(*b);
  }
}

void PhysicsWorld::FixedStep(float dt) {
  if (dt <= 0) return;
  if (!debugDraw_ && Physics2D::debugDraw()) {
    debugDraw_ = std::make_unique<PhysicsDebugDraw>(*this);
    render::RenderSystem::Get().AddWorldOverlay(*debugDraw_);
  }
  CreatePendingJoints();
  PreStep(dt);
  int n = SubStepsNeeded(dt);
  lastSubSteps_ = n;
  contacts_->BeginStep();
  // The sub-steps add up to dt: with dt = 0.02 and n = 4, each is 0.005.
  for (int i = 0; i < n; ++i) world_->Step(dt / static_cast<float>(n), kVelocityIterations, kPositionIterations);
  contacts_->EndStep();
  // Automatic clearing is off, so forces would pile up from one fixed step to the next without
  // this call.
  world_->ClearForces();
  PostStep();
  // Delivery waits until the transforms hold the new poses and Box2D has left Step, during which
  // the world is locked against changes.
  contacts_->Deliver(*world_);
}

}  // namespace engine::physics
