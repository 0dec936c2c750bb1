#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine::render {

class Renderer;

/// Widths of a sprite's edges that keep their size when it is stretched (nine-slice), in texture pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

/// A region of a texture drawn as one picture.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  /// The region in texture pixels (origin top left).
  Rect rect;
  /// The point the sprite sits on, 0..1 across the region from its bottom left.
  Vec2 pivot{0.5f, 0.5f};
  /// Texture pixels per world unit.
  float pixelsPerUnit = 100;
  SpriteBorder border;

  /// The whole texture as one sprite.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {},
                                        float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit = 100, std::string name = {});

  /// Size in world units.
  Vec2 worldSize() const { return Vec2{rect.width, rect.height} / pixelsPerUnit; }
  /// The region's texture coordinates: (u0, v0) top left to (u1, v1) bottom right.
  Rect uv() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// Draws a sprite stretched over a rectangle of output pixels.
void DrawSprite(Renderer& renderer, const Sprite& sprite, Rect pixels, Color color = Color::white(), bool flipX = false,
                bool flipY = false);
/// Draws a sprite over a rectangle keeping its borders (nine-slice); `borderScale`
/// scales the borders (output pixels per texture pixel). Without a border it stretches.
void DrawSlicedSprite(Renderer& renderer, const Sprite& sprite, Rect pixels, Color color = Color::white(),
                      float borderScale = 1);

}  // namespace engine::render
