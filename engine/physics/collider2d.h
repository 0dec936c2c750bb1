#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_body.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

/// Base of every collider. Its shapes join the nearest Rigidbody2D on its
/// object or above it; without one the collider is a static body of its own.
/// Shapes are taken in the object's scale when they are built; changing a
/// shape property rebuilds them.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Shift of the shape in the object's local space.
  Vec2 offset() const { return offset_; }
  void offset(Vec2 o);
  /// A trigger reports overlaps (OnTrigger...) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void isTrigger(bool on);
  PhysicsMaterial2D sharedMaterial() const { return material_; }
  void sharedMaterial(PhysicsMaterial2D m);
  float friction() const { return material_.friction; }
  /// Colliders that share a group other than 0 never touch each other (the
  /// bones of one ragdoll); 0 is no group.
  int collisionGroup() const { return collisionGroup_; }
  void collisionGroup(int group);
  float bounciness() const { return material_.bounciness; }

  Rigidbody2D* attachedRigidbody() const;
  /// The nearest Rigidbody2D on this object or above it.
  Rigidbody2D* FindRigidbody() const;
  /// World-space box around the shapes (empty when the collider is off).
  Rect bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  /// The collider is in the world now.
  bool attached() const { return !fixtures_.empty(); }

  /// Builds the shapes again from the transform (after a scale change, say).
  void Refresh();

  // ---- engine side ----
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  int cachedLayer() const { return layer_; }
  void cachedLayer(int l) { layer_ = l; }
  int ignoreCount = 0;
  /// Takes the shapes off a body that is going away; the body's owner delivers the exits.
  void DetachQuietly();
  /// Puts the shapes on the right body (after a body came or went above it).
  void Reattach();
  /// Parked on a switched-off body, but switched off itself meanwhile (or below
  /// an object that was): it must not come back with the body.
  bool StaysOffWith(const Transform& bodyTransform) const;

 protected:
  /// Adds shapes to the sink; `toBody` maps the collider's local space to the body's.
  struct ShapeSink {
    virtual ~ShapeSink() = default;
    virtual void Add(const b2Shape& shape) = 0;
  };
  virtual void BuildShapes(const Affine2& toBody, ShapeSink& sink) const = 0;
  /// A shape property changed.
  void Rebuild();
  /// Largest scale factor of the object, for radii.
  static float RadiusScale(const Affine2& m);

 private:
  friend class Rigidbody2D;
  void Attach();
  void Detach(bool deliverExits);
  /// Leaving with its body's object: the shapes stay where they are.
  bool Parks() const;
  bool ColliderOwns(const b2Fixture* f) const;

  Vec2 offset_;
  bool isTrigger_ = false;
  PhysicsMaterial2D material_;
  std::vector<b2Fixture*> fixtures_;
  Rigidbody2D* rigidbody_ = nullptr;                  // the body the shapes are on, if any
  std::unique_ptr<physics::PhysicsBody> staticBody_;  // otherwise our own
  int layer_ = 0;
  int collisionGroup_ = 0;
};

}  // namespace engine
