/*
 * Holds the global physics settings and answers ray and overlap queries against the Box2D world.
 * The settings live in one static object that exists without a world; changes to gravity or to the
 * layer matrix are also passed on to a world if there is one. Queries find nothing when there is
 * no world. They share one filter, Passes, which the callbacks apply to the fixtures Box2D offers
 * before they keep the nearest hit or gather colliders.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

// Box2D needs a finite ray; no stage is longer than this.
constexpr float kLongestRay = 100000.f;

struct Settings {
  std::array<std::string, Physics2D::kLayerCount> names;
  std::array<uint32_t, Physics2D::kLayerCount> matrix;
  Vec2 gravity{0, -9.81f};
  bool hitTriggers = true;
  bool debugDraw = false;

  Settings() { Reset(); }
  // Leaves debugDraw as it is, unlike the static reset below, which replaces the whole object.
  void Reset() {
    names = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    // All bits set: every layer collides with every layer, itself included.
    matrix.fill(~uint32_t{0});
    gravity = {0, -9.81f};
    hitTriggers = true;
  }
};

// Built on the first call, so static initialisers elsewhere can use it whatever order they run in.
Settings& S() {
  static Settings s;
  return s;
}

// The variable exists for the side effect of its initialiser, which registers the reset.
[[maybe_unused]] const int kSettingsReset = StaticResets::Add([] { S() = Settings{}; });

bool ValidLayer(int l) { return l >= 0 && l < Physics2D::kLayerCount; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A fixture without a collider never passes. The & 31 keeps the shift within the 32 bits of the
// mask: layer 4 passes if bit 4 is set.
bool Passes(b2Fixture* f, LayerMask mask) {
  Collider2D* c = ColliderOf(f);
  if (!c) return false;
  if (f->IsSensor() && !S().hitTriggers) return false;
  return (mask >> (c->gameObject().layer & 31)) & 1u;
}

class RayCallback : public b2RayCastCallback {
 public:
  explicit RayCallback(LayerMask mask) : mask_(mask) {}
  // Box2D reports fixtures in no fixed order. Returning -1 skips this one, and returning the
  // fraction cuts the ray there, so after a hit at 0.7 a nearer one at 0.3 can still replace it.
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    if (!Passes(f, mask_)) return -1;
    if (fraction < best_) {
      best_ = fraction;
      hit.collider = ColliderOf(f);
      hit.point = {p.x, p.y};
      hit.normal = {n.x, n.y};
      hit.fraction = fraction;
    }
    return fraction;
  }
  RaycastHit2D hit;

 private:
  LayerMask mask_;
  // Fractions end at 1, so the first hit is always taken.
  float best_ = 2;
};

// Gathers distinct colliders whose shapes touch a test shape.
class OverlapCallback : public b2QueryCallback {
 public:
  OverlapCallback(const b2Shape& shape, const b2Transform& xf, LayerMask mask, size_t limit)
      : shape_(shape), xf_(xf), mask_(mask), limit_(limit) {}
  // The query matches bounding boxes, so the exact shapes are tested here. Returning true goes on
  // to the next fixture, false ends the query.
  bool ReportFixture(b2Fixture* f) override {
    if (!Passes(f, mask_)) return true;
    Collider2D* c = ColliderOf(f);
    // A collider can own several fixtures but is listed once.
    if (std::find(found.begin(), found.end(), c) != found.end()) return true;
    const b2Shape* s = f->GetShape();
    // A chain has one child per edge, and one touching child is enough.
    for (int i = 0; i < s->GetChildCount(); ++i) {
      if (b2TestOverlap(s, i, &shape_, 0, f->GetBody()->GetTransform(), xf_)) {
        found.push_back(c);
        break;
      }
    }
    return found.size() < limit_;
  }
  std::vector<Collider2D*> found;

 private:
  const b2Shape& shape_;
  b2Transform xf_;
  LayerMask mask_;
  size_t limit_;
};

std::vector<Collider2D*> Overlap(const b2Shape& shape, LayerMask mask, size_t limit) {
  auto* w = physics::PhysicsWorld::Find();
  // The callback compares with the limit after adding, so a limit of 0 has to be turned away here.
  if (!w || limit == 0) return {};
  // The test shapes are already in world coordinates, hence the identity transform.
  b2Transform xf;
  xf.SetIdentity();
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  OverlapCallback cb(shape, xf, mask, limit);
  w->world().QueryAABB(&cb, box);
  return std::move(cb.found);
}

b2PolygonShape AreaShape(Vec2 a, Vec2 b) {
  b2PolygonShape box;
  // The corners may come in any order, and a flat area still gets a valid polygon: (3, 1) and (1,
  // 1) give half sizes 1 and 0.0005 around (2, 1).
  float hx = std::max(std::fabs(a.x - b.x) / 2, 0.0005f), hy = std::max(std::fabs(a.y - b.y) / 2, 0.0005f);
  box.SetAsBox(hx, hy, b2Vec2((a.x + b.x) / 2, (a.y + b.y) / 2), 0);
  return box;
}

int CopyOut(const std::vector<Collider2D*>& found, std::span<Collider2D*> results) {
  size_t n = std::min(found.size(), results.size());
  std::copy_n(found.begin(), n, results.begin());
  return static_cast<int>(n);
}

}  // namespace

namespace physics {
// Points at the live matrix. Resets assign in place, so the pointer stays valid and later changes
// show through it.
const uint32_t* LayerMatrix() { return S().matrix.data(); }
}  // namespace physics

int Physics2D::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match one of them.
  if (name.empty()) return -1;
  auto& names = S().names;
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[i] == name) return i;
  }
  return -1;
}

std::string Physics2D::LayerToName(int layer) { return ValidLayer(layer) ? S().names[layer] : std::string(); }

void Physics2D::SetLayerName(int layer, std::string name) {
  if (ValidLayer(layer)) S().names[layer] = std::move(name);
}

// Unknown names add nothing. With the default names, "Water" and "UI" give bits 4 and 5, which is
// 48.
LayerMask Physics2D::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    if (l >= 0) m |= LayerMask{1} << l;
  }
  return m;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& m = S().matrix;
  // Both halves of the matrix are written together, so checking one bit of the pair is enough.
  if (((m[a] >> b) & 1u) == (ignore ? 0u : 1u)) return;  // as it is: nothing to filter again
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  if (auto* w = physics::PhysicsWorld::Find()) w->RefilterLayers((1u << a) | (1u << b));
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return !((S().matrix[a] >> b) & 1u);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) { return ValidLayer(layer) ? S().matrix[layer] : 0; }

// Goes pair by pair, so the other layers' rows change too: mask 0 for layer 4 clears bit 4 in
// every row.
void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) {
  if (!ValidLayer(layer)) return;
  for (int other = 0; other < kLayerCount; ++other) IgnoreLayerCollision(layer, other, !((mask >> other) & 1u));
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  physics::PhysicsWorld::Get().SetIgnored(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
  auto* w = physics::PhysicsWorld::Find();
  return w && w->IsIgnored(a, b);
}

void Physics2D::ResetSettings() {
  S().Reset();
  if (auto* w = physics::PhysicsWorld::Find()) {
    w->world().SetGravity(b2Vec2(S().gravity.x, S().gravity.y));
    w->RefilterLayers(~0u);
  }
}

Vec2 Physics2D::gravity() { return S().gravity; }

void Physics2D::gravity(Vec2 g) {
  S().gravity = g;
  if (auto* w = physics::PhysicsWorld::Find()) w->world().SetGravity(b2Vec2(g.x, g.y));
}

bool Physics2D::queriesHitTriggers() { return S().hitTriggers; }
void Physics2D::queriesHitTriggers(bool on) { S().hitTriggers = on; }
bool Physics2D::debugDraw() { return S().debugDraw; }
void Physics2D::debugDraw(bool on) { S().debugDraw = on; }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) {
  auto* w = physics::PhysicsWorld::Find();
  Vec2 dir = direction.normalized();
  // Written as !(distance > 0) so that NaN is turned away as well; a zero direction gives no ray
  // to cast.
  if (!w || dir == Vec2{} || !(distance > 0)) return {};
  float len = std::min(distance, kLongestRay);
  Vec2 end = origin + dir * len;
  RayCallback cb(layerMask);
  w->world().RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  RaycastHit2D hit = cb.hit;
  if (hit) {
    // The fraction refers to the clipped length: an infinite distance is cast as 100000, so a
    // fraction of 0.0002 is 20 units.
    hit.distance = hit.fraction * len;
    hit.rigidbody = hit.collider->attachedRigidbody();
  }
  return hit;
}

int Physics2D::OverlapCircle(Vec2 point, float radius, LayerMask layerMask, std::span<Collider2D*> results) {
  b2CircleShape circle;
  circle.m_p.Set(point.x, point.y);
  circle.m_radius = std::max(radius, 0.f);
  // The span's size is also the search limit, so the query stops once the span is full.
  return CopyOut(Overlap(circle, layerMask, results.size()), results);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, LayerMask layerMask) {
  Collider2D* first = nullptr;
  OverlapCircle(point, radius, layerMask, std::span<Collider2D*>(&first, 1));
  return first;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask) {
  b2CircleShape circle;
  circle.m_p.Set(point.x, point.y);
  circle.m_radius = std::max(radius, 0.f);
  return Overlap(circle, layerMask, SIZE_MAX);
}

int Physics2D::OverlapArea(Vec2 a, Vec2 b, LayerMask layerMask, std::span<Collider2D*> results) {
  return CopyOut(Overlap(AreaShape(a, b), layerMask, results.size()), results);
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vec2 a, Vec2 b, LayerMask layerMask) {
  return Overlap(AreaShape(a, b), layerMask, SIZE_MAX);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask layerMask) {
  auto* w = physics::PhysicsWorld::Find();
  if (!w) return nullptr;
  struct Cb : b2QueryCallback {
    b2Vec2 p;
    LayerMask mask;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      // The 2 mm box merely finds candidates; TestPoint decides. Box2D's edges and chains have no
      // inside, so they are never found here.
      if (Passes(f, mask) && f->TestPoint(p)) found = ColliderOf(f);
      return found == nullptr;
    }
  } cb;
  cb.p.Set(point.x, point.y);
  cb.mask = layerMask;
  b2AABB box;
  box.lowerBound = cb.p - b2Vec2(0.001f, 0.001f);
  box.upperBound = cb.p + b2Vec2(0.001f, 0.001f);
  w->world().QueryAABB(&cb, box);
  return cb.found;
}

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }
// A ray that hit nothing has no collider, so the result can be null.
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
