/*
 * Packs many small pictures into one texture and gives each a sprite that points at its part of
 * it. Items are drawn onto canvases and arranged in rows, the layout is hashed into a key, and the
 * pixels come from the art cache or, on a miss, from packing the canvases. BuildAtlas does this in
 * one call and BuildAtlasSteps spreads it over several, both through the same helpers, so the same
 * items and width share one cached file. Drawing happens even on a cache hit, because the key is
 * made from the canvases.
 */
#include "art/raster/atlas.h"

#include <algorithm>
#include <memory>

#include "art/raster/art_cache.h"
#include "engine/core/log.h"

namespace art {
namespace {

constexpr int kGap = 4;

// Points into the caller's item list, which must stay alive and unmoved as long as the layout is
// in use.
struct Placed {
  const ArtItem* item;
  Canvas canvas;
  int x = 0, y = 0;
};

// The height starts at 1 because it grows by doubling, which would never get away from 0.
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
  // Pointers are taken only after the list is full, since a push_back could move its elements.
  std::vector<Placed*> order;
  for (auto& p : out.placed) order.push_back(&p);
  // Stable, so pictures of equal height keep the items' order and the same items always give the
  // same places and key.
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->item->height > b->item->height; });
  // Widens the atlas to fit its widest picture with a gap on both sides: an item of 1020 turns
  // 1024 into 1028.
  for (auto* p : order) width = std::max(width, p->item->width + 2 * kGap);
  int x = kGap, y = kGap, rowHeight = 0;
  for (Placed* p : order) {
    // At width 1024, pictures of 160 start at 4, 168, 332, 496, 660 and 824. A seventh would start
    // at 988 and end past the edge, so it opens a new row at y = 4 + 160 + 4 = 168.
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

// Covers what shapes the packed pixels, places included. Names, pivots and borders stay out, so
// changing them keeps the cached file valid.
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
    // Rows and columns run 2 pixels past each side and are clamped back: row -2 copies row 0.
    // Neighbours 4 apart thus meet without overlapping.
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

Atlas Finish(const Layout& layout, const ArtKey& key) {
  std::vector<uint8_t> pixels = ArtCache::Pixels(key, layout.width, layout.height, [&] { return Pack(layout); });
  Atlas out;
  out.texture = engine::render::Texture::Create(layout.width, layout.height, std::move(pixels));
  for (const Placed& p : layout.placed) {
    // The picture's own area, without the repeated edge around it.
    Rect rect{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.item->width),
              static_cast<float>(p.item->height)};
    auto sprite = engine::render::Sprite::Create(out.texture, rect, p.item->pivot, p.item->pixelsPerUnit, p.item->name);
    sprite->border = p.item->border;
    // The first picture of a name wins; a later one keeps its place in the texture but gets no
    // entry.
    if (!out.sprites.emplace(p.item->name, sprite).second)
      engine::LogWarning("Art: two pictures named " + p.item->name);
  }
  return out;
}

}  // namespace

Atlas BuildAtlas(const std::vector<ArtItem>& items, int width) {
  Layout layout = Arrange(items, width);
  return Finish(layout, KeyOf(layout));
}

// The steps share one Job and must run in order, as the first one draws and arranges what the
// others use.
std::vector<std::function<void()>> BuildAtlasSteps(std::function<std::vector<ArtItem>()> items, int width, int parts,
                                                   std::function<void(Atlas)> done) {
  struct Job {
    std::vector<ArtItem> items;
    Layout layout;
    ArtKey key;
    bool paint = false;
    size_t next = 0;
  };
  auto job = std::make_shared<Job>();
  std::vector<std::function<void()>> steps;
  parts = std::max(parts, 1);
  for (int part = 0; part < parts; ++part) {
    steps.push_back([=] {
      if (part == 0) {
        job->items = items();
        job->layout = Arrange(job->items, width);
        job->key = KeyOf(job->layout);
        // Has looks at the file's size only. If the file proves damaged later, Finish still packs
        // the atlas itself.
        job->paint = !ArtCache::Has(job->key, job->layout.width, job->layout.height);
      }
      if (!job->paint) return;
      // A share of the pictures, by count.
      const size_t n = job->layout.placed.size(), until = n * static_cast<size_t>(part + 1) / parts;
      for (; job->next < until; ++job->next) job->layout.placed[job->next].canvas.Paint();
    });
  }
  steps.push_back([job, done] {
    if (job->layout.placed.empty() && job->items.empty()) return;  // the first step never ran
    // The job is emptied afterwards, which frees the canvases even while the steps are still held.
    done(Finish(job->layout, job->key));
    *job = Job{};
  });
  return steps;
}

}  // namespace art

namespace art {

// The map's transparent comparison lets a string_view be looked up without building a string.
engine::render::SpritePtr FindSprite(const Atlas& atlas, std::string_view name, std::string_view what) {
  auto it = atlas.sprites.find(name);
  if (it == atlas.sprites.end()) {
    engine::LogWarning("Art: no " + std::string(what) + " named '" + std::string(name) + "'");
    return nullptr;
  }
  return it->second;
}

}  // namespace art
