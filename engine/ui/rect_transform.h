#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class InverseMask;
class LayoutElement;
class LayoutGroup;
class RectMask;

enum class Axis { Horizontal = 0, Vertical = 1 };

/// The rectangle of a UI element, beside the object's Transform. Anchors are
/// fractions of the parent's rectangle, the pivot a fraction of its own; the
/// anchored position is the pivot's offset from the anchor point; sizeDelta is
/// the size beyond the anchors' span (the size itself when both anchors meet).
/// Units are canvas units (1920 × 1080 on the reference screen), y up.
///
/// Position, rotation and scale live in the Transform: the anchored position is
/// written into its local position (so Transform::position() is the element's
/// pivot in screen pixels, y up, once a canvas placed it), and a position
/// written to the Transform directly moves the anchored position along.
/// Sibling order is draw order: later siblings draw over earlier ones.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void anchoredPosition(Vec2 p);
  /// The rectangle in its own space, the pivot at the origin.
  Rect rect() const;
  /// The same for a parent whose rectangle is known already (no walk up the tree).
  Rect RectIn(const Rect& parentRect) const;
  Vec2 size() const {
    Rect r = rect();
    return {r.width, r.height};
  }
  /// The lower left corner's offset from the lower left anchor, and the upper right's from its anchor.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void offsetMin(Vec2 v);
  void offsetMax(Vec2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors on the parent's corners, no offsets: fills the parent.
  void Stretch();
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  Vec2 localScale() const { return transform().localScale(); }
  void localScale(Vec2 s) { transform().localScale(s); }
  float localRotation() const { return transform().localRotation(); }
  void localRotation(float degrees) { transform().localRotation(degrees); }

  RectTransform* parentRect() const;
  /// Own space to screen pixels (y up).
  Affine2 localToScreen() const;
  /// Corners in screen pixels: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vec2 out[4]) const;
  /// The screen rectangle that holds the corners.
  Rect screenBounds() const;
  Vec2 ScreenToLocal(Vec2 screenPoint) const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  /// Moves the transform to the anchored position (after the parent's rectangle changed).
  void SyncTransform();
  /// The same for a walk down the tree that knows the parent's rectangle: the
  /// parent's rectangle is not found again for each child.
  void SyncTransform(const Rect& parentRect);

  /// The UI parts of this element, filled by the components while they are enabled.
  struct Parts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    InverseMask* cutout = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* layoutElement = nullptr;
    Canvas* canvas = nullptr;
    /// Cut-outs applied to everything drawn under this element.
    std::vector<InverseMask*> holes;
  };
  Parts parts;

 private:
  Vec2 AnchorReference() const;
  Vec2 AnchorReferenceIn(const Rect& parentRect) const;
  /// Takes over a direct write to the transform; `parentRect` when the caller knows it.
  void Adopt(const Rect* parentRect = nullptr) const;

  mutable Vec2 anchoredPosition_;
  mutable Vec2 written_;  // the local position written last, to notice direct writes
  mutable bool synced_ = false;
};

/// Makes a UI object under `parent` (a rect transform with the given size, centred).
RectTransform& CreateUIObject(std::string name, RectTransform& parent, Vec2 size = {100, 100});

}  // namespace engine::ui
