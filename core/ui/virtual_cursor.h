#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

/// Finds the UI elements under a screen point, so the stage can click a
/// button as a pointer would.
class MyVirtualCursor : public engine::Component {
 public:
  /// The newest instance.
  static inline engine::Ref<MyVirtualCursor> I;
  /// The canvas whose elements are searched.
  engine::Ref<engine::ui::Canvas> m_Raycaster;
  engine::Ref<engine::ui::RectTransform> canvasRect;
  /// The record of the last query.
  engine::PointerEvent m_PointerEventData;

  void Awake() override;
  /// Everything under a screen point (pixels, y up), front-most first.
  std::vector<engine::ui::RaycastResult> Klik(engine::Vec2 screenPosition);
};

/// Keeps the gamepad's cursor the same size on every screen width, its speed
/// in step with it, and the cursor on the screen.
class VirtualCursorScaleFix : public engine::Component {
 public:
  /// The width the cursor's size is made for (only the width is used).
  engine::Vec2 _defaultResolution{1920, 1080};
  /// The cursor's picture, scaled back so it stays its own size.
  engine::Ref<engine::GameObject> cursorGraphic;

  void Start() override;
  void LateUpdate() override;
  /// The root's scale for a screen this many pixels wide.
  float ScaleFor(float screenWidth) const { return screenWidth > 0 ? _defaultResolution.x / screenWidth : 1; }
};

/// The gamepad's on-screen cursor: while its object is on, the stick moves the
/// engine's virtual cursor and this element follows it; switched off, the pad
/// no longer points.
class VirtualMouseInput : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

/// Shows the key hints of the device the player uses: the keyboard's or the
/// gamepad's pictures, switched at most once a second. Hidden on phones.
class DisableWhenNoKeyboard : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objControllerGlyph, objKeyboardGlyph;
  /// The two any-button actions' names.
  std::string iarKeyboardAnyButton, iarGamepadAnyButton;
  /// Real seconds since the start of the app at the last switch.
  float _lastChange = 0;

  DisableWhenNoKeyboard();
  void Start() override;

 private:
  void Show(bool keyboard);
};
