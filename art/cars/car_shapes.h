#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

struct CarData;

namespace art::cars {

/// What a car's pictures are drawn around, from its record, car-local metres
/// (x forward, y up): the body's outline (also its collider) and where its
/// wheels sit at the base tyre level (rearmost first), so the body is drawn
/// with arches around them.
struct CarShape {
  std::vector<engine::Vec2> outline;
  std::vector<engine::Vec2> wheels;
  std::vector<float> wheelRadii;
};

CarShape ShapeOf(const CarData& car);

/// The box around an outline.
engine::Rect Bounds(std::span<const engine::Vec2> outline);

}  // namespace art::cars
