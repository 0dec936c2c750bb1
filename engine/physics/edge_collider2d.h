#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

/// A polyline, built as one Box2D chain. Chains are one-sided: a shape is held
/// on the right-hand side when walking from one point to the next, so a road
/// (solid below, driven on from above) lists its points from right to left.
/// Chunks of one road join smoothly when each names its neighbours' points as
/// adjacent points. Points closer than 5 mm to the previous one are dropped.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void points(std::vector<Vec2> p);
  /// The point before the first one (from the previous chunk).
  std::optional<Vec2> adjacentStartPoint() const { return adjacentStart_; }
  void adjacentStartPoint(std::optional<Vec2> p);
  std::optional<Vec2> adjacentEndPoint() const { return adjacentEnd_; }
  void adjacentEndPoint(std::optional<Vec2> p);
  /// Two-sided edges instead of a chain: solid from both sides, but shapes may
  /// catch on the joints between edges.
  bool twoSided() const { return twoSided_; }
  void twoSided(bool on);
  /// The closed loop through the points.
  bool loop() const { return loop_; }
  void loop(bool on);
  static constexpr float kMinEdgeLength = 0.005f;

  /// The polyline with every point dropped that lies within `tolerance` of the
  /// straight line joining its neighbours that stay, no edge longer than
  /// `maxLength`; the ends are kept. Fewer, longer edges make fewer contacts
  /// and fewer sweeps for whatever rests or rolls on them.
  static std::vector<Vec2> Straighten(const std::vector<Vec2>& points, float tolerance, float maxLength);

 protected:
  void BuildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  std::optional<Vec2> adjacentStart_, adjacentEnd_;
  bool twoSided_ = false;
  bool loop_ = false;
};

}  // namespace engine
