/*
 * Builds one Box2D circle; a negative radius is stored as 0, and the built circle still has a
 * small minimum radius, so it never vanishes.
 */
#include "engine/physics/circle_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

void CircleCollider2D::radius(float r) {
  radius_ = std::max(r, 0.f);
  Rebuild();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) const {
  b2CircleShape circle;
  Vec2 c = toBody.Point(offset());
  circle.m_p.Set(c.x, c.y);
  circle.m_radius = std::max(radius_ * RadiusScale(toBody), 0.0025f);
  sink.Add(circle);
}

}  // namespace engine
