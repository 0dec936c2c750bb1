#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

/// Splits a simple polygon (either winding, no holes) into triangles by ear
/// clipping; indices into `outline`, three per triangle, counter-clockwise.
/// Repeated points and straight runs are fine; a self-crossing outline gives
/// what can be cut from it rather than failing.
std::vector<int> Triangulate(std::span<const Vec2> outline);

/// Twice the signed area: positive for counter-clockwise.
float SignedArea2(std::span<const Vec2> outline);

/// The smallest box holding every point (empty at the origin for no points).
Rect PointBounds(std::span<const Vec2> points);

}  // namespace engine::render
