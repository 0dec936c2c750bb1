#include "art/raster/atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace art {
namespace {

constexpr int kGap = 4;

}  // namespace

Atlas BuildAtlas(const std::vector<ArtItem>& items, int width) {
  struct Placed {
    const ArtItem* item;
    std::vector<uint8_t> pixels;
    int x = 0, y = 0;
  };
  std::vector<Placed> placed;
  for (const ArtItem& item : items) {
    Canvas canvas(item.width, item.height);
    if (item.draw) item.draw(canvas);
    placed.push_back({&item, canvas.ToRGBA8()});
  }
  std::vector<Placed*> order;
  for (auto& p : placed) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->item->height > b->item->height; });
  for (auto* p : order) width = std::max(width, p->item->width + 2 * kGap);
  int x = kGap, y = kGap, rowHeight = 0;
  for (Placed* p : order) {
    if (x + p->item->width + kGap > width) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    p->x = x;
    p->y = y;
    x += p->item->width + kGap;
    rowHeight = std::max(rowHeight, p->item->height);
  }
  int height = 1;
  while (height < y + rowHeight + kGap) height *= 2;

  std::vector<uint8_t> atlas(static_cast<size_t>(width) * height * 4, 0);
  // Each picture's edge pixels are repeated into half the gap around it, so a
  // filtered sample just outside the sprite sees the sprite, not its neighbour.
  constexpr int kExtrude = kGap / 2;
  for (const Placed& p : placed) {
    const int w = p.item->width, h = p.item->height;
    for (int row = -kExtrude; row < h + kExtrude; ++row) {
      int ay = p.y + row;
      if (ay < 0 || ay >= height) continue;
      int sy = std::clamp(row, 0, h - 1);
      for (int col = -kExtrude; col < w + kExtrude; ++col) {
        int ax = p.x + col;
        if (ax < 0 || ax >= width) continue;
        int sx = std::clamp(col, 0, w - 1);
        const uint8_t* src = &p.pixels[(static_cast<size_t>(sy) * w + sx) * 4];
        std::copy(src, src + 4, &atlas[(static_cast<size_t>(ay) * width + ax) * 4]);
      }
    }
  }
  Atlas out;
  out.texture = engine::render::Texture::Create(width, height, std::move(atlas));
  for (const Placed& p : placed) {
    Rect rect{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.item->width),
              static_cast<float>(p.item->height)};
    auto sprite = engine::render::Sprite::Create(out.texture, rect, p.item->pivot, p.item->pixelsPerUnit, p.item->name);
    sprite->border = p.item->border;
    if (!out.sprites.emplace(p.item->name, sprite).second)
      engine::LogWarning("Art: two pictures named " + p.item->name);
  }
  return out;
}

}  // namespace art

namespace art {

engine::render::SpritePtr FindSprite(const Atlas& atlas, std::string_view name, std::string_view what) {
  auto it = atlas.sprites.find(name);
  if (it == atlas.sprites.end()) {
    engine::LogWarning("Art: no " + std::string(what) + " named '" + std::string(name) + "'");
    return nullptr;
  }
  return it->second;
}

}  // namespace art
