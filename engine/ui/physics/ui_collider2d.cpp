/*
 * Gives a UI element a Box2D shape by way of the UiRigidbody2D on the same object. Enabling
 * attaches the collider to that body, which calls CreateFixture once it has a Box2D body; the box
 * and circle classes supply the shape through MakeShape. The property setters store a value and
 * rebuild the fixture through Refresh.
 */
#include "engine/ui/physics/ui_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/physics/ui_physics_world.h"
#include "engine/ui/physics/ui_rigidbody2d.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Smallest half-side or radius; at 100 units per metre it is half a unit, so a zero scale still
// yields a shape with some area.
constexpr float kMinMetres = 0.005f;

Vec2 RectSize(const GameObject& go) {
  if (auto* rt = const_cast<GameObject&>(go).GetComponent<RectTransform>()) return rt->size();
  return {100, 100};
}

}  // namespace

UiCollider2D::~UiCollider2D() = default;

void UiCollider2D::OnEnable() {
  auto* rb = gameObject().GetComponent<UiRigidbody2D>();
  if (!rb) {
    rb = &gameObject().AddComponent<UiRigidbody2D>();
    rb->bodyType(UiBodyType::Static);
  }
  // Set before Attach, because CreateFixture finds the physics world, and so the scale, through
  // body_.
  body_ = rb;
  rb->Attach(*this);
}

void UiCollider2D::OnDisable() {
  if (body_) body_->Detach(*this);
  body_ = nullptr;
}

void UiCollider2D::OnDestroy() { OnDisable(); }

void UiCollider2D::isTrigger(bool on) {
  isTrigger_ = on;
  Refresh();
}

void UiCollider2D::friction(float f) {
  friction_ = f;
  Refresh();
}

void UiCollider2D::bounciness(float b) {
  bounciness_ = b;
  Refresh();
}

void UiCollider2D::offset(Vec2 o) {
  offset_ = o;
  Refresh();
}

// With no fixture the new values wait for the next CreateFixture. A rebuilt fixture starts its
// contacts anew, so changing the friction of a crate at rest raises collisionEnter again. Box2D
// recomputes the mass when fixtures change, hence ApplyMass.
void UiCollider2D::Refresh() {
  if (!fixture_ || !body_ || !body_->b2body()) return;
  b2Body& b = *body_->b2body();
  DestroyFixture();
  CreateFixture(b);
  body_->ApplyMass();
}

void UiCollider2D::CreateFixture(b2Body& body) {
  if (fixture_) return;
  UiPhysicsWorld* world = body_ ? body_->physicsWorld() : nullptr;
  builtScale_ = world ? world->ScaleOf(transform()) : transform().lossyScale();
  b2FixtureDef def;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.isSensor = isTrigger_;
  def.density = 1;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = MakeShape(body, def, builtScale_);
}

void UiCollider2D::DestroyFixture() {
  if (fixture_ && fixture_->GetBody()) fixture_->GetBody()->DestroyFixture(fixture_);
  fixture_ = nullptr;
}

// ---- box ----

void UiBoxCollider2D::size(Vec2 s) {
  size_ = s;
  Refresh();
}

b2Fixture* UiBoxCollider2D::MakeShape(b2Body& body, b2FixtureDef& def, Vec2 scale) {
  Vec2 s = size_.x > 0 && size_.y > 0 ? size_ : RectSize(gameObject());
  const float k = 1 / UiPhysicsWorld::kUnitsPerMetre;
  // A 300 by 60 box at scale 1 gives half-sides of 1.5 and 0.3 metres.
  const float hx = std::max(std::abs(s.x * scale.x) * k / 2, kMinMetres);
  const float hy = std::max(std::abs(s.y * scale.y) * k / 2, kMinMetres);
  b2PolygonShape shape;
  shape.SetAsBox(hx, hy, {offset().x * scale.x * k, offset().y * scale.y * k}, 0);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

// ---- circle ----

void UiCircleCollider2D::radius(float r) {
  radius_ = r;
  Refresh();
}

b2Fixture* UiCircleCollider2D::MakeShape(b2Body& body, b2FixtureDef& def, Vec2 scale) {
  const float r = radius_ > 0 ? radius_ : RectSize(gameObject()).x / 2;
  const float k = 1 / UiPhysicsWorld::kUnitsPerMetre;
  b2CircleShape shape;
  // Taking the larger axis scale keeps it round: radius 40 at scale (2, 1) gives 0.8 metres.
  shape.m_radius = std::max(r * std::max(std::abs(scale.x), std::abs(scale.y)) * k, kMinMetres);
  shape.m_p.Set(offset().x * scale.x * k, offset().y * scale.y * k);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace engine::ui
