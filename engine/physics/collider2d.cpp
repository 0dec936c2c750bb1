/*
 * Ties a collider to Box2D: Attach picks a body and has the subclass add its fixtures, Detach
 * takes them off again. A non-empty fixtures_ is what counts as attached, and rigidbody_ or
 * staticBody_ tells whose body they are on. Shape setters go through Rebuild, a detach followed by
 * an attach, while material and group changes are made on the live fixtures. When a whole object
 * is switched off, the fixtures may stay parked on their disabled body.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

// Leaves the scale out, since a Box2D body has none. In toBody the scale then remains: on an
// object scaled by 2 the corner (0.5, 0.5) becomes (1, 1).
Affine2 PoseMatrix(const Transform& t) { return Affine2::TRS(t.position(), t.rotation(), {1, 1}); }

}  // namespace

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
  if (!attached()) return Attach();
  // Parked: back with the body it stayed on. A static body of its own comes back here.
  if (staticBody_ && !staticBody_->body->IsEnabled()) {
    auto& world = physics::PhysicsWorld::Get();
    staticBody_->body->SetEnabled(true);
    world.PullPose(*staticBody_);
  }
}

void Collider2D::OnDisable() {
  if (!Parks()) return Detach(true);
  if (staticBody_ && staticBody_->body->IsEnabled()) {
    staticBody_->body->SetEnabled(false);
    // Disabling the body ended its contacts, and those exits were queued; this sends them now.
    if (auto* world = physics::PhysicsWorld::Find()) world->contacts().FlushLeaving();
  }
}

bool Collider2D::Parks() const {
  // Only when its whole body leaves with it: a pooled piece going back keeps its
  // shapes on the switched-off body, and coming back costs no rebuild.
  if (!attached() || isDestroyed()) return false;
  // Switching off just the component leaves the object active, so this is false and the shapes are
  // removed. A dying body can't keep them either.
  if (rigidbody_) return !rigidbody_->gameObject().activeInHierarchy() && !rigidbody_->dying();
  return staticBody_ && !gameObject().activeInHierarchy();
}

bool Collider2D::StaysOffWith(const Transform& bodyTransform) const {
  if (!enabled()) return true;
  // Looks at activeSelf from the collider's object up to, but not including, the body's object,
  // whose own state is not the question here.
  for (const Transform* t = &transform(); t && t != &bodyTransform; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return true;
  }
  return false;
}

// Ignored pairs are dropped after the exits have gone out, so none outlives the collider.
void Collider2D::OnDestroy() {
  Detach(true);
  if (auto* w = physics::PhysicsWorld::Find()) w->ForgetIgnores(*this);
}

// Skips a dying body, so a collider that reattaches while its body goes away finds the next one
// above or becomes static.
Rigidbody2D* Collider2D::FindRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && !rb->isDestroyed() && !rb->dying()) return rb;
  }
  return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return attached() ? rigidbody_ : FindRigidbody(); }

// The lengths of the matrix columns are the scales of the two axes, whatever the rotation: columns
// (0, 2) and (-3, 0) give 2 and 3, so the result is 3.
float Collider2D::RadiusScale(const Affine2& m) {
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  return std::max(sx, sy);
}

void Collider2D::Attach() {
  if (attached() || isDestroyed()) return;
  auto& world = physics::PhysicsWorld::Get();
  Rigidbody2D* rb = FindRigidbody();
  physics::PhysicsBody* link = nullptr;
  Affine2 bodyPose;
  if (rb) {
    if (!rb->EnsureBody()) return;
    link = &rb->body();
    bodyPose = PoseMatrix(rb->transform());
  } else {
    if (!staticBody_) {
      staticBody_ = std::make_unique<physics::PhysicsBody>();
      b2BodyDef def;
      def.type = b2_staticBody;
      Vec2 p = transform().position();
      def.position.Set(p.x, p.y);
      def.angle = transform().rotation() * Mathf::Deg2Rad;
      // Contact dispatch reads this pointer back to get from a b2Body to its PhysicsBody.
      def.userData.pointer = reinterpret_cast<uintptr_t>(staticBody_.get());
      staticBody_->transform = &transform();
      staticBody_->body = world.world().CreateBody(&def);
      world.AddBody(*staticBody_);
    }
    link = staticBody_.get();
    bodyPose = PoseMatrix(transform());
  }
  layer_ = gameObject().layer & 31;
  const Affine2 toBody = bodyPose.Inverse() * transform().localToWorldMatrix();

  struct Sink : ShapeSink {
    Collider2D* self;
    b2Body* body;
    void Add(const b2Shape& shape) override {
      b2FixtureDef fd;
      fd.shape = &shape;
      // Triggers weigh nothing, so they never move a body's centre of mass.
      fd.density = self->isTrigger_ ? 0.f : 1.f;
      fd.friction = self->material_.friction;
      fd.restitution = self->material_.bounciness;
      fd.isSensor = self->isTrigger_;
      fd.userData.pointer = reinterpret_cast<uintptr_t>(self);
      // CreateFixture copies the shape, so BuildShapes may pass one from its stack.
      self->fixtures_.push_back(body->CreateFixture(&fd));
    }
  } sink;
  sink.self = this;
  sink.body = link->body;
  BuildShapes(toBody, sink);
  // A subclass may add nothing, for example when its polygon is refused. The collider then stays
  // unattached and is not listed on the body.
  if (fixtures_.empty()) return;
  link->colliders.push_back(this);
  rigidbody_ = rb;
  // Comes after the last fixture, because Box2D works the mass out again from the densities as
  // fixtures are added.
  if (rb) rb->ApplyMass();
}

// Destroying a fixture ends its contacts, which queues exits but sends none. The collider's own
// static body survives this; only Detach removes it.
void Collider2D::DetachQuietly() {
  if (fixtures_.empty()) return;
  b2Body* body = fixtures_.front()->GetBody();
  for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
  fixtures_.clear();
  if (rigidbody_) std::erase(rigidbody_->body().colliders, this);
  if (staticBody_) std::erase(staticBody_->colliders, this);
  rigidbody_ = nullptr;
}

void Collider2D::Detach(bool deliverExits) {
  auto* world = physics::PhysicsWorld::Find();
  if (!world) return;
  // Kept aside because DetachQuietly clears rigidbody_.
  Rigidbody2D* rb = rigidbody_;
  DetachQuietly();
  if (rb && !rb->dying()) rb->ApplyMass();
  if (staticBody_) {
    world->RemoveBody(*staticBody_);
    world->world().DestroyBody(staticBody_->body);
    staticBody_.reset();
  }
  // Last, so that exit callbacks meet a collider that is already fully off.
  if (deliverExits) world->contacts().FlushLeaving();
}

void Collider2D::Reattach() {
  Detach(true);
  // Asked only after the exits, whose callbacks may have switched the collider off.
  if (isActiveAndEnabled()) Attach();
}

// An unattached collider just keeps the new value for its next Attach. A parked one loses its
// shapes here and gets new ones in OnEnable.
void Collider2D::Rebuild() {
  if (attached()) Reattach();
}

void Collider2D::Refresh() { Rebuild(); }

void Collider2D::offset(Vec2 o) {
  offset_ = o;
  Rebuild();
}

void Collider2D::isTrigger(bool on) {
  // A rebuild ends the current contacts and starts them anew, so setting the same value must not
  // cause one.
  if (on == isTrigger_) return;
  isTrigger_ = on;
  Rebuild();
}

void Collider2D::collisionGroup(int group) {
  if (group == collisionGroup_) return;
  collisionGroup_ = group;
  // Makes Box2D ask ShouldCollide again about existing contacts, where the new group is read.
  for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::sharedMaterial(PhysicsMaterial2D m) {
  material_ = m;
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  if (fixtures_.empty()) return;
  // Touching pairs keep the mix they were made with unless told.
  for (b2ContactEdge* e = fixtures_.front()->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // The list belongs to the body and also holds contacts of other colliders on it.
    if (ColliderOwns(c->GetFixtureA()) || ColliderOwns(c->GetFixtureB())) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
}

bool Collider2D::ColliderOwns(const b2Fixture* f) const {
  return std::find(fixtures_.begin(), fixtures_.end(), f) != fixtures_.end();
}

Rect Collider2D::bounds() const {
  if (fixtures_.empty()) return {transform().position().x, transform().position().y, 0, 0};
  b2AABB box;
  box.lowerBound.Set(0, 0);
  box.upperBound.Set(0, 0);
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, xf, i);
      // The first box is taken as it is; merging it with the zero box would pull in the origin,
      // and a shape from x = 10 to 11 would report 0 to 11.
      if (first) {
        box = a;
        first = false;
      } else {
        box.Combine(a);
      }
    }
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  for (b2Fixture* f : fixtures_) {
    if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
  }
  return false;
}

}  // namespace engine
