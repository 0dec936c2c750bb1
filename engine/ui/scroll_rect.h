#pragma once

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

/// Moves a content rectangle inside a viewport by dragging, with inertia
/// after release and, past the edges, an elastic pull back or a hard clamp.
/// The content should be a child of the viewport (the scroll rect's own
/// element when no viewport is set).
class ScrollRect : public UIBehaviour {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the elastic pull takes to settle.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the speed left after one second of coasting.
  float decelerationRate = 0.135f;
  /// False ignores the pointer and the wheel (the content still settles and can be moved by code).
  bool inputEnabled = true;
  /// Content units one wheel notch moves; 0 ignores the wheel.
  float scrollSensitivity = 1;
  /// Units per second.
  Vec2 velocity;
  UIEvent<Vec2> onValueChanged;

  /// 0..1 on each axis: 0 shows the left (bottom) end of the content, 1 the right (top) end.
  Vec2 normalizedPosition();
  void normalizedPosition(Vec2 n);
  float horizontalNormalizedPosition();
  void horizontalNormalizedPosition(float n);
  float verticalNormalizedPosition();
  void verticalNormalizedPosition(float n);
  void StopMovement() { velocity = {}; }
  bool isDragging() const { return dragging_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  /// Moves the content by wheel notches (y up shows what lies before, towards the start).
  void OnScroll(Vec2 notches);
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform& View() const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  float NormalizedOn(int axis);
  bool MouseOver() const;
  void SetNormalizedOn(int axis, float n);

  Rect viewBounds_, contentBounds_;
  Vec2 pointerStart_, contentStart_, prevPosition_;
  bool dragging_ = false;
  bool hasPrev_ = false;
};

/// How far an elastic scroll goes for a pull of `overStretch` past the edge.
float RubberDelta(float overStretch, float viewSize);

}  // namespace engine::ui
