/*
 * Keeps a number within a range and maps presses and drags along a track to it. A pointer position
 * becomes a fraction of the track, then a value, and ends in Set, which clamps, stores, moves the
 * fill and handle, and may notify. Enabling clamps the stored value again without telling
 * listeners.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace engine::ui {
namespace {

bool Vertical(Slider::Direction d) {
  return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

float Slider::Clamp(float v) const {
  // The ends are sorted first, so a range given backwards, such as 10 to 0, still clamps.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  if (v == value_) {
    // The range and direction are public fields that may have changed since, so the visuals are
    // refreshed even for an equal value.
    UpdateVisuals();
    return;
  }
  value_ = v;
  // Comes before the listeners, so they find the fill and handle already moved.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::value(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (minValue == maxValue) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::normalizedValue(float n) { value(minValue + (maxValue - minValue) * Mathf::Clamp01(n)); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  const bool vertical = Vertical(direction), reversed = Reversed(direction);
  auto along = [&](Vec2& v, float x) { (vertical ? v.y : v.x) = x; };
  if (RectTransform* fill = fillRect.get()) {
    // Only the anchors along the slider's axis are written. At n = 0.3 the fill spans 0 to 0.3, or
    // 0.7 to 1 when reversed.
    along(fill->anchorMin, reversed ? 1 - n : 0);
    along(fill->anchorMax, reversed ? 1 : n);
  }
  if (RectTransform* handle = handleRect.get()) {
    along(handle->anchorMin, reversed ? 1 - n : n);
    along(handle->anchorMax, reversed ? 1 - n : n);
  }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
  // Along the handle's (or the fill's) parent: the track.
  RectTransform* track = handleRect ? handleRect->parentRect() : (fillRect ? fillRect->parentRect() : nullptr);
  if (!track) track = &rectTransform();
  Vec2 local = track->ScreenToLocal(screenPoint);
  Rect r = track->rect();
  float n = Vertical(direction) ? Mathf::InverseLerp(r.yMin(), r.yMax(), local.y)
                                : Mathf::InverseLerp(r.xMin(), r.xMax(), local.x);
  // A press a quarter of the way from the left gives 0.75 on a right-to-left slider.
  normalizedValue(Reversed(direction) ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetFromPointer(e.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = Clamp(value_);
  UpdateVisuals();
}

}  // namespace engine::ui
