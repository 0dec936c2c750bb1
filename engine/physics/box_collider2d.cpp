/*
 * Builds one Box2D polygon from the size and offset. The setters store the value and call Rebuild,
 * which leads back to BuildShapes if the collider is attached.
 */
#include "engine/physics/box_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/shape_util.h"

namespace engine {

void BoxCollider2D::size(Vec2 s) {
  size_ = s;
  Rebuild();
}

void BoxCollider2D::edgeRadius(float r) {
  edgeRadius_ = std::max(r, 0.f);
  Rebuild();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) const {
  // Half extents: a size of 2 by 1 gives 1 and 0.5. Negative sizes count as positive, and the
  // floor keeps a zero size from making a flat polygon.
  Vec2 h{std::max(std::fabs(size_.x) / 2, 0.0025f), std::max(std::fabs(size_.y) / 2, 0.0025f)};
  Vec2 o = offset();
  Vec2 corners[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = toBody.Point(corners[i]);
    pts[i].Set(p.x, p.y);
  }
  b2PolygonShape box;
  if (!physics::SetPolygon(box, pts, 4)) return;
  if (edgeRadius_ > 0) box.m_radius = edgeRadius_ * RadiusScale(toBody);
  sink.Add(box);
}

}  // namespace engine
