/*
 * Creates sprites from texture regions and draws them as quads of output pixels. Both drawing
 * functions take their texture coordinates from Sprite::uv and end in a single DrawGeometry call.
 * A sprite with a border is cut into a 3 × 3 grid whose corners keep their scaled size while the
 * rest stretches; without one it becomes a plain quad.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace engine::render {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name, float pixelsPerUnit,
                                       Vec2 pivot) {
  // The size is read here, before the texture is moved away below; without a texture the region is
  // empty.
  Rect rect{0, 0, texture ? texture->size().x : 0, texture ? texture->size().y : 0};
  return Create(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // worldSize divides by this, so zero and negative values are replaced.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

Rect Sprite::uv() const {
  // Falls back to the full range, since the division below needs a texture with a size.
  if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  return {rect.x / tw, rect.y / th, rect.width / tw, rect.height / th};
}

void DrawSprite(Renderer& renderer, const Sprite& sprite, Rect q, Color color, bool flipX, bool flipY) {
  Rect uv = sprite.uv();
  float u0 = uv.x, u1 = uv.xMax(), v0 = uv.y, v1 = uv.yMax();
  // Mirroring swaps texture coordinates only, so the quad stays where it is.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const Vertex v[4] = {{{q.x, q.y}, color, {u0, v0}},
                       {{q.xMax(), q.y}, color, {u1, v0}},
                       {{q.xMax(), q.yMax()}, color, {u1, v1}},
                       {{q.x, q.yMax()}, color, {u0, v1}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  renderer.DrawGeometry(sprite.texture.get(), v, kQuad);
}

void DrawSlicedSprite(Renderer& renderer, const Sprite& sprite, Rect q, Color color, float borderScale) {
  const SpriteBorder& b = sprite.border;
  if (b.empty()) {
    DrawSprite(renderer, sprite, q, color);
    return;
  }
  // Borders shrink together when the rectangle is smaller than they are.
  float left = b.left * borderScale, right = b.right * borderScale;
  float top = b.top * borderScale, bottom = b.bottom * borderScale;
  if (left + right > q.width && left + right > 0) {
    // Borders of 20 and 20 in a width of 30 give k = 0.75 and become 15 each, leaving no middle
    // but no overlap either.
    float k = q.width / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > q.height && top + bottom > 0) {
    float k = q.height / (top + bottom);
    top *= k;
    bottom *= k;
  }
  Rect uv = sprite.uv();
  float tw = sprite.texture ? static_cast<float>(sprite.texture->width()) : 1;
  float th = sprite.texture ? static_cast<float>(sprite.texture->height()) : 1;
  // Whole pixels: slices that meet between pixels leave hairline gaps in the software renderer.
  const float xs[4] = {std::round(q.x), std::round(q.x + left), std::round(q.xMax() - right), std::round(q.xMax())};
  const float ys[4] = {std::round(q.y), std::round(q.y + top), std::round(q.yMax() - bottom), std::round(q.yMax())};
  // Uses the unscaled border: borderScale and shrinking change how large an edge is drawn, not
  // which texels it shows.
  const float us[4] = {uv.x, uv.x + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + b.top / th, uv.yMax() - b.bottom / th, uv.yMax()};
  Vertex v[16];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) v[j * 4 + i] = {{xs[i], ys[j]}, color, {us[i], vs[j]}};
  }
  // Nine cells of two triangles each: 9 × 6 = 54 indices.
  int idx[54];
  int n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Rows hold 4 vertices, so a + 4 is the corner below a and a + 5 the one diagonally across;
      // the first cell uses 0, 1, 5 and 0, 5, 4.
      int a = j * 4 + i;
      for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) idx[n++] = k;
    }
  }
  renderer.DrawGeometry(sprite.texture.get(), v, idx);
}

}  // namespace engine::render
