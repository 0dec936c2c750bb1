#pragma once

#include <box2d/box2d.h>

namespace engine::physics {

/// b2PolygonShape::Set quietly makes a 1 m box of points it cannot use; this
/// refuses them instead: fewer than three distinct points or no area.
inline bool SetPolygon(b2PolygonShape& shape, const b2Vec2* pts, int n) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  const float weld = 0.5f * b2_linearSlop;
  int distinct = 0;
  for (int i = 0; i < n; ++i) {
    bool unique = true;
    for (int j = 0; j < i; ++j) unique = unique && b2DistanceSquared(pts[i], pts[j]) >= weld * weld;
    distinct += unique ? 1 : 0;
  }
  if (distinct < 3) return false;
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(pts[i], pts[(i + 1) % n]);
  if (area < 0) area = -area;
  if (area * 0.5f < 1e-6f) return false;
  shape.Set(pts, n);
  return true;
}

}  // namespace engine::physics
