#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

/// Any simple polygon (either winding); concave ones are cut into convex
/// pieces of at most eight corners.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void points(std::vector<Vec2> p);

 protected:
  void BuildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
