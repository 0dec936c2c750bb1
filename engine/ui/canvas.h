#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/screen_drawer.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

class UiDrawContext;

/// A screen-space canvas: the root of a UI tree. It scales the reference
/// layout (1920 × 1080 units) to the output, matching width and height halfway
/// by default, and draws its elements in sibling order after the world cameras.
/// Put it on a root object: it places its own transform at the screen centre,
/// scaled to pixels, so the UI's world space is screen pixels (y up).
class Canvas : public UIBehaviour, public render::ScreenDrawer {
 public:
  Vec2 referenceResolution{1920, 1080};
  /// 0 scales by width, 1 by height; in between blends them logarithmically.
  float matchWidthOrHeight = 0.5f;
  /// Canvases with a higher order draw later, over lower ones, and take the pointer first.
  int sortingOrder = 0;
  /// Draws through this camera: laid out on its rectangle and drawn as part of
  /// its picture, after its world and under the cameras drawn after it. Empty
  /// (or a camera that draws nothing): over every camera, on the whole output.
  Ref<render::Camera> worldCamera;

  /// Output pixels per canvas unit.
  static float ScaleFactorFor(Vec2 screenPixels, Vec2 reference, float match);
  float scaleFactor() const { return scaleFactor_; }
  /// The output in pixels that the canvas laid out for last.
  Vec2 pixelSize() const { return pixelSize_; }
  /// A canvas under another one draws as part of it.
  bool isRootCanvas() const;

  /// Places the canvas for the current output and runs layout groups and size fitters.
  void UpdateLayout();
  /// Graphics under a screen point (y up) that take the pointer, in draw order, appended to out.
  void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out);

  int screenOrder() const override { return sortingOrder; }
  const render::Camera* renderCamera() const override { return worldCamera.get(); }
  void DrawScreen(render::Renderer& renderer) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The canvas an element draws on (its nearest root canvas), or null.
  static Canvas* Of(const RectTransform& rt);

 protected:
  void Attach(RectTransform& rt) override;
  void Detach(RectTransform& rt) override;

 private:
  /// Lays the canvas on `area` (output pixels, y up).
  void Place(Rect area);
  Rect Area(render::Renderer& renderer) const;
  void DrawTree(RectTransform& rt, UiDrawContext& ctx);
  void RaycastTree(RectTransform& rt, Vec2 p, bool cut, int& depth, std::vector<RaycastResult>& out);

  float scaleFactor_ = 1;
  Vec2 pixelSize_{1920, 1080};
  bool registered_ = false;
};

/// Runs the layout of the canvas holding `rt` now (after a change the caller
/// wants to measure in the same frame).
void ForceRebuildLayout(RectTransform& rt);

}  // namespace engine::ui
