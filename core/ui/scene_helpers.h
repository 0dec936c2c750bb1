#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

/// The badge of a button, shown or hidden with its count.
class NotifIcon : public engine::Component {
 public:
  /// May be absent.
  engine::Ref<engine::ui::Text> text;

  void SetText(const std::string& t);
  std::string GetText() const;
  /// Shows or hides the badge, then writes `txt` into the label (also when hiding).
  void Toggle(bool tgl, const std::string& txt = "");
};

/// Turns a UI image every frame so its down axis points at another element.
class StretchImageToPoint : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> endPoint;
  engine::Ref<engine::ui::Image> image;
  void Awake() override;
  void Update() override;
};

/// Clicks another button as a pointer would (bound to a control in a scene).
class ClickAnotherButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> btn;
  void ClickBtn();
};

/// Switches its object's layout group off 0.1 s of game time after its first
/// frame, once the group has placed the children.
class DisableLG : public engine::Component {
 public:
  void Start() override;
};

/// Starts its label with none of its characters shown; whoever types it out
/// raises the label's visible-character count.
class TypeWriterEffect : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textLabel;
  void Start() override;
};

/// Makes the canvas on its object draw through the scene's main camera.
class CanvasSetRenderCamera : public engine::Component {
 public:
  void Awake() override;
};

/// A box in a transform's local space.
struct LocalBounds {
  engine::Vec2 min, max;
  engine::Vec2 size() const { return max - min; }
  engine::Vec2 center() const { return (min + max) * 0.5f; }
};

/// Scroll-view arithmetic for the shop.
class UIExtensions {
 public:
  UIExtensions() = delete;
  /// The box in `target`'s local space that holds the four corners of `source`;
  /// an empty box at the origin without a source.
  static LocalBounds TransformBoundsTo(const engine::ui::RectTransform* source, const engine::Transform& target);
  /// The distance as a fraction of the scrollable length along the axis (0 x, 1 y, 2 z).
  static float NormalizeScrollDistance(engine::ui::ScrollRect& scrollRect, int axis, float distance);
  /// The horizontal normalized position (0 to 1) at which `target` would sit in the
  /// middle of the view; the axis argument does not change it.
  static float ScrollToCenter(engine::ui::ScrollRect& scrollRect, const engine::ui::RectTransform& target,
                              int axis = 0);
};

class ScrollRectExtensions {
 public:
  ScrollRectExtensions() = delete;
  /// Lays every canvas out now, then the content position that brings the child into view.
  static engine::Vec2 GetSnapToPositionToBringChildIntoView(engine::ui::ScrollRect& scrollRect,
                                                            const engine::ui::RectTransform& child);
};
