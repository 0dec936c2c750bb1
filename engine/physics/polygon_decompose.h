#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::physics {

/// Cuts a simple polygon (either winding) into convex counter-clockwise pieces
/// of at most `maxCorners` corners, dropping repeated and collinear points.
/// A self-crossing outline gives whatever ear clipping makes of it, never a crash.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxCorners = 8);

}  // namespace engine::physics
