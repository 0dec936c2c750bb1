#pragma once

#include <string>

namespace engine {
class InputAction;
}

/// The game's named input actions and their keys and gamepad buttons:
///   gas           right arrow, D; right trigger, south button
///   lean back     left arrow, A, up arrow, W; left trigger, stick or pad left (also the brake)
///   lean forward  down arrow, S; stick or pad right
///   turbo         space, either shift; right shoulder, west button
///   back, pause   escape; east button, start
///   any keyboard button, any gamepad button (the key hints)
class GameInput {
 public:
  GameInput() = delete;

  static inline const std::string kGas = "Gas";
  static inline const std::string kTurbo = "Turbo";
  static inline const std::string kLeanBack = "LeanBack";
  static inline const std::string kLeanForward = "LeanForward";
  static inline const std::string kBack = "Back";
  static inline const std::string kPause = "Pause";
  static inline const std::string kAnyKeyboardButton = "AnyKeyboardButton";
  static inline const std::string kAnyGamepadButton = "AnyGamepadButton";

  /// The action of that name with its bindings, made on first use in the current engine.
  static engine::InputAction& Get(const std::string& name);
};
