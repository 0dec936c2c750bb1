#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

/// A line through points of its element's own space, drawn as a band of
/// `lineThickness` canvas units with round joints and ends. Put under a
/// RectMask, a second copy of the same line shows only as far as the mask
/// reaches (a road filled up to a point). Catches no pointer unless asked.
class UiPolyline : public Graphic {
 public:
  UiPolyline() { raycastTarget = false; }

  /// The points, in the element's own space (the pivot at the origin).
  std::vector<Vec2> points;
  /// Width of the band, canvas units.
  float lineThickness = 10;
  /// Segments of a round joint's half circle.
  int jointSegments = 8;
  /// How many thickness-long pieces the line holds (its length over its thickness).
  float resolution = 0;

  /// The points and the resolution that goes with them; a thickness of 0 or
  /// less gives resolution 0 instead of a division by zero.
  void SetPoints(std::span<const Vec2> pts);
  /// Sum of the distances between consecutive points.
  float Length() const;
  /// The band's triangles in its own space: quads per segment, then a fan per point.
  void BuildMesh(std::vector<Vec2>& vertices, std::vector<int>& indices) const;

  void Draw(UiDrawContext& ctx) override;
};

}  // namespace engine::ui
