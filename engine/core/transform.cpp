/*
 * Keeps the 2D transform tree and converts between local and world placement. Setters store local
 * values and then call MarkChanged, which gives the whole subtree new versions; localToWorldMatrix
 * compares versions and rebuilds its cached matrix only when it is stale, asking the parent first.
 * World positions pass through the parent's matrix or its inverse, while world rotation and scale
 * are accumulated up the parent chain. A parent link and the parent's child list must always
 * change together.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

// Scales first, then turns, then moves; (a, b) and (c, d) are the images of the x and y axes.
Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
  float r = degrees * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The result applies o first and this map second, which is why a parent's matrix stands on the
// left.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A zero scale on either axis has no inverse; the identity comes back instead of a division by
  // zero.
  if (std::fabs(det) < 1e-12f) return {};
  float id = 1.f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

namespace {
float Normalize360(float deg) {
  float r = std::fmod(deg, 360.f);
  // fmod keeps the sign, so -90 becomes 270 here. A tiny negative angle can round up to exactly
  // 360, which the next check turns into 0.
  if (r < 0) r += 360.f;
  if (r >= 360.f) r -= 360.f;
  return r;
}
}  // namespace

void Transform::MarkChanged() {
  hasChanged = true;
  version_ = NextVersion();
  // Descendants cache world matrices built from this one, so they need new versions too; the cost
  // grows with the subtree.
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::localPosition(Vec2 p) {
  localPosition_ = p;
  MarkChanged();
}

void Transform::localRotation(float degrees) {
  localRotation_ = degrees;
  MarkChanged();
}

void Transform::localScale(Vec2 s) {
  localScale_ = s;
  MarkChanged();
}

Affine2 Transform::localToWorldMatrix() const {
  // Versions start at 1 and worldVersion_ at 0, so the first call always computes.
  if (worldVersion_ == version_) return worldMatrix_;
  Affine2 m = Affine2::TRS(localPosition_, localRotation_, localScale_);
  worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * m : m;
  worldVersion_ = version_;
  return worldMatrix_;
}

Vec2 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::position(Vec2 world) { localPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return Normalize360(r);
}

void Transform::rotation(float degrees) { localRotation(parent_ ? degrees - parent_->rotation() : degrees); }

// Writes both fields before a single MarkChanged, so the subtree is walked once rather than twice.
void Transform::SetPositionAndRotation(Vec2 world, float degrees) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
  MarkChanged();
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate under a
// turned parent with uneven scale.
Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec2::Scale(s, p->localScale_);
  return s;
}

Vec2 Transform::TransformDirection(Vec2 v) const {
  float r = rotation() * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

Vec2 Transform::InverseTransformDirection(Vec2 v) const {
  float r = -rotation() * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before detaching, since all three depend on the old parent chain.
  Vec2 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  ++hierarchyVersion_;
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // A parent scale of 0 cannot be divided out, so that axis becomes 0 instead of infinite.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
  }
  MarkChanged();
  owner_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_->RootSiblingIndex();
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    owner_->SetRootSiblingIndex(index);
    return;
  }
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the removal, so with three siblings the last valid slot is 2 and a huge index
  // means the end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks one name per level and takes the first match in sibling order. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->owner_->name() == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
