#pragma once

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/math.h"

/// Component access on 3-component vectors (per-section counts of the balance asset).
class VectorExtension {
 public:
  static engine::Vec2 ToVector2(const engine::Vec3& v) { return {v.x, v.y}; }

  /// x, y or z for 0, 1, 2; not-a-number for any other index.
  static float GetFloatMemberByIndex(const engine::Vec3& v, int index) {
    switch (index) {
      case 0:
        return v.x;
      case 1:
        return v.y;
      case 2:
        return v.z;
      default:
        return std::numeric_limits<float>::quiet_NaN();
    }
  }

  /// x, y or z for 0, 1, 2, truncated toward zero; the smallest int for any
  /// other index. Values beyond the int range (and not-a-number, which no
  /// count can be) saturate rather than overflow.
  static int GetIntMemberByIndexInt(const engine::Vec3& v, int index) {
    if (index < 0 || index > 2) return INT_MIN;
    float f = GetFloatMemberByIndex(v, index);
    if (std::isnan(f) || f <= static_cast<float>(INT_MIN)) return INT_MIN;
    if (f >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(f);
  }
};
