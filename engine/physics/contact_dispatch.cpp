/*
 * Collects Box2D's contact events and turns them into the collision and trigger callbacks of
 * components. Begins and ends that occur during a step are queued in records_, because the world
 * is locked then and callbacks may change it. Deliver sends them in order, then the stays, then
 * what is left in leaving_. Ends caused outside a step, by a fixture or body being removed, go to
 * leaving_ and are sent by FlushLeaving, which can also run in the middle of a delivery.
 */
#include "engine/physics/contact_dispatch.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/safe_call.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::physics {
namespace {

// Attach stores the collider in the fixture; a fixture made elsewhere without user data gives
// null.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Rigidbody2D* RigidbodyOf(b2Body* b) {
  auto* link = reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer);
  return link ? link->rigidbody : nullptr;
}

Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

bool Receives(const GameObject& o) { return o.activeInHierarchy() && !o.isDestroying(); }

// Only components whose type overrides the callback (`bit`) are called.
template <class F>
void CallAll(GameObject& o, uint8_t bit, const char* what, F&& fn) {
  if (!(o.contactHandlers() & bit)) return;
  auto& list = o.components();
  const size_t n = list.size();
  // Components added by a callback lie past n and are not called this time; the second test guards
  // against a list that got shorter. The entry is fetched by index each round because the list may
  // move in memory.
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i].get();
    if (c->isDestroyed() || !(c->contactHandlers() & bit)) continue;
    detail::SafeCall(o.name(), what, [&] { fn(*c); });
  }
}

// The collider's object, then the body's object when that is another one.
template <class F>
void CallReceivers(Collider2D& self, Rigidbody2D* body, uint8_t bit, const char* what, F&& fn) {
  GameObject& own = self.gameObject();
  if (Receives(own)) CallAll(own, bit, what, fn);
  // A collider on a child object reports to the child and then to the body's object. When both are
  // the same object it is called once. The body is checked only now, since the first callbacks may
  // have destroyed it.
  if (body && !body->isDestroyed() && &body->gameObject() != &own && Receives(body->gameObject())) {
    CallAll(body->gameObject(), bit, what, fn);
  }
}

// The contact callbacks that the objects a collider reports to listen for.
uint8_t Listeners(const Collider2D& c, const Rigidbody2D* body) {
  uint8_t m = c.gameObject().contactHandlers();
  if (body && &body->gameObject() != &c.gameObject()) m |= body->gameObject().contactHandlers();
  return m;
}

Collision2D SideOf(const ContactDispatch::Record& r, bool sideA) {
  Collision2D c;
  Collider2D* self = sideA ? r.a.get() : r.b.get();
  Collider2D* other = sideA ? r.b.get() : r.a.get();
  c.collider = other;
  c.otherCollider = self;
  c.rigidbody = sideA ? r.bodyB.get() : r.bodyA.get();
  c.otherRigidbody = sideA ? r.bodyA.get() : r.bodyB.get();
  // Other minus self: if A falls at -3 onto a resting B, A receives 3 and B receives -3 in y.
  c.relativeVelocity = sideA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
  c.contactCount = r.pointCount;
  for (int i = 0; i < r.pointCount; ++i) {
    ContactPoint2D& p = c.contacts[static_cast<size_t>(i)];
    p.point = r.points[i];
    // Box2D's normal points from A to B. For a ball A lying on ground B it is (0, -1), so the ball
    // is given (0, 1), out of the ground.
    p.normal = sideA ? -r.normal : r.normal;
    p.separation = r.separations[i];
    p.relativeVelocity = c.relativeVelocity;
    p.collider = other;
    p.otherCollider = self;
    p.rigidbody = c.rigidbody;
    p.otherRigidbody = c.otherRigidbody;
  }
  return c;
}

// Order is ignored, as a later contact of the same two colliders may name them the other way
// round.
bool SamePair(const ContactDispatch::Record& x, const ContactDispatch::Record& y) {
  return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
}

}  // namespace

bool ContactDispatch::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  // Row of a's layer, bit of b's: layers 3 and 5 test bit 5 of row 3. Which one is a depends on
  // Box2D, so the matrix has to hold the same answer in both rows.
  if (!((LayerMatrix()[a->cachedLayer() & 31] >> (b->cachedLayer() & 31)) & 1u)) return false;
  if (a->collisionGroup() != 0 && a->collisionGroup() == b->collisionGroup()) return false;
  // The counts are a cheap first test; the pair is looked up only when both colliders ignore
  // something.
  if (a->ignoreCount > 0 && b->ignoreCount > 0 && world_ && world_->IsIgnored(*a, *b)) return false;
  return true;
}

// Copies what the callbacks will need, because the b2Contact may be gone by the time they run.
// Sensors have no contact points, and an ending contact is recorded without them.
ContactDispatch::Record ContactDispatch::Make(Kind kind, b2Contact* contact, bool withPoints) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Record r{};
  r.kind = kind;
  r.trigger = fa->IsSensor() || fb->IsSensor();
  r.a = ColliderOf(fa);
  r.b = ColliderOf(fb);
  r.bodyA = RigidbodyOf(fa->GetBody());
  r.bodyB = RigidbodyOf(fb->GetBody());
  r.velocityA = V(fa->GetBody()->GetLinearVelocity());
  r.velocityB = V(fb->GetBody()->GetLinearVelocity());
  if (withPoints && !r.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    r.pointCount = contact->GetManifold()->pointCount;
    r.normal = V(wm.normal);
    for (int i = 0; i < r.pointCount; ++i) {
      r.points[i] = V(wm.points[i]);
      r.separations[i] = wm.separations[i];
    }
  }
  return r;
}

void ContactDispatch::BeginContact(b2Contact* contact) {
  if (!ColliderOf(contact->GetFixtureA()) || !ColliderOf(contact->GetFixtureB())) return;
  records_.push_back(Make(Kind::Begin, contact, true));
  // Remembered so that SendStays does not add a stay to the enter of the same step.
  begunThisStep_.push_back(contact);
}

void ContactDispatch::EndContact(b2Contact* contact) {
  // During a step the end joins records_, keeping its place among the begins; otherwise it waits
  // in leaving_ for a flush.
  if (!ColliderOf(contact->GetFixtureA()) || !ColliderOf(contact->GetFixtureB())) return;
  (inStep_ ? records_ : leaving_).push_back(Make(Kind::End, contact, false));
}

void ContactDispatch::SayGoodbye(b2Joint* joint) {
  // Box2D destroys a body's joints along with it, so the pointer would be left dangling.
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

void ContactDispatch::SayGoodbye(b2Fixture*) {
  // Colliders take their fixtures off before a body goes, so none is left here.
}

void ContactDispatch::Send(const Record& r) {
  Collider2D* a = r.a.get();
  Collider2D* b = r.b.get();
  if (!a || !b) return;
  // An exit is sent even to detached colliders, as detaching is often what caused it. Enters and
  // stays need both still in the world.
  if (r.kind != Kind::End && (!a->attached() || !b->attached())) return;
  for (int side = 0; side < 2; ++side) {
    const bool sideA = side == 0;
    Collider2D& self = sideA ? *a : *b;
    Collider2D& other = sideA ? *b : *a;
    Rigidbody2D* body = sideA ? r.bodyA.get() : r.bodyB.get();
    if (r.trigger) {
      switch (r.kind) {
        case Kind::Begin:
          CallReceivers(self, body, kTriggerEnter, "OnTriggerEnter2D",
                        [&](Component& c) { c.OnTriggerEnter2D(other); });
          break;
        case Kind::Stay:
          CallReceivers(self, body, kTriggerStay, "OnTriggerStay2D", [&](Component& c) { c.OnTriggerStay2D(other); });
          break;
        case Kind::End:
          CallReceivers(self, body, kTriggerExit, "OnTriggerExit2D", [&](Component& c) { c.OnTriggerExit2D(other); });
          break;
      }
      continue;
    }
    const Collision2D col = SideOf(r, sideA);
    switch (r.kind) {
      case Kind::Begin:
        CallReceivers(self, body, kCollisionEnter, "OnCollisionEnter2D",
                      [&](Component& c) { c.OnCollisionEnter2D(col); });
        break;
      case Kind::Stay:
        CallReceivers(self, body, kCollisionStay, "OnCollisionStay2D", [&](Component& c) { c.OnCollisionStay2D(col); });
        break;
      case Kind::End:
        CallReceivers(self, body, kCollisionExit, "OnCollisionExit2D", [&](Component& c) { c.OnCollisionExit2D(col); });
        break;
    }
    // A callback may have switched a side off; its exit has been delivered then.
    if (r.kind != Kind::End && (!a->attached() || !b->attached())) return;
  }
}

void ContactDispatch::Deliver(b2World& world) {
  inDelivery_ = true;
  for (delivering_ = 0; delivering_ < records_.size(); ++delivering_) {
    if (records_[delivering_].cancelled) continue;
    // A copy, so that nothing a callback does to records_ can disturb the record being sent.
    Record r = records_[delivering_];
    Send(r);
  }
  records_.clear();
  SendStays(world);
  // Kept until here because SendStays searches it.
  begunThisStep_.clear();
  inDelivery_ = false;
  // Sends exits that were queued during the callbacks but not flushed, as DetachQuietly leaves
  // them.
  FlushLeaving();
}

void ContactDispatch::SendStays(b2World& world) {
  // Sorted by address for the binary search below.
  std::sort(begunThisStep_.begin(), begunThisStep_.end());
  stays_.clear();
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    // Box2D also lists pairs whose bounding boxes overlap without the shapes touching.
    if (!c->IsTouching()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    // A pair gets no stays while both bodies sleep; one awake body is enough.
    if (!fa->GetBody()->IsAwake() && !fb->GetBody()->IsAwake()) continue;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) continue;
    // Piles of touching bodies are the rule in a stage: build a stay only for a listener.
    const uint8_t bit = fa->IsSensor() || fb->IsSensor() ? kTriggerStay : kCollisionStay;
    if (!((Listeners(*a, RigidbodyOf(fa->GetBody())) | Listeners(*b, RigidbodyOf(fb->GetBody()))) & bit)) continue;
    if (std::binary_search(begunThisStep_.begin(), begunThisStep_.end(), c)) continue;
    stays_.push_back(Make(Kind::Stay, c, true));
  }
  lastStays_ = stays_.size();
  // Sent only after the walk, because a callback may destroy contacts and break the list being
  // followed.
  for (const Record& r : stays_) Send(r);
}

void ContactDispatch::FlushLeaving() {
  // An exit callback can switch off more colliders and so queue more exits. The batch is moved out
  // first, so new ones go into an empty leaving_ and a nested flush does not send the same exit
  // twice.
  while (!leaving_.empty()) {
    auto batch = std::move(leaving_);
    leaving_.clear();
    for (Record& r : batch) {
      // An enter not yet delivered for the same pair: neither is delivered.
      bool cancelled = false;
      if (inDelivery_) {
        // Starts after the record being sent, whose enter is already on its way and needs its
        // exit. With record 1 in progress and a begin for the pair at 3, that begin is marked
        // cancelled and this exit is dropped. One exit cancels one begin, so pairs touching with
        // several fixtures stay balanced.
        for (size_t i = delivering_ + 1; i < records_.size(); ++i) {
          Record& later = records_[i];
          if (!later.cancelled && later.kind == Kind::Begin && SamePair(later, r)) {
            later.cancelled = true;
            cancelled = true;
            break;
          }
        }
      }
      if (!cancelled) Send(r);
    }
  }
}

}  // namespace engine::physics
