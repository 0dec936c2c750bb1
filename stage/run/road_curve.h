#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

/// The road's height through its control points: a monotone cubic through
/// them (no bump overshoots a point), flat outside the first and the last. The
/// stage generator places things on the same curve that the stage builds.
class RoadCurve {
 public:
  /// Points left to right, x strictly increasing; fewer than two make a flat road at 0 (or the one point's height).
  explicit RoadCurve(std::span<const engine::Vec2> controlPoints);

  float HeightAt(float x) const;
  /// Degrees, positive uphill to the right.
  float SlopeAt(float x) const;
  /// The surface from x0 to x1 every `step`, each control point in between included.
  std::vector<engine::Vec2> Sample(float x0, float x1, float step) const;

 private:
  std::vector<engine::Vec2> points_;
  std::vector<float> tangents_;
  size_t Segment(float x) const;
};
