#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine::render {

enum class SpriteDrawMode { Simple, Tiled };

/// Draws a sprite at its object's transform, tinted by `color`.
class SpriteRenderer : public WorldRenderer {
 public:
  SpritePtr sprite;
  Color color = Color::white();
  /// Mirror the picture about its pivot.
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Tiled: the area covered in world units, repeating the sprite from the bottom left.
  Vec2 size{1, 1};
  BlendMode blend = BlendMode::Alpha;

  bool WorldBounds(Rect& out) const override;
  void Draw(Renderer& renderer, const Affine2& worldToPixels) override;

  /// The sprite's corners in local units (pivot at the origin), before flips.
  Rect localRect() const;
};

}  // namespace engine::render
