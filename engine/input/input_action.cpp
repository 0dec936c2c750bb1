/*
 * Merges the bindings of an action into one held, pressed, released and value state per frame.
 * Update reads each control from the input system, combines the results, then compares them with
 * last frame's held state to decide what counts as a new press or a final release.
 */
#include "engine/input/input_action.h"

#include <cmath>

#include "engine/input/input_system.h"

namespace engine {
namespace {

struct Reading {
  bool held = false, pressed = false, released = false;
  float value = 0;
};

Reading FromButton(const ButtonState& s) {
  return {s.held, s.pressedThisFrame, s.releasedThisFrame, s.held ? 1.f : 0.f};
}

}  // namespace

void InputAction::Update(const InputSystem& input) {
  const bool wasHeld = held_;
  held_ = pressed_ = released_ = false;
  value_ = 0;
  if (!enabled || (obeysInputBlock && input.blocked())) {
    // Switching off a held action reports one release; a control still down when it comes back
    // counts as a new press.
    released_ = wasHeld;
    return;
  }
  bool anyRelease = false;
  bool anyFresh = false;  // "any button" bindings press again with every new button
  for (const InputBinding& b : bindings_) {
    Reading r;
    switch (b.kind) {
      case InputBinding::Kind::Key:
        r = FromButton(input.key(b.key));
        break;
      case InputBinding::Kind::AnyKey:
        r = FromButton(input.anyKey());
        break;
      case InputBinding::Kind::Mouse:
        r = FromButton(input.mouseButton(b.mouse));
        break;
      case InputBinding::Kind::GamepadButton:
        r = FromButton(input.gamepadButton(b.button));
        break;
      case InputBinding::Kind::AnyGamepadButton:
        r = FromButton(input.anyGamepadButton());
        break;
      case InputBinding::Kind::GamepadAxis: {
        float v = input.gamepadAxis(b.axis);
        r.value = v;
        // The sign of the threshold picks the direction: 0.5 needs a value above 0.5, -0.5 one
        // below -0.5.
        r.held = b.threshold >= 0 ? v > b.threshold : v < b.threshold;
        break;
      }
    }
    held_ = held_ || r.held;
    pressed_ = pressed_ || r.pressed;
    if (r.pressed && (b.kind == InputBinding::Kind::AnyKey || b.kind == InputBinding::Kind::AnyGamepadButton)) {
      anyFresh = true;
    }
    anyRelease = anyRelease || r.released;
    if (std::fabs(r.value) > std::fabs(value_)) value_ = r.value;
  }
  // Axes have no events: a crossing of the threshold is the press or release.
  if (!wasHeld && held_) pressed_ = true;
  if (wasHeld && !held_) anyRelease = true;
  // Another control held all along means this press starts nothing new.
  if (wasHeld && pressed_ && !anyRelease && !anyFresh) pressed_ = false;
  // One control coming up is no release while another still holds the action.
  released_ = anyRelease && !held_;
  // Raised last, so listeners read the settled state.
  if (pressed_) performed.Invoke(*this);
}

}  // namespace engine
