#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::render {

class Renderer;

/// Named sorting layers, back to front. "Default" is always there; a layer's
/// value is its place relative to "Default" (layers before it are negative).
class SortingLayers {
 public:
  /// Replaces the list (a missing "Default" is put first).
  static void Define(std::vector<std::string> backToFront);
  /// The value of a layer; 0 (and a warning) for an unknown name.
  static int ValueOf(std::string_view name);
  static std::string NameOf(int value);
};

/// Base of everything drawn in the world by the cameras: sprites, shapes,
/// lines, particles. Draw order is sorting layer, then order in layer, then
/// the order renderers were first enabled in.
///
/// Every frame the render system works out whether any camera sees the
/// renderer's bounds and sends OnBecameVisible / OnBecameInvisible to all
/// components of its object when that changes (drawing or not).
class WorldRenderer : public Component {
 public:
  /// Value of the sorting layer (see SortingLayers); higher draws later.
  int sortingLayer = 0;
  int sortingOrder = 0;
  void sortingLayerName(std::string_view name) { sortingLayer = SortingLayers::ValueOf(name); }
  std::string sortingLayerName() const { return SortingLayers::NameOf(sortingLayer); }

  /// Seen by some camera as of the last frame.
  bool isVisible() const { return visible_; }
  /// World box of what it draws; false when it draws nothing.
  virtual bool WorldBounds(Rect& out) const = 0;
  /// Appends its triangles; `worldToPixels` maps the world plane to output pixels.
  virtual void Draw(Renderer& renderer, const Affine2& worldToPixels) = 0;

  /// Where it is drawn: its transform, or the pose between two physics steps
  /// when its object or a parent has an interpolating InterpolatedPose.
  Affine2 drawMatrix() const;

  // Subclasses that override these call them.
  void OnEnable() override;
  void OnDisable() override;

  // Used by the render system.
  long drawSeq() const { return drawSeq_; }
  void SetVisible(bool visible);

 protected:
  /// The box of local points under drawMatrix().
  static bool BoundsOf(const Affine2& m, const Vec2* points, size_t count, Rect& out);

 private:
  friend class RenderSystem;
  bool visible_ = false;
  long drawSeq_ = -1;
};

}  // namespace engine::render
