#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

/// A rectangle centred on the offset, optionally with rounded corners.
class BoxCollider2D : public Collider2D {
 public:
  /// Metres, before the object's scale.
  Vec2 size() const { return size_; }
  void size(Vec2 s);
  /// Rounds the corners by this many metres, outside the size.
  float edgeRadius() const { return edgeRadius_; }
  void edgeRadius(float r);

 protected:
  void BuildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace engine
