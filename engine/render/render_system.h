#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_drawer.h"

namespace engine::render {

class Camera;
class WorldRenderer;

/// The rendering part of the engine: owns the back end (window or headless),
/// keeps the cameras, world renderers and screen drawers, works out what each
/// camera sees every frame and draws the frames that are wanted.
///
/// A window draws every frame. A headless back end draws only the frames that
/// are captured (RequestScreenshot, DrawFrame); what cameras see is computed
/// every frame either way, so visibility callbacks never depend on drawing.
class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  /// The current engine's render system (made on first use).
  static RenderSystem& Get() { return Engine::Current().GetSystem<RenderSystem>(); }

  int order() const override { return 1000; }
  void Render() override;
  void Shutdown() override;

  /// Opens a window; false when there is no display (the back end is then unchanged).
  bool OpenWindow(const WindowOptions& options = {});
  /// Takes a back end made beforehand (a window opened before the engine existed).
  void UseRenderer(std::unique_ptr<Renderer> renderer);
  /// Switches to an offscreen back end of this size.
  void UseHeadless(int width = 1280, int height = 720);
  /// Switches to an offscreen back end that prepares and batches every frame
  /// but rasterises nothing (Renderer::CreateDiscarding).
  void UseDiscarding(int width = 1280, int height = 720);
  /// The back end; a 1280×720 headless one is made when none was chosen.
  Renderer& renderer();
  bool hasWindow() const { return renderer_ && renderer_->isWindow(); }
  /// The output's size in pixels (1280×720 before a back end is chosen).
  Vec2 outputSize() const { return renderer_ ? renderer_->outputSize() : Vec2{1280, 720}; }

  /// Draw every frame even without a window (a headless test that watches frames).
  bool drawEveryFrame = false;
  /// Writes a PNG of the next frame that is drawn, and makes a headless frame draw.
  void RequestScreenshot(std::string path);
  bool screenshotPending() const { return !screenshots_.empty(); }
  /// Draws the current state now, outside the frame (no time passes); writes pending screenshots.
  void DrawFrame();
  long framesDrawn() const { return framesDrawn_; }

  void AddScreenDrawer(ScreenDrawer& drawer);
  void RemoveScreenDrawer(ScreenDrawer& drawer);
  void AddWorldOverlay(WorldOverlay& overlay);
  void RemoveWorldOverlay(WorldOverlay& overlay);

  // Used by Camera and WorldRenderer.
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void AddWorldRenderer(WorldRenderer& renderer);
  void RemoveWorldRenderer(WorldRenderer& renderer);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// Live cameras sorted by depth (then by when they were enabled).
  std::vector<Camera*> camerasByDepth() const;
  void CountInterpolation(int delta) { interpolating_ += delta; }
  bool hasInterpolation() const { return interpolating_ > 0; }
  /// How far the frame's time is between the last physics step and the next, 0..1.
  float interpolationAlpha() const;

 private:
  struct DrawerEntry {
    ScreenDrawer* drawer;
    long seq;
  };
  void UpdateVisibility();
  void DrawCameras(Renderer& r);
  /// The screen drawers in order: over everything (camera null), or of one camera.
  void DrawScreenDrawers(Renderer& r, const Camera* camera);
  bool Drawn(const Camera* camera) const;
  void Compact();

  std::unique_ptr<Renderer> renderer_;
  int eventListener_ = 0;
  std::vector<std::string> screenshots_;
  std::vector<DrawerEntry> drawers_;
  std::vector<WorldOverlay*> overlays_;
  long nextDrawerSeq_ = 0;
  long nextRendererSeq_ = 0;
  int interpolating_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<WorldRenderer*> worldRenderers_;
  struct View {
    Rect bounds;
    const Camera* camera;
  };
  std::vector<View> views_;  // kept between frames, so working out visibility allocates nothing
  // Each world renderer's bounds (by its place in worldRenderers_) as the frame's
  // visibility found them; drawing reuses them unless a visibility callback ran
  // (it may have moved or changed something) or the frame is drawn on its own.
  struct Bounds {
    Rect box;
    bool has;
  };
  std::vector<Bounds> bounds_;
  bool boundsFresh_ = false;
  std::vector<WorldRenderer*> drawList_;
  std::vector<Camera*> byDepth_;
  std::vector<DrawerEntry> drawerOrder_;
  bool listsDirty_ = false;
  long framesDrawn_ = 0;
  bool drawing_ = false;
};

}  // namespace engine::render
