#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointers.h"

namespace engine {

class GameObject;

namespace ui {
class Graphic;
class Canvas;

/// One UI element under a screen point, as RaycastAll lists them (front-most first).
struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  /// Draw position: higher is nearer the front.
  int depth = 0;
  int sortingOrder = 0;
  Vec2 screenPosition;
};

}  // namespace ui

/// What the UI hands to OnPointerDown, OnPointerUp, OnPointerEnter,
/// OnPointerExit, OnPointerClick, OnBeginDrag, OnDrag and OnEndDrag. Screen
/// positions are pixels of the output from its bottom left, y up: the UI's
/// world space, so they compare with Transform::position() of UI objects.
struct PointerEvent {
  int pointerId = kMousePointerId;
  Vec2 position;
  /// Movement since the previous frame.
  Vec2 delta;
  Vec2 pressPosition;
  /// Real time of the press.
  float pressTime = 0;
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  /// The object under the pointer, the one that took the press, the one under it
  /// at the press, and the one being dragged.
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  ui::RaycastResult pointerCurrentRaycast;
  ui::RaycastResult pointerPressRaycast;
};

}  // namespace engine
