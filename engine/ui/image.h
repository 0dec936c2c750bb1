#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType {
  Simple,  ///< the picture stretched over the rectangle
  Sliced,  ///< nine-slice: the sprite's borders keep their size
  Filled,  ///< only the part given by fillAmount
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A sprite or a plain colour over the element's rectangle.
class Image : public Graphic {
 public:
  /// Without a sprite the rectangle is filled with the colour.
  render::SpritePtr sprite;
  ImageType type = ImageType::Simple;
  /// Fits the sprite inside the rectangle keeping its proportions (simple and filled).
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Where the fill starts. Horizontal: 0 left, 1 right; Vertical: 0 bottom,
  /// 1 top; Radial360: the edge the sweep starts from, 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// 0..1, clamped when drawn.
  float fillAmount = 1;
  bool fillClockwise = true;
  /// Sliced: scales the borders down (2 draws them half as wide).
  float pixelsPerUnitMultiplier = 1;

  /// Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();
  float PreferredSize(Axis axis) const override;
  void Draw(UiDrawContext& ctx) override;

 private:
  Rect DrawRect() const;
  void DrawSliced(UiDrawContext& ctx, Rect r, Color c);
  void DrawFilled(UiDrawContext& ctx, Rect r, Color c);
};

}  // namespace engine::ui
