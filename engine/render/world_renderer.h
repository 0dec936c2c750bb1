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
///
/// The render-interpolation pose a renderer follows is looked up once, and
/// again only when the hierarchy or the set of poses changed; renderers with
/// many points (shapes, lines) keep their bounds while neither their
/// transform nor their points change.
class InterpolatedPose;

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
  /// The same without walking the points each frame: a renderer that is only
  /// moved and scaled maps the points' own box (kept while the points stay,
  /// see PointsChanged); a turned one keeps its box while its transform stays.
  /// `worldSpace`: the points are world positions already.
  bool KeptBoundsOf(const Vec2* points, size_t count, bool worldSpace, Rect& out) const;
  /// Subclasses call this whenever the points they pass to KeptBoundsOf change.
  void PointsChanged() { ++pointsVersion_; }

 private:
  friend class RenderSystem;
  /// The pose this renderer is drawn at while it interpolates, or null.
  const InterpolatedPose* InterpolatingPose() const;

  bool visible_ = false;
  long drawSeq_ = -1;
  // The pose found in the object or a parent, and what the finding depended on.
  mutable Ref<InterpolatedPose> pose_;
  mutable uint64_t poseHierarchy_ = ~0ull, posePoses_ = ~0ull;
  // The points' own box, the world box of turned points, and what each was worked out from.
  uint32_t pointsVersion_ = 0;
  mutable Rect localBox_, keptBounds_;
  mutable bool localValid_ = false, localHas_ = false, keptValid_ = false;
  mutable uint32_t localPoints_ = 0, keptPoints_ = 0;
  mutable uint64_t keptTransform_ = 0;
};

}  // namespace engine::render
