#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

/// A box with round ends, made of two circles and the box between them.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void size(Vec2 s);
  CapsuleDirection2D direction() const { return direction_; }
  void direction(CapsuleDirection2D d);

 protected:
  void BuildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
