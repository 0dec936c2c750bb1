/*
 * Plays a script of device changes into an input system. The chained calls only queue changes
 * under a frame number; the system's beforeLatch hook then calls Apply, which injects those of the
 * frame about to start.
 */
#include "engine/input/synthetic_input.h"

#include <algorithm>

#include "engine/input/input_system.h"

namespace engine {

SyntheticInput::SyntheticInput(InputSystem& input) : input_(input) {
  // The hook captures this, so the destructor has to clear it. There is one slot: a second device
  // on the same system replaces the first.
  input_.beforeLatch = [this](long frame) { Apply(frame); };
}

SyntheticInput::~SyntheticInput() { input_.beforeLatch = nullptr; }

SyntheticInput& SyntheticInput::Key(long frame, engine::Key key, bool down) {
  changes_.push_back({frame, 0, static_cast<int>(key), down, 0, {}});
  return *this;
}

SyntheticInput& SyntheticInput::Tap(long frame, engine::Key key, long frames) {
  Key(frame, key, true);
  // With frames at 0 or below, both changes fall in one frame, and the down is queued first so
  // that it is played first.
  return Key(frame + std::max(0L, frames), key, false);
}

SyntheticInput& SyntheticInput::Mouse(long frame, MouseButton button, bool down, Vec2 position) {
  changes_.push_back({frame, 1, static_cast<int>(button), down, 0, position});
  return *this;
}

SyntheticInput& SyntheticInput::Gamepad(long frame, GamepadButton button, bool down) {
  changes_.push_back({frame, 2, static_cast<int>(button), down, 0, {}});
  return *this;
}

SyntheticInput& SyntheticInput::Axis(long frame, GamepadAxis axis, float value) {
  changes_.push_back({frame, 3, static_cast<int>(axis), false, value, {}});
  return *this;
}

SyntheticInput& SyntheticInput::Touch(long frame, int finger, Vec2 position, bool down) {
  changes_.push_back({frame, 4, finger, down, 0, position});
  return *this;
}

void SyntheticInput::Apply(long frame) {
  // Changes of one frame are played in the order they were queued.
  for (const Change& c : changes_) {
    if (c.frame != frame) continue;
    switch (c.kind) {
      case 0:
        input_.InjectKey(static_cast<engine::Key>(c.code), c.down);
        break;
      case 1:
        input_.InjectMouseMove(c.position);
        input_.InjectMouseButton(static_cast<MouseButton>(c.code), c.down);
        break;
      case 2:
        input_.InjectGamepadButton(static_cast<GamepadButton>(c.code), c.down);
        break;
      case 3:
        input_.InjectGamepadAxis(static_cast<GamepadAxis>(c.code), c.value);
        break;
      default:
        input_.InjectTouch(c.code, c.position, c.down);
        break;
    }
  }
  // Drops what was played, and also changes queued for a frame already past, which are never
  // played.
  std::erase_if(changes_, [frame](const Change& c) { return c.frame <= frame; });
}

}  // namespace engine
