#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace art::cars {

inline constexpr int kCarCount = 16;

/// The side view of one car in metres, car-local (x forward, y up): the body's
/// outline, which is also its collider, and where its wheels sit at the base
/// tyre level (rearmost first) so the body is drawn with arches around them.
struct CarShape {
  std::string_view name;
  std::vector<engine::Vec2> outline;
  std::vector<engine::Vec2> wheels;
  std::vector<float> wheelRadii;
};

/// The shape of a car id (0 to 15); the first car's for any other id.
const CarShape& Shape(int carId);

/// The box around an outline.
engine::Rect Bounds(std::span<const engine::Vec2> outline);

}  // namespace art::cars
