#pragma once

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

/// A value between minValue and maxValue, shown by a fill and a handle and set
/// by pressing or dragging along it.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  /// Stretched from the start to the value (its anchors follow the value).
  Ref<RectTransform> fillRect;
  /// Anchored at the value.
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Sets the value (clamped, rounded for whole numbers) and tells the listeners when it changed.
  void value(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void normalizedValue(float n);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screenPoint);
  float value_ = 0;
};

}  // namespace engine::ui
