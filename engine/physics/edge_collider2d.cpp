/*
 * Turns a polyline into Box2D edges or one chain in body space, and can thin a polyline out
 * beforehand. The setters store their value before calling Rebuild, so that BuildShapes reads the
 * new state. BuildShapes drops points that lie too close together, then picks two-sided edges, a
 * closed loop or an open chain with ghost ends.
 */
#include "engine/physics/edge_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

void EdgeCollider2D::points(std::vector<Vec2> p) {
  points_ = std::move(p);
  Rebuild();
}

void EdgeCollider2D::adjacentStartPoint(std::optional<Vec2> p) {
  adjacentStart_ = p;
  Rebuild();
}

void EdgeCollider2D::adjacentEndPoint(std::optional<Vec2> p) {
  adjacentEnd_ = p;
  Rebuild();
}

void EdgeCollider2D::twoSided(bool on) {
  twoSided_ = on;
  Rebuild();
}

void EdgeCollider2D::loop(bool on) {
  loop_ = on;
  Rebuild();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) const {
  // Box2D rejects edges shorter than its slop; drop points that would make one.
  std::vector<b2Vec2> v;
  v.reserve(points_.size());
  // Box2D asserts edges longer than its slop (5 mm); keep a margin above it.
  const float min2 = (kMinEdgeLength * 1.05f) * (kMinEdgeLength * 1.05f);
  for (Vec2 p : points_) {
    Vec2 q = toBody.Point(p + offset());
    b2Vec2 b(q.x, q.y);
    // Measured from the last point kept, not the last one read, so tiny steps add up: with points
    // 2 mm apart, the third after a kept one (6 mm against 5.25 mm) is kept again.
    if (!v.empty() && b2DistanceSquared(v.back(), b) < min2) continue;
    v.push_back(b);
  }
  // The closing edge from last to first must be long enough too.
  if (loop_) {
    while (v.size() > 1 && b2DistanceSquared(v.back(), v.front()) < min2) v.pop_back();
  }
  if (v.size() < (loop_ ? 3u : 2u)) return;
  if (twoSided_) {
    size_t n = loop_ ? v.size() : v.size() - 1;
    for (size_t i = 0; i < n; ++i) {
      b2EdgeShape e;
      e.SetTwoSided(v[i], v[(i + 1) % v.size()]);
      sink.Add(e);
    }
    return;
  }
  b2ChainShape chain;
  if (loop_) {
    chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
  } else {
    auto ghost = [&](const std::optional<Vec2>& p, b2Vec2 end, b2Vec2 inner) {
      if (p) {
        Vec2 q = toBody.Point(*p + offset());
        return b2Vec2(q.x, q.y);
      }
      return end + (end - inner);  // straight on
    };
    // At least two points are left here, so both inner neighbours exist.
    b2Vec2 prev = ghost(adjacentStart_, v.front(), v[1]);
    b2Vec2 next = ghost(adjacentEnd_, v.back(), v[v.size() - 2]);
    chain.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
  }
  sink.Add(chain);
}

namespace {

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  const float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return (p - (a + ab * t)).magnitude();
}

}  // namespace

std::vector<Vec2> EdgeCollider2D::Straighten(const std::vector<Vec2>& points, float tolerance, float maxLength) {
  if (points.size() < 3) return points;
  std::vector<Vec2> out{points.front()};
  size_t anchor = 0;
  // Greedy: the edge from anchor is stretched until a skipped point strays or it grows too long,
  // then the point before end becomes the new anchor. An input edge already longer than maxLength
  // is kept, not split.
  for (size_t end = 2; end < points.size(); ++end) {
    bool fits = (points[end] - points[anchor]).magnitude() <= maxLength;
    for (size_t k = anchor + 1; fits && k < end; ++k)
      fits = DistanceToSegment(points[k], points[anchor], points[end]) <= tolerance;
    if (!fits) {
      anchor = end - 1;
      out.push_back(points[anchor]);
    }
  }
  out.push_back(points.back());
  return out;
}

}  // namespace engine
