#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

class b2Fixture;
class b2Body;
struct b2FixtureDef;

namespace engine::ui {

class UiRigidbody2D;

/// A shape of a UI physics body, in the element's own units (scaled with it).
/// A collider whose object has no UiRigidbody2D gets a static one. A trigger
/// only reports what enters it. Contacts that begin are handed out after the
/// step: `collisionEnter` on both colliders of a touch, `triggerEnter` on the
/// trigger with what entered it.
class UiCollider2D : public Component {
 public:
  ~UiCollider2D() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool isTrigger() const { return isTrigger_; }
  void isTrigger(bool on);
  float friction() const { return friction_; }
  void friction(float f);
  float bounciness() const { return bounciness_; }
  void bounciness(float b);
  /// The shape's centre from the element's pivot, local units.
  Vec2 offset() const { return offset_; }
  void offset(Vec2 o);

  Event<UiCollider2D&> collisionEnter;
  Event<UiCollider2D&> triggerEnter;

  /// The body it belongs to (null while disabled).
  UiRigidbody2D* attachedRigidbody() const { return body_; }
  /// Builds the shape again (after the element's scale changed).
  void Refresh();

  // ---- used by the body ----
  void CreateFixture(b2Body& body);
  void DestroyFixture();
  /// The element's scale as the fixture was built with it.
  Vec2 builtScale() const { return builtScale_; }

 protected:
  /// Adds the shape (metres, in the body's space) to the Box2D body with `def`'s material.
  virtual b2Fixture* MakeShape(b2Body& body, b2FixtureDef& def, Vec2 scale) = 0;

 private:
  b2Fixture* fixture_ = nullptr;
  UiRigidbody2D* body_ = nullptr;
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  Vec2 offset_;
  Vec2 builtScale_{1, 1};
};

/// A box; a zero size takes the element's rectangle.
class UiBoxCollider2D : public UiCollider2D {
 public:
  Vec2 size() const { return size_; }
  void size(Vec2 s);

 protected:
  b2Fixture* MakeShape(b2Body& body, b2FixtureDef& def, Vec2 scale) override;

 private:
  Vec2 size_;
};

/// A circle; a zero radius takes half the element's width.
class UiCircleCollider2D : public UiCollider2D {
 public:
  float radius() const { return radius_; }
  void radius(float r);

 protected:
  b2Fixture* MakeShape(b2Body& body, b2FixtureDef& def, Vec2 scale) override;

 private:
  float radius_ = 0;
};

}  // namespace engine::ui
