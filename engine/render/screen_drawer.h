#pragma once

namespace engine::render {

class Renderer;

/// Something that draws in output pixels after every world camera (the UI
/// canvases). Lower screenOrder draws first; equal orders draw in the order
/// they were added. Register with RenderSystem::AddScreenDrawer.
class ScreenDrawer {
 public:
  virtual ~ScreenDrawer() = default;
  virtual int screenOrder() const { return 0; }
  virtual void DrawScreen(Renderer& renderer) = 0;
};

}  // namespace engine::render
