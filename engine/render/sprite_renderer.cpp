#include "engine/render/sprite_renderer.h"

#include <cmath>

namespace engine::render {
namespace {

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

Rect SpriteRenderer::localRect() const {
  if (!sprite) return {};
  if (drawMode == SpriteDrawMode::Tiled) {
    return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
  }
  Vec2 s = sprite->worldSize();
  return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
  if (!sprite || !sprite->texture || color.a <= 0) return false;
  Rect r = localRect();
  const Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  // Flips mirror about the pivot, which is the origin: the same box turned over.
  Affine2 m = drawMatrix();
  if (flipX) m = m * Affine2::TRS({}, 0, {-1, 1});
  if (flipY) m = m * Affine2::TRS({}, 0, {1, -1});
  return BoundsOf(m, corners, 4, out);
}

void SpriteRenderer::Draw(Renderer& renderer, const Affine2& worldToPixels) {
  if (!sprite || !sprite->texture) return;
  Affine2 m = worldToPixels * drawMatrix();
  if (flipX) m = m * Affine2::TRS({}, 0, {-1, 1});
  if (flipY) m = m * Affine2::TRS({}, 0, {1, -1});
  Rect uv = sprite->uv();
  Rect r = localRect();
  auto quad = [&](Rect q, float u0, float v0, float u1, float v1) {
    // Texture rows run top down, world y up.
    const Vertex v[4] = {{m.Point({q.x, q.yMax()}), color, {u0, v0}},
                         {m.Point({q.xMax(), q.yMax()}), color, {u1, v0}},
                         {m.Point({q.xMax(), q.y}), color, {u1, v1}},
                         {m.Point({q.x, q.y}), color, {u0, v1}}};
    renderer.DrawGeometry(sprite->texture.get(), v, kQuad, blend);
  };
  if (drawMode == SpriteDrawMode::Simple) {
    quad(r, uv.x, uv.y, uv.xMax(), uv.yMax());
    return;
  }
  Vec2 tile = sprite->worldSize();
  if (tile.x <= 0 || tile.y <= 0) return;
  // Partial tiles at the right and top edges show the part of the sprite that fits.
  int nx = static_cast<int>(std::ceil(r.width / tile.x - 1e-4f));
  int ny = static_cast<int>(std::ceil(r.height / tile.y - 1e-4f));
  if (nx * ny > 4096) return;  // a tile too small for its area: nothing sane to draw
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      float x0 = r.x + i * tile.x, y0 = r.y + j * tile.y;
      float w = std::min(tile.x, r.xMax() - x0), h = std::min(tile.y, r.yMax() - y0);
      float fu = w / tile.x, fv = h / tile.y;
      quad({x0, y0, w, h}, uv.x, uv.yMax() - uv.height * fv, uv.x + uv.width * fu, uv.yMax());
    }
  }
}

}  // namespace engine::render
