/*
 * Turns control points into a smooth height function. The constructor works out one tangent per
 * point up front; HeightAt then blends the two heights and two tangents of the segment that
 * Segment finds. SlopeAt and Sample both go through HeightAt, so slopes, samples and heights
 * agree.
 */
#include "stage/run/road_curve.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

// Fritsch–Carlson tangents: a segment's curve stays between its two heights.
RoadCurve::RoadCurve(std::span<const Vec2> controlPoints) : points_(controlPoints.begin(), controlPoints.end()) {
  const size_t n = points_.size();
  tangents_.assign(n, 0.f);
  if (n < 2) return;
  std::vector<float> slopes(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    slopes[i] = (points_[i + 1].y - points_[i].y) / (points_[i + 1].x - points_[i].x);
  }
  tangents_[0] = slopes[0];
  tangents_[n - 1] = slopes[n - 2];
  for (size_t i = 1; i + 1 < n; ++i) {
    // A zero tangent at a peak, a dip or beside a level stretch keeps the curve from passing the
    // point: slopes 0.5 and 0 give tangent 0, not their mean 0.25.
    tangents_[i] = slopes[i - 1] * slopes[i] <= 0 ? 0.f : (slopes[i - 1] + slopes[i]) / 2;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (slopes[i] == 0) {
      tangents_[i] = tangents_[i + 1] = 0;
      continue;
    }
    float a = tangents_[i] / slopes[i], b = tangents_[i + 1] / slopes[i];
    float h = a * a + b * b;
    // Beyond radius 3 the cubic could overshoot, so both tangents shrink by the same factor. Slope
    // 1 with a = 4 and b = 3 gives h = 25 and t = 0.6, hence tangents 2.4 and 1.8.
    if (h > 9) {
      float t = 3 / std::sqrt(h);
      tangents_[i] = t * a * slopes[i];
      tangents_[i + 1] = t * b * slopes[i];
    }
  }
}

size_t RoadCurve::Segment(float x) const {
  auto it = std::upper_bound(points_.begin(), points_.end(), x, [](float v, const Vec2& p) { return v < p.x; });
  size_t i = static_cast<size_t>(it - points_.begin());
  // The segment starts one before the first point right of x; the clamp keeps both i and i + 1
  // valid, given at least two points.
  return std::clamp<size_t>(i, 1, points_.size() - 1) - 1;
}

float RoadCurve::HeightAt(float x) const {
  if (points_.empty()) return 0;
  if (points_.size() == 1 || x <= points_.front().x) return points_.front().y;
  if (x >= points_.back().x) return points_.back().y;
  size_t i = Segment(x);
  const Vec2 a = points_[i], b = points_[i + 1];
  float h = b.x - a.x, t = (x - a.x) / h;
  float t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * a.y + (t3 - 2 * t2 + t) * h * tangents_[i] + (-2 * t3 + 3 * t2) * b.y +
         (t3 - t2) * h * tangents_[i + 1];
}

float RoadCurve::SlopeAt(float x) const {
  constexpr float kDx = 0.05f;
  return std::atan2(HeightAt(x + kDx) - HeightAt(x - kDx), 2 * kDx) * engine::Mathf::Rad2Deg;
}

std::vector<Vec2> RoadCurve::Sample(float x0, float x1, float step) const {
  std::vector<Vec2> out;
  if (x1 < x0 || step <= 0) return out;
  auto control = std::upper_bound(points_.begin(), points_.end(), x0, [](float v, const Vec2& p) { return v < p.x; });
  for (int i = 0;; ++i) {
    // Multiplying by i instead of adding up steps keeps rounding errors from piling up.
    float next = std::min(x0 + static_cast<float>(i) * step, x1);
    // The control points themselves, so the kinks a designer puts in survive the sampling.
    while (control != points_.end() && control->x < next) {
      if (out.empty() || control->x > out.back().x + 1e-3f) out.push_back(*control);
      ++control;
    }
    if (out.empty() || next > out.back().x + 1e-3f) out.push_back({next, HeightAt(next)});
    if (next >= x1) break;
  }
  return out;
}
