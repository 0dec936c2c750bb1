#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/devices.h"
#include "engine/input/keys.h"

namespace engine {

class InputSystem;

/// One control an action listens to.
struct InputBinding {
  enum class Kind { Key, AnyKey, Mouse, GamepadButton, AnyGamepadButton, GamepadAxis };
  Kind kind = Kind::Key;
  Key key = Key::None;
  MouseButton mouse = MouseButton::Left;
  GamepadButton button = GamepadButton::South;
  GamepadAxis axis = GamepadAxis::RightTrigger;
  /// An axis counts as held beyond this value (below its negative for a negative threshold).
  float threshold = 0.5f;

  static InputBinding OfKey(Key k) { return {Kind::Key, k}; }
  static InputBinding OfAnyKey() { return {Kind::AnyKey}; }
  static InputBinding OfMouse(MouseButton b) {
    InputBinding x{Kind::Mouse};
    x.mouse = b;
    return x;
  }
  static InputBinding OfGamepad(GamepadButton b) {
    InputBinding x{Kind::GamepadButton};
    x.button = b;
    return x;
  }
  static InputBinding OfAnyGamepadButton() { return {Kind::AnyGamepadButton}; }
  static InputBinding OfAxis(GamepadAxis a, float threshold = 0.5f) {
    InputBinding x{Kind::GamepadAxis};
    x.axis = a;
    x.threshold = threshold;
    return x;
  }
};

/// A named action: held while any of its controls is, pressed in the frame the
/// first of them went down, released in the frame the last came up. A control
/// pressed and released between two frames makes the action both pressed and
/// released in that frame (and not held).
class InputAction {
 public:
  explicit InputAction(std::string name) : name_(std::move(name)) {}
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  InputAction& AddBinding(InputBinding b) {
    bindings_.push_back(b);
    return *this;
  }
  const std::vector<InputBinding>& bindings() const { return bindings_; }

  bool IsPressed() const { return held_; }
  bool WasPressedThisFrame() const { return pressed_; }
  bool WasReleasedThisFrame() const { return released_; }
  /// The strongest control: 1 for a held button, the axis value for an axis.
  float ReadValue() const { return value_; }

  /// Raised in the frame the action is pressed.
  Event<InputAction&> performed;
  bool enabled = true;
  /// While the input system's block is held the action reads as off (a back key
  /// that must not close windows mid-animation); the driving actions ignore blocks.
  bool obeysInputBlock = false;

  /// Settles the action from the devices (the input system calls it every frame).
  void Update(const InputSystem& input);

 private:
  std::string name_;
  std::vector<InputBinding> bindings_;
  bool held_ = false, pressed_ = false, released_ = false;
  float value_ = 0;
};

}  // namespace engine
