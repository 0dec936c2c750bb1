#pragma once

// A player's mouse click on an element, for the tests that press the real
// buttons through the synthetic input device.

#include <functional>

#include "engine/input/synthetic_input.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/rect_transform.h"

namespace pointer_click {

/// The middle of an element in the input's coordinates (y grows downward), where a pointer presses it.
inline engine::Vec2 PointerAt(const engine::ui::RectTransform& target) {
  const engine::Rect r = target.screenBounds();
  const float height = static_cast<float>(engine::render::RenderSystem::Get().renderer().height());
  return {r.center().x, height - r.center().y};
}

/// The mouse pressed on the middle of `target` at the next frame and let go at
/// the one after; `run` runs the frames that carry it out (three by default).
inline void Click(engine::testing::HeadlessWorld& world, const engine::ui::RectTransform& target,
                  const std::function<void()>& run = {}) {
  const engine::Vec2 at = PointerAt(target);
  engine::SyntheticInput mouse(engine::InputSystem::Get());
  const long next = world.time().frameCount + 1;
  mouse.Mouse(next, engine::MouseButton::Left, true, at).Mouse(next + 1, engine::MouseButton::Left, false, at);
  if (run) {
    run();
  } else {
    world.RunFrames(3);
  }
}

}  // namespace pointer_click
