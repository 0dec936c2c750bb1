/*
 * Reports the render system's output size in whole pixels, or 1280 × 720 while no engine is
 * current.
 */
#include "engine/render/screen.h"

#include "engine/render/render_system.h"

namespace engine::render {

int Screen::width() { return Engine::HasCurrent() ? static_cast<int>(RenderSystem::Get().outputSize().x) : 1280; }

int Screen::height() { return Engine::HasCurrent() ? static_cast<int>(RenderSystem::Get().outputSize().y) : 720; }

}  // namespace engine::render
