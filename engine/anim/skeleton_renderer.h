#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/world_renderer.h"

namespace engine::anim {

class SkeletonAnimation;

/// Draws a skeleton's slots in draw order as one mesh through the renderer,
/// tinted by `color` (its alpha fades the whole figure). A parent's negative
/// scale mirrors it.
class SkeletonRenderer : public render::WorldRenderer {
 public:
  /// The skeleton drawn; the one on this object when left empty.
  Ref<SkeletonAnimation> source;
  Color color = Color::white();

  void Awake() override;
  bool WorldBounds(Rect& out) const override;
  void Draw(render::Renderer& renderer, const Affine2& worldToPixels) override;

 private:
  std::vector<render::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::anim
