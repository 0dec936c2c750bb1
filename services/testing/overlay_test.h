#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/ui.h"
#include "services/overlays/overlay_kit.h"

namespace services::testing {

/// Overlays on a headless 1280 × 720 output, as a window would show them.
inline void UseOverlaysHeadless() {
  engine::render::RenderSystem::Get().UseHeadless(1280, 720);
  overlays::SetMode(overlays::Mode::Always);
}

/// A click on `button` as the pointer delivers it, outside any frame.
inline void Click(engine::ui::Button& button) {
  engine::ui::EventSystem::Execute(button.gameObject(), engine::ui::PointerEventType::Click, engine::PointerEvent{});
}

/// A tap (down and up within one frame) at a UI screen point (pixels, y up), in one frame.
inline void Tap(engine::testing::HeadlessWorld& world, engine::Vec2 at) {
  float h = static_cast<float>(engine::render::RenderSystem::Get().renderer().height());
  engine::PointerSample s;
  s.position = {at.x, h - at.y};
  s.pressedThisFrame = s.releasedThisFrame = true;
  engine::ui::EventSystem::Get().InjectPointer(s);
  world.RunFrames(1);
}

inline engine::Vec2 CentreOf(const engine::Component& element) {
  return element.GetComponent<engine::ui::RectTransform>()->screenBounds().center();
}

/// Draws the current state into `name` in the data folder (and into
/// $HILLHORDE_KEEP_SHOTS when set, to look at).
inline std::filesystem::path Screenshot(engine::testing::HeadlessWorld& world, const std::string& name) {
  auto& rs = engine::render::RenderSystem::Get();
  auto path = world.dataDir() / name;
  rs.RequestScreenshot(path.string());
  rs.DrawFrame();
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS"); keep && std::filesystem::exists(path)) {
    std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  return path;
}

}  // namespace services::testing
