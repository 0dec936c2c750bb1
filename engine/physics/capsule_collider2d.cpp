/*
 * Builds a capsule from circles and a box, all in the collider's local space and then mapped to
 * the body's. The setters store their value and rebuild the shapes if the collider is attached.
 */
#include "engine/physics/capsule_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/shape_util.h"

namespace engine {

void CapsuleCollider2D::size(Vec2 s) {
  size_ = s;
  Rebuild();
}

void CapsuleCollider2D::direction(CapsuleDirection2D d) {
  direction_ = d;
  Rebuild();
}

void CapsuleCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) const {
  // Box2D 2.4 has no capsule: two end circles and the box between their centres.
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float w = std::max(std::fabs(size_.x), 0.005f), h = std::max(std::fabs(size_.y), 0.005f);
  // The default 0.5 by 1 upright capsule has r = 0.25 and half = 0.25. When the long side is not
  // the longer one, as with 1 by 0.5 upright, r is 0.25 and half is 0: a plain circle.
  float r = (vertical ? std::min(w, h * 1.f) : std::min(h, w)) / 2;
  float half = std::max((vertical ? h : w) / 2 - r, 0.f);
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 o = offset();
  // Non-uniform scale squashes the ends; the circles take the scale across the axis.
  Vec2 across = toBody.Vector(vertical ? Vec2{1, 0} : Vec2{0, 1});
  float rr = std::max(r * across.magnitude(), 0.0025f);
  for (float s : {-1.f, 1.f}) {
    b2CircleShape c;
    Vec2 p = toBody.Point(o + axis * (s * half));
    c.m_p.Set(p.x, p.y);
    c.m_radius = rr;
    sink.Add(c);
  }
  // With the centres this close the circles cover the shape, and a box between them would be
  // degenerate.
  if (half <= 0.0025f) return;
  Vec2 perp = vertical ? Vec2{1, 0} : Vec2{0, 1};
  b2Vec2 pts[4];
  Vec2 corners[4] = {o - axis * half - perp * r, o + axis * half - perp * r, o + axis * half + perp * r,
                     o - axis * half + perp * r};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = toBody.Point(corners[i]);
    pts[i].Set(p.x, p.y);
  }
  b2PolygonShape box;
  if (physics::SetPolygon(box, pts, 4)) sink.Add(box);
}

}  // namespace engine
