/*
 * Runs the render part of a frame: it tells world renderers whether a camera sees them, draws the
 * frame if a window, a screenshot or a flag wants it, then tidies its lists. Cameras, renderers,
 * overlays and drawers are held as plain pointers that their owners add and remove. Removal only
 * nulls a slot, and Compact erases the slots later, so indices stay valid while a frame is drawn.
 * Bounds measured for visibility are reused by the drawing that follows in the same Render.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_events.h"
#include "engine/render/camera.h"
#include "engine/render/world_renderer.h"

namespace engine::render {

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() { Shutdown(); }

// The listener captures this, so it goes before the renderer it would touch. The destructor calls
// this too; a second call finds nothing left to release.
void RenderSystem::Shutdown() {
  if (eventListener_) platform::RemoveSdlEventListener(eventListener_);
  eventListener_ = 0;
  renderer_.reset();
}

bool RenderSystem::OpenWindow(const WindowOptions& options) {
  auto window = Renderer::CreateWindow(options);
  if (!window) return false;
  UseRenderer(std::move(window));
  return true;
}

void RenderSystem::UseRenderer(std::unique_ptr<Renderer> renderer) {
  renderer_ = std::move(renderer);
  if (!renderer_ || !renderer_->isWindow()) return;
  // The window needs the shared event pump; resizes move the letterbox.
  Engine::Current().GetSystem<platform::PlatformEventSystem>();
  // One listener serves every later back end, as it looks at renderer_ when an event arrives
  // instead of keeping a pointer to one window.
  if (!eventListener_) {
    eventListener_ = platform::AddSdlEventListener([this](const SDL_Event& e) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
        renderer_->UpdateOutputSize();
      }
    });
  }
}

void RenderSystem::UseHeadless(int width, int height) { renderer_ = Renderer::CreateHeadless(width, height); }

void RenderSystem::UseDiscarding(int width, int height) { renderer_ = Renderer::CreateDiscarding(width, height); }

Renderer& RenderSystem::renderer() {
  if (!renderer_) UseHeadless();
  return *renderer_;
}

void RenderSystem::RequestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

void RenderSystem::AddScreenDrawer(ScreenDrawer& drawer) {
  for (auto& d : drawers_) {
    if (d.drawer == &drawer) return;
  }
  // The sequence number breaks ties in screenOrder. A drawer removed and added again gets a new
  // one and moves behind its equals.
  drawers_.push_back({&drawer, nextDrawerSeq_++});
}

void RenderSystem::RemoveScreenDrawer(ScreenDrawer& drawer) {
  for (auto& d : drawers_) {
    if (d.drawer == &drawer) d.drawer = nullptr;  // the list may be being walked
  }
  listsDirty_ = true;
}

void RenderSystem::AddWorldOverlay(WorldOverlay& overlay) {
  if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end()) overlays_.push_back(&overlay);
}

void RenderSystem::RemoveWorldOverlay(WorldOverlay& overlay) {
  std::replace(overlays_.begin(), overlays_.end(), &overlay, static_cast<WorldOverlay*>(nullptr));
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
    // The number is given once and kept, so a renderer that is disabled and enabled again keeps
    // its place among equal layers and orders.
    if (r.drawSeq_ < 0) r.drawSeq_ = nextRendererSeq_++;
  }
}

void RenderSystem::RemoveWorldRenderer(WorldRenderer& r) {
  std::replace(worldRenderers_.begin(), worldRenderers_.end(), &r, static_cast<WorldRenderer*>(nullptr));
  listsDirty_ = true;
}

void RenderSystem::Compact() {
  // Erasing while drawing would shift the slots under the loops and part bounds_ from
  // worldRenderers_; the flag stays set, so a later call does the work.
  if (!listsDirty_ || drawing_) return;
  std::erase_if(drawers_, [](const DrawerEntry& d) { return d.drawer == nullptr; });
  std::erase(cameras_, nullptr);
  std::erase(overlays_, nullptr);
  std::erase(worldRenderers_, nullptr);
  listsDirty_ = false;
}

void RenderSystem::Render() {
  UpdateVisibility();
  bool wanted = drawEveryFrame || !screenshots_.empty() || hasWindow();
  if (wanted) DrawFrame();
  // Objects may move after this, so a DrawFrame called outside Render must measure bounds afresh.
  boundsFresh_ = false;
  Compact();
}

void RenderSystem::DrawFrame() {
  // A drawer that calls DrawFrame while being drawn gets no nested frame.
  if (drawing_) return;
  Renderer& r = renderer();
  drawing_ = true;
  r.BeginFrame();
  DrawCameras(r);
  DrawScreenDrawers(r, nullptr);
  r.Flush();
  // Taken after everything is drawn, so a path requested by a drawer is still served by this
  // frame. Saving comes before EndFrame because the back buffer can't be relied on once it has
  // been presented.
  auto shots = std::move(screenshots_);
  screenshots_.clear();
  for (const std::string& path : shots) r.SaveScreenshot(path);
  r.EndFrame();
  ++framesDrawn_;
  drawing_ = false;
  Compact();
}

bool RenderSystem::Drawn(const Camera* camera) const {
  // The pointer is looked up before it is used, so a camera no longer registered is compared but
  // never dereferenced.
  if (!camera || std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) return false;
  Rect pr = camera->pixelRect();
  return pr.width > 0 && pr.height > 0;
}

void RenderSystem::DrawScreenDrawers(Renderer& r, const Camera* camera) {
  std::vector<DrawerEntry>& order = drawerOrder_;
  order.clear();
  for (auto& d : drawers_) {
    if (!d.drawer) continue;
    // A drawer whose camera is gone or draws nothing falls back to the top.
    const Camera* own = d.drawer->renderCamera();
    // With a camera given, only its own drawers are taken; with null, those whose camera isn't
    // drawn. The two tests exclude each other, so a drawer isn't drawn both ways.
    if (camera ? own == camera : !Drawn(own)) order.push_back(d);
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

std::vector<Camera*> RenderSystem::camerasByDepth() const {
  std::vector<Camera*> out;
  for (Camera* c : cameras_) {
    if (c) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

float RenderSystem::interpolationAlpha() const { return static_cast<float>(Engine::Current().fixedStepFraction()); }

void RenderSystem::UpdateVisibility() {
  std::vector<View>& views = views_;
  views.clear();
  for (Camera* c : cameras_) {
    if (c) views.push_back({c->viewBounds(), c});
  }
  // Callbacks may enable more renderers (appended, checked next frame) or disable some (nulled).
  const size_t n = worldRenderers_.size();
  bounds_.resize(n);
  bool calledBack = false;
  for (size_t i = 0; i < n; ++i) {
    WorldRenderer* r = worldRenderers_[i];
    bounds_[i].has = false;
    if (!r) continue;
    bool seen = false;
    Rect& b = bounds_[i].box;
    bounds_[i].has = r->WorldBounds(b);
    // A renderer without bounds counts as unseen; otherwise one camera that sees its layer and
    // overlaps its box is enough.
    if (bounds_[i].has) {
      int layer = r->gameObject().layer;
      for (const View& v : views) {
        if (v.camera->Sees(layer) && v.bounds.Overlaps(b)) {
          seen = true;
          break;
        }
      }
    }
    // Compared before SetVisible changes it. One change is enough to distrust all the bounds,
    // since a callback may have moved a renderer already measured.
    if (seen != r->isVisible()) calledBack = true;
    r->SetVisible(seen);
  }
  boundsFresh_ = !calledBack;
}

void RenderSystem::DrawCameras(Renderer& r) {
  std::vector<WorldRenderer*>& list = drawList_;
  byDepth_.clear();
  // Sorting and walking a copy lets a draw call add or remove cameras without disturbing this
  // loop.
  for (Camera* c : cameras_) {
    if (c) byDepth_.push_back(c);
  }
  std::stable_sort(byDepth_.begin(), byDepth_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* cam : byDepth_) {
    Rect pr = cam->pixelRect();
    if (pr.width <= 0 || pr.height <= 0) continue;
    // Output pixels run top down; the camera's rect bottom up.
    Rect clip{pr.x, r.outputSize().y - pr.yMax(), pr.width, pr.height};
    r.PushClipRect(clip);
    // Alpha is forced to 1 so the fill fully covers what cameras of lower depth left there.
    if (cam->clearFlags == CameraClearFlags::SolidColor) r.FillRect(clip, cam->backgroundColor.WithAlpha(1));
    Rect view = cam->viewBounds();
    list.clear();
    for (size_t i = 0; i < worldRenderers_.size(); ++i) {
      WorldRenderer* w = worldRenderers_[i];
      if (!w || !cam->Sees(w->gameObject().layer)) continue;
      Rect b;
      bool has = false;
      // Renderers added since visibility ran lie past the end of bounds_ and are measured here.
      if (boundsFresh_ && i < bounds_.size()) {
        has = bounds_[i].has;
        b = bounds_[i].box;
      } else {
        has = w->WorldBounds(b);
      }
      if (has && view.Overlaps(b)) list.push_back(w);
    }
    std::sort(list.begin(), list.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
      if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      // Sequence numbers differ between renderers, so the order is fully decided and a plain sort
      // gives the same result each frame.
      return a->drawSeq() < b->drawSeq();
    });
    Affine2 toPixels = cam->worldToOutputPixels();
    for (WorldRenderer* w : list) {
      try {
        w->Draw(r, toPixels);
      } catch (const std::exception& e) {
        LogError("Exception drawing " + w->name() + ": " + e.what());
      }
    }
    // Walked by index because an overlay may add another while drawing, which can move the
    // vector's storage.
    for (size_t i = 0; i < overlays_.size(); ++i) {
      if (!overlays_[i]) continue;
      try {
        overlays_[i]->DrawWorldOverlay(r, *cam, toPixels);
      } catch (const std::exception& e) {
        LogError(std::string("Exception in a world overlay: ") + e.what());
      }
    }
    // These come after the camera's world and overlays but inside its clip, so a camera of higher
    // depth can still paint over them.
    DrawScreenDrawers(r, cam);
    r.PopClipRect();
  }
}

}  // namespace engine::render
