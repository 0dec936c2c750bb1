#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace art {

using engine::Color;
using engine::Rect;
using engine::Vec2;

/// A solid colour, or a linear blend from c0 at p0 to c1 at p1.
struct Fill {
  Color c0, c1;
  Vec2 p0, p1;
  bool linear = false;

  Fill(Color c) : c0(c), c1(c) {}  // NOLINT: a colour is a fill
  static Fill Linear(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
    Fill f(fromColor);
    f.c1 = toColor;
    f.p0 = from;
    f.p1 = to;
    f.linear = true;
    return f;
  }
  /// Top to bottom between two rows.
  static Fill Vertical(float top, Color topColor, float bottom, Color bottomColor) {
    return Linear({0, top}, topColor, {0, bottom}, bottomColor);
  }
  Color At(Vec2 p) const {
    if (!linear) return c0;
    Vec2 d = p1 - p0;
    float len2 = d.sqrMagnitude();
    float t = len2 > 0 ? Vec2::Dot(p - p0, d) / len2 : 0;
    return Color::Lerp(c0, c1, t);
  }
};

enum class Blend { Over, Erase };

}  // namespace art
