#pragma once

#include <cstdint>

namespace engine {

/// What sent the last input event.
enum class DeviceKind { None, Keyboard, Mouse, Touch, Gamepad };

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

/// Gamepad buttons by position (south = A on most pads).
enum class GamepadButton : int {
  South = 0,
  East,
  West,
  North,
  Select,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};
inline constexpr int kGamepadButtonCount = 15;

/// Sticks run -1 to 1 with y up; triggers 0 to 1.
enum class GamepadAxis : int { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

/// One button over a frame. Presses and releases between two frames are
/// counted, so a tap shorter than a frame is seen as both pressed and released.
struct ButtonState {
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  uint8_t presses = 0;  // since the last frame start
  uint8_t releases = 0;

  void Set(bool down) {
    if (down == held) return;
    held = down;
    if (down) {
      presses = presses < 255 ? presses + 1 : 255;
    } else {
      releases = releases < 255 ? releases + 1 : 255;
    }
  }
  void Latch() {
    pressedThisFrame = presses > 0;
    releasedThisFrame = releases > 0;
    presses = releases = 0;
  }
};

}  // namespace engine
