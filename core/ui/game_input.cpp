/*
 * Supplies input actions by name and gives them their default keys and gamepad controls on first
 * request. A lookup goes to the input system for the action, then to a constant table for its
 * bindings. Callers can ask for the same name again at no risk of doubling the bindings.
 */
#include "core/ui/game_input.h"

#include <map>
#include <vector>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputBinding;
using engine::Key;

namespace {

const std::map<std::string, std::vector<InputBinding>>& Bindings() {
  // Built on the first call and shared afterwards. Escape stands under both back and pause, so one
  // press reaches both actions. The left stick leans back at -0.5 and forward at 0.5.
  static const std::map<std::string, std::vector<InputBinding>> table = {
      {GameInput::kGas,
       {InputBinding::OfKey(Key::RightArrow), InputBinding::OfKey(Key::D),
        InputBinding::OfAxis(GamepadAxis::RightTrigger), InputBinding::OfGamepad(GamepadButton::South)}},
      {GameInput::kLeanBack,
       {InputBinding::OfKey(Key::LeftArrow), InputBinding::OfKey(Key::A), InputBinding::OfKey(Key::UpArrow),
        InputBinding::OfKey(Key::W), InputBinding::OfAxis(GamepadAxis::LeftTrigger),
        InputBinding::OfAxis(GamepadAxis::LeftX, -0.5f), InputBinding::OfGamepad(GamepadButton::DpadLeft)}},
      {GameInput::kLeanForward,
       {InputBinding::OfKey(Key::DownArrow), InputBinding::OfKey(Key::S),
        InputBinding::OfAxis(GamepadAxis::LeftX, 0.5f), InputBinding::OfGamepad(GamepadButton::DpadRight)}},
      {GameInput::kTurbo,
       {InputBinding::OfKey(Key::Space), InputBinding::OfKey(Key::LeftShift), InputBinding::OfKey(Key::RightShift),
        InputBinding::OfGamepad(GamepadButton::RightShoulder), InputBinding::OfGamepad(GamepadButton::West)}},
      {GameInput::kBack, {InputBinding::OfKey(Key::Escape), InputBinding::OfGamepad(GamepadButton::East)}},
      {GameInput::kPause, {InputBinding::OfKey(Key::Escape), InputBinding::OfGamepad(GamepadButton::Start)}},
      {GameInput::kAnyKeyboardButton, {InputBinding::OfAnyKey()}},
      {GameInput::kAnyGamepadButton, {InputBinding::OfAnyGamepadButton()}},
  };
  return table;
}

}  // namespace

engine::InputAction& GameInput::Get(const std::string& name) {
  engine::InputAction& a = engine::InputSystem::Get().AddAction(name);
  // Only an action without bindings is filled, so one that already has some keeps them unchanged.
  if (a.bindings().empty()) {
    // A name missing from the table still yields an action, just without bindings.
    if (auto it = Bindings().find(name); it != Bindings().end()) {
      for (const InputBinding& b : it->second) a.AddBinding(b);
    }
  }
  return a;
}
