#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine::render {

/// A polyline with a width, drawn as a strip with mitred corners.
class LineRenderer : public WorldRenderer {
 public:
  /// Points are world positions; otherwise local to the object.
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;
  /// World units, interpolated along the line and scaled by widthMultiplier.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();
  /// Optional; stretched once along the line and across it (its top edge on the line's left).
  SpritePtr sprite;

  int positionCount() const { return static_cast<int>(points_.size()); }
  /// Grows with copies of the last point (or the origin) or drops points from the end.
  void positionCount(int count);
  void SetPosition(int index, Vec2 position);
  Vec2 GetPosition(int index) const;
  void SetPositions(std::span<const Vec2> positions);
  const std::vector<Vec2>& positions() const { return points_; }

  bool WorldBounds(Rect& out) const override;
  void Draw(Renderer& renderer, const Affine2& worldToPixels) override;

 private:
  Affine2 toWorld() const;

  std::vector<Vec2> points_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::render
