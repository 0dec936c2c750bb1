#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace engine::ui {

/// The state of a canvas's drawing walk: it turns screen pixels (y up) into
/// output pixels (y down), carries the canvas groups' alpha, and keeps the
/// masks' clip rectangles and the inverse masks' cut-outs.
class UiDrawContext {
 public:
  UiDrawContext(render::Renderer& renderer, float scaleFactor);

  render::Renderer& renderer() { return renderer_; }
  float scaleFactor() const { return scaleFactor_; }
  /// Alpha of the canvas groups above the element being drawn.
  float alpha = 1;

  Vec2 ToOutput(Vec2 screen) const { return {screen.x, outputHeight_ - screen.y}; }
  Rect ToOutput(Rect screen) const { return {screen.x, outputHeight_ - screen.yMax(), screen.width, screen.height}; }

  /// Triangles with positions in screen pixels (y up); quads are {0, 1, 2, 0, 2, 3}.
  void Draw(const render::Texture* texture, std::span<render::Vertex> vertices, std::span<const int> indices,
            render::BlendMode blend = render::BlendMode::Alpha);
  /// Adds a quad over `local` (mapped by m to screen pixels) with texture region `uv`
  /// (u0, v0 at the top left) to a mesh being built.
  static void AddQuad(std::vector<render::Vertex>& v, std::vector<int>& idx, const Affine2& m, Rect local, Rect uv,
                      Color color);

  /// Limits drawing to a screen rectangle (intersected with the current one).
  void PushClip(Rect screen);
  void PopClip();
  /// Drawing happens only outside these screen rectangles until the matching pop.
  void PushCutouts(std::span<const Rect> screenHoles);
  /// Drawing is not cut until the matching pop (a cut-out's own children).
  void SuspendCutouts();
  void PopCutouts();

 private:
  render::Renderer& renderer_;
  float outputHeight_;
  float scaleFactor_;
  struct CutLevel {
    bool cutting = false;
    std::vector<Rect> pieces;  // output rectangles that stay drawable
  };
  std::vector<CutLevel> levels_;
};

/// Parts of `r` outside every hole (rectangles that do not overlap).
std::vector<Rect> SubtractRects(Rect r, std::span<const Rect> holes);

}  // namespace engine::ui
