/*
 * Copies the body outline and base-level wheels out of a car record, and measures the box around
 * an outline.
 */
#include "art/cars/car_shapes.h"

#include <algorithm>

#include "core/data/car_data.h"

namespace art::cars {

CarShape ShapeOf(const CarData& car) {
  CarShape s;
  s.outline = car.outline;
  // A record without wheel levels leaves both wheel lists empty.
  if (!car.carWheelsUpgradesData.empty()) {
    const CarWheelsData& base = car.carWheelsUpgradesData[0];
    s.wheels = base.wheelPositions;
    s.wheelRadii = base.colliderRadiuses;
  }
  return s;
}

engine::Rect Bounds(std::span<const engine::Vec2> outline) {
  // Guards the read of outline[0]; an empty outline gives a default box.
  if (outline.empty()) return {};
  float x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
  for (engine::Vec2 p : outline) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace art::cars
