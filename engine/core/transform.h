#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

/// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
  Affine2 operator*(const Affine2& o) const;
  Vec2 Point(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 Vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 Inverse() const;
};

/// Position, rotation (degrees, counter-clockwise) and scale of a game object
/// in a 2D hierarchy. Children are kept in sibling order, which is also the UI's
/// draw order.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec2 localPosition() const { return localPosition_; }
  void localPosition(Vec2 p);
  /// Local rotation in degrees.
  float localRotation() const { return localRotation_; }
  void localRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void localScale(Vec2 s);

  Vec2 position() const;
  void position(Vec2 world);
  /// World rotation in degrees, 0 to 360.
  float rotation() const;
  void rotation(float degrees);
  Vec2 lossyScale() const;
  /// Sets world position and rotation together (what a physics body writes back).
  void SetPositionAndRotation(Vec2 world, float degrees);
  void Translate(Vec2 delta) { position(position() + delta); }
  void Rotate(float degrees) { localRotation(localRotation_ + degrees); }

  /// Kept until this transform or a parent changes.
  Affine2 localToWorldMatrix() const;
  Vec2 TransformPoint(Vec2 p) const { return localToWorldMatrix().Point(p); }
  Vec2 InverseTransformPoint(Vec2 p) const { return localToWorldMatrix().Inverse().Point(p); }
  Vec2 TransformVector(Vec2 v) const { return localToWorldMatrix().Vector(v); }
  Vec2 InverseTransformVector(Vec2 v) const { return localToWorldMatrix().Inverse().Vector(v); }
  /// Direction only: rotation, no scale.
  Vec2 TransformDirection(Vec2 v) const;
  Vec2 InverseTransformDirection(Vec2 v) const;
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }

  Transform* parent() const { return parent_; }
  Transform& root();
  /// Reparents; keeps the world position, rotation and scale unless told not to.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A descendant by name, or by a path of names joined with '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  /// Set whenever this transform or an ancestor moved; the reader clears it.
  bool hasChanged = true;
  /// Changes (to a value never used before) whenever this transform or an
  /// ancestor moves, turns, scales or is reparented: what readers that keep
  /// something worked out from the world placement compare.
  uint64_t version() const { return version_; }
  /// Changes whenever any transform anywhere is reparented.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }

 private:
  friend class GameObject;
  friend class Engine;
  void MarkChanged();
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec2 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  uint64_t version_ = NextVersion();
  mutable uint64_t worldVersion_ = 0;  // the version worldMatrix_ was worked out at
  mutable Affine2 worldMatrix_;
  static uint64_t NextVersion() { return ++lastVersion_; }
  static inline uint64_t lastVersion_ = 0;
  static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
