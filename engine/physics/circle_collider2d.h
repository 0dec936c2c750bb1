#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  /// Metres, before the object's scale (the larger axis counts).
  float radius() const { return radius_; }
  void radius(float r);

 protected:
  void BuildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
