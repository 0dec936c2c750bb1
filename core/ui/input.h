#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/keys.h"

/// The key codes menu code names keys by.
enum class KeyCode {
  None,
  Escape,
  Tab,
  Return,
  Space,
  Backspace,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
};

/// The name of a key code ("Alpha0", "LeftShift").
std::string_view KeyCodeName(KeyCode code);

/// The few mouse and key questions menu code asks, over the current keyboard
/// and mouse. Each answers false, 0 or the zero vector without that device.
class Input {
 public:
  Input() = delete;

  /// The keyboard's control of that name ("space", "leftShift") is held.
  static bool GetKey(std::string_view controlName);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// 0 left, 1 right, 2 middle; other numbers false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Screen pixels from the bottom left, y up.
  static engine::Vec2 mousePosition();
  /// "Mouse X", "Mouse Y": this frame's mouse movement in pixels (y up);
  /// "Horizontal": D minus A; "Vertical": W minus S; anything else 0.
  static float GetAxis(std::string_view axisName);
  /// The input layer's key of a code; None for a code it has no key for.
  static engine::Key KeyCodeToKey(KeyCode key);
};
