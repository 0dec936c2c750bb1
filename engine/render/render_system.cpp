#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/sdl_events.h"

namespace engine::render {

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() { Shutdown(); }

void RenderSystem::Shutdown() {
  if (eventListener_) platform::RemoveSdlEventListener(eventListener_);
  eventListener_ = 0;
  renderer_.reset();
}

bool RenderSystem::OpenWindow(const WindowOptions& options) {
  auto window = Renderer::CreateWindow(options);
  if (!window) return false;
  renderer_ = std::move(window);
  // The window needs the shared event pump; resizes move the letterbox.
  Engine::Current().GetSystem<platform::PlatformEventSystem>();
  if (!eventListener_) {
    eventListener_ = platform::AddSdlEventListener([this](const SDL_Event& e) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
        renderer_->UpdateOutputSize();
      }
    });
  }
  return true;
}

void RenderSystem::UseHeadless(int width, int height) { renderer_ = Renderer::CreateHeadless(width, height); }

Renderer& RenderSystem::renderer() {
  if (!renderer_) UseHeadless();
  return *renderer_;
}

void RenderSystem::RequestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

void RenderSystem::AddScreenDrawer(ScreenDrawer& drawer) {
  for (auto& d : drawers_) {
    if (d.drawer == &drawer) return;
  }
  drawers_.push_back({&drawer, nextDrawerSeq_++});
}

void RenderSystem::RemoveScreenDrawer(ScreenDrawer& drawer) {
  for (auto& d : drawers_) {
    if (d.drawer == &drawer) d.drawer = nullptr;  // the list may be being walked
  }
  listsDirty_ = true;
}

void RenderSystem::AddCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
  std::replace(cameras_.begin(), cameras_.end(), &camera, static_cast<Camera*>(nullptr));
  listsDirty_ = true;
}

void RenderSystem::AddWorldRenderer(WorldRenderer& r) {
  if (std::find(worldRenderers_.begin(), worldRenderers_.end(), &r) == worldRenderers_.end()) {
    worldRenderers_.push_back(&r);
  }
}

void RenderSystem::RemoveWorldRenderer(WorldRenderer& r) {
  std::replace(worldRenderers_.begin(), worldRenderers_.end(), &r, static_cast<WorldRenderer*>(nullptr));
  listsDirty_ = true;
}

void RenderSystem::Compact() {
  if (!listsDirty_ || drawing_) return;
  std::erase_if(drawers_, [](const DrawerEntry& d) { return d.drawer == nullptr; });
  std::erase(cameras_, nullptr);
  std::erase(worldRenderers_, nullptr);
  listsDirty_ = false;
}

void RenderSystem::Render() {
  UpdateVisibility();
  bool wanted = drawEveryFrame || !screenshots_.empty() || hasWindow();
  if (wanted) DrawFrame();
  Compact();
}

void RenderSystem::DrawFrame() {
  if (drawing_) return;
  Renderer& r = renderer();
  drawing_ = true;
  r.BeginFrame();
  DrawCameras(r);
  DrawScreenDrawers(r);
  r.Flush();
  auto shots = std::move(screenshots_);
  screenshots_.clear();
  for (const std::string& path : shots) r.SaveScreenshot(path);
  r.EndFrame();
  ++framesDrawn_;
  drawing_ = false;
  Compact();
}

void RenderSystem::DrawScreenDrawers(Renderer& r) {
  std::vector<DrawerEntry> order;
  order.reserve(drawers_.size());
  for (auto& d : drawers_) {
    if (d.drawer) order.push_back(d);
  }
  std::stable_sort(order.begin(), order.end(), [](const DrawerEntry& a, const DrawerEntry& b) {
    int oa = a.drawer->screenOrder(), ob = b.drawer->screenOrder();
    return oa != ob ? oa < ob : a.seq < b.seq;
  });
  for (auto& entry : order) {
    // A drawer removed by an earlier one in this frame is skipped.
    bool live = std::any_of(drawers_.begin(), drawers_.end(), [&](auto& d) { return d.drawer == entry.drawer; });
    if (!live) continue;
    try {
      entry.drawer->DrawScreen(r);
    } catch (const std::exception& e) {
      LogError(std::string("Exception in a screen drawer: ") + e.what());
    }
  }
}

void RenderSystem::UpdateVisibility() {}

void RenderSystem::DrawCameras(Renderer&) {}

}  // namespace engine::render
