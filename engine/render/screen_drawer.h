#pragma once

#include "engine/core/transform.h"

namespace engine::render {

class Camera;
class Renderer;

/// Something that draws in output pixels after every world camera (the UI
/// canvases). Lower screenOrder draws first; equal orders draw in the order
/// they were added. Register with RenderSystem::AddScreenDrawer.
class ScreenDrawer {
 public:
  virtual ~ScreenDrawer() = default;
  virtual int screenOrder() const { return 0; }
  /// A drawer that names a live camera draws as part of that camera's picture:
  /// inside its rectangle, after its world, under the cameras drawn after it.
  virtual const Camera* renderCamera() const { return nullptr; }
  virtual void DrawScreen(Renderer& renderer) = 0;
};

/// Draws over one camera's picture after its world renderers, inside that
/// camera's rectangle (debug outlines of physics shapes, gizmos). Register with
/// RenderSystem::AddWorldOverlay.
class WorldOverlay {
 public:
  virtual ~WorldOverlay() = default;
  /// `worldToPixels` maps the world plane to output pixels for this camera.
  virtual void DrawWorldOverlay(Renderer& renderer, const Camera& camera, const Affine2& worldToPixels) = 0;
};

}  // namespace engine::render
