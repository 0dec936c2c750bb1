#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace art {

/// Distance from p to the segment a–b.
inline float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  engine::Vec2 ab = b - a, ap = p - a;
  float len2 = ab.sqrMagnitude();
  float t = len2 > 0 ? std::clamp(engine::Vec2::Dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
  return (ap - ab * t).magnitude();
}

}  // namespace art
