#include "art/raster/atlas.h"

#include <algorithm>

#include "art/raster/art_cache.h"
#include "engine/core/log.h"

namespace art {
namespace {

constexpr int kGap = 4;

struct Placed {
  const ArtItem* item;
  Canvas canvas;
  int x = 0, y = 0;
};

struct Layout {
  std::vector<Placed> placed;  // in the items' order
  int width = 0, height = 1;
};

// Rows, tallest first; depends on the items' sizes only.
Layout Arrange(const std::vector<ArtItem>& items, int width) {
  Layout out;
  for (const ArtItem& item : items) {
    Canvas canvas(item.width, item.height);
    if (item.draw) item.draw(canvas);
    out.placed.push_back({&item, std::move(canvas)});
  }
  std::vector<Placed*> order;
  for (auto& p : out.placed) order.push_back(&p);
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
  out.width = width;
  while (out.height < y + rowHeight + kGap) out.height *= 2;
  return out;
}

ArtKey KeyOf(const Layout& layout) {
  ArtHasher h;
  h.AddValue(kRasterVersion);
  h.AddValue(layout.width);
  h.AddValue(layout.height);
  for (const Placed& p : layout.placed) {
    ArtKey k = p.canvas.Key();
    h.AddValue(k.hi);
    h.AddValue(k.lo);
    h.AddValue(p.x);
    h.AddValue(p.y);
  }
  return h.key();
}

std::vector<uint8_t> Pack(const Layout& layout) {
  const int width = layout.width, height = layout.height;
  std::vector<uint8_t> atlas(static_cast<size_t>(width) * height * 4, 0);
  // Each picture's edge pixels are repeated into half the gap around it, so a
  // filtered sample just outside the sprite sees the sprite, not its neighbour.
  constexpr int kExtrude = kGap / 2;
  for (const Placed& p : layout.placed) {
    const std::vector<uint8_t> pixels = p.canvas.ToRGBA8();
    const int w = p.canvas.width(), h = p.canvas.height();
    for (int row = -kExtrude; row < h + kExtrude; ++row) {
      int ay = p.y + row;
      if (ay < 0 || ay >= height) continue;
      int sy = std::clamp(row, 0, h - 1);
      for (int col = -kExtrude; col < w + kExtrude; ++col) {
        int ax = p.x + col;
        if (ax < 0 || ax >= width) continue;
        int sx = std::clamp(col, 0, w - 1);
        const uint8_t* src = &pixels[(static_cast<size_t>(sy) * w + sx) * 4];
        std::copy(src, src + 4, &atlas[(static_cast<size_t>(ay) * width + ax) * 4]);
      }
    }
  }
  return atlas;
}

}  // namespace

Atlas BuildAtlas(const std::vector<ArtItem>& items, int width) {
  Layout layout = Arrange(items, width);
  std::vector<uint8_t> pixels =
      ArtCache::Pixels(KeyOf(layout), layout.width, layout.height, [&] { return Pack(layout); });
  Atlas out;
  out.texture = engine::render::Texture::Create(layout.width, layout.height, std::move(pixels));
  for (const Placed& p : layout.placed) {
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
