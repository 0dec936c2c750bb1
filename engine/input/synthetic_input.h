#pragma once

#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/devices.h"
#include "engine/input/keys.h"

namespace engine {

class InputSystem;

/// A device for tests: presses and releases controls at given frames (the
/// frame whose time().frameCount it is), through the same path as real events.
/// Several changes for one frame happen in the order they were scheduled.
class SyntheticInput {
 public:
  explicit SyntheticInput(InputSystem& input);
  ~SyntheticInput();
  SyntheticInput(const SyntheticInput&) = delete;
  SyntheticInput& operator=(const SyntheticInput&) = delete;

  SyntheticInput& Key(long frame, engine::Key key, bool down);
  /// Down at `frame`, up at `frame + frames` (0: both in the same frame).
  SyntheticInput& Tap(long frame, engine::Key key, long frames = 0);
  SyntheticInput& Mouse(long frame, MouseButton button, bool down, Vec2 position);
  SyntheticInput& Gamepad(long frame, GamepadButton button, bool down);
  SyntheticInput& Axis(long frame, GamepadAxis axis, float value);
  SyntheticInput& Touch(long frame, int finger, Vec2 position, bool down);

 private:
  struct Change {
    long frame;
    int kind;  // 0 key, 1 mouse, 2 pad button, 3 axis, 4 touch
    int code;
    bool down;
    float value;
    Vec2 position;
  };
  void Apply(long frame);

  InputSystem& input_;
  std::vector<Change> changes_;
};

}  // namespace engine
