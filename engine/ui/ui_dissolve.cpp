/*
 * Fades an image out pixel by pixel by comparing a fixed noise value per pixel with a threshold
 * taken from the factor. Setting the factor first runs Prepare, which copies the sprite's part of
 * its atlas, makes the noise and puts a private streaming sprite on the image. Apply then rewrites
 * that texture from the untouched source copy, so the factor can go up as well as down. The copy,
 * the noise and the texture share one width and height and must be rebuilt together.
 */
#include "engine/ui/ui_dissolve.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"

namespace engine::ui {
namespace {

// Steps of the factor the pixels are worked out for: finer would not show.
constexpr int kSteps = 512;

// Eases with a flat slope at 0 and 1, so neighbouring lattice cells meet without a crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Two octaves of value noise over a lattice of `cells` across, spread evenly
// over 0..255 so that a threshold removes the share of pixels it names.
std::vector<uint8_t> EvenNoise(int w, int h, float cells, uint64_t seed) {
  Random random(seed);
  // The extra columns keep the ix + 1 lookup inside the grid: 9 cells give 11 columns, while x
  // reaches only column 8 and its neighbour 9.
  const int gx = std::max(2, static_cast<int>(std::ceil(cells)) + 2);
  const int gy = std::max(2, static_cast<int>(std::ceil(cells * h / std::max(w, 1))) + 2);
  auto lattice = [&](int scale) {
    std::vector<float> g(static_cast<size_t>(gx * scale * gy * scale));
    for (float& v : g) v = random.value();
    return g;
  };
  // Both grids draw from one generator, coarse first, so this order is part of what a seed means.
  const std::array<std::vector<float>, 2> grids = {lattice(1), lattice(2)};
  const float cell = static_cast<float>(std::max(w, 1)) / cells;
  std::vector<float> raw(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float v = 0, weight = 0.65f;
      for (int o = 0; o < 2; ++o) {
        const int scale = o + 1, cols = gx * scale;
        const float fx = x / cell * scale, fy = y / cell * scale;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float tx = Smooth(fx - ix), ty = Smooth(fy - iy);
        auto at = [&](int cx, int cy) { return grids[o][static_cast<size_t>(cy * cols + cx)]; };
        const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
        const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
        v += (top + (bottom - top) * ty) * weight;
        weight = 0.35f;
      }
      raw[static_cast<size_t>(y) * w + x] = v;
    }
  }
  // Rank the values through a fine histogram: equal shares for every output level.
  constexpr int kBins = 4096;
  std::vector<int> count(kBins, 0);
  auto bin = [](float v) { return std::clamp(static_cast<int>(v * kBins), 0, kBins - 1); };
  for (float v : raw) ++count[static_cast<size_t>(bin(v))];
  std::vector<uint8_t> level(kBins);
  int below = 0;
  const float total = static_cast<float>(std::max<size_t>(raw.size(), 1));
  for (int b = 0; b < kBins; ++b) {
    // A bin gets the middle of its rank range: with 1024 of 2048 pixels below and 2 inside, 1025 /
    // 2048 * 256 gives level 128.
    level[static_cast<size_t>(b)] = static_cast<uint8_t>(std::min(255.f, (below + count[b] / 2.f) / total * 256));
    below += count[static_cast<size_t>(b)];
  }
  std::vector<uint8_t> out(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) out[i] = level[static_cast<size_t>(bin(raw[i]))];
  return out;
}

}  // namespace

void UiDissolve::factor(float f) {
  factor_ = std::clamp(f, 0.f, 1.f);
  if (!Prepare()) return;
  // A factor of 0.5 becomes step 256 of 512, and changes too small to reach another step leave the
  // texture alone.
  const int step = static_cast<int>(std::lround(factor_ * kSteps));
  if (step == appliedStep_) return;
  appliedStep_ = step;
  Apply();
}

uint8_t UiDissolve::NoiseAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return noise_[static_cast<size_t>(y) * width_ + x];
}

bool UiDissolve::Prepare() {
  if (!image_) image_ = gameObject().GetComponent<Image>();
  if (!image_) return false;
  // A new picture put on the image meanwhile is the one to dissolve.
  if (image_->sprite && image_->sprite != dissolved_ && image_->sprite != source_) {
    // Dropping the texture sends control on to the full rebuild below.
    source_ = image_->sprite;
    texture_.reset();
  }
  if (texture_) {
    image_->sprite = dissolved_;
    return true;
  }
  if (!source_ || !source_->texture) return false;
  const render::Texture& atlas = *source_->texture;
  const Rect r = source_->rect;
  width_ = std::max(1, static_cast<int>(std::lround(r.width)));
  height_ = std::max(1, static_cast<int>(std::lround(r.height)));
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  sourcePixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  for (int y = 0; y < height_; ++y) {
    const int sy = y0 + y;
    // Pixels outside the atlas keep the zeros assigned above and stay transparent.
    if (sy < 0 || sy >= atlas.height()) continue;
    for (int x = 0; x < width_; ++x) {
      const int sx = x0 + x;
      if (sx < 0 || sx >= atlas.width()) continue;
      const size_t from = (static_cast<size_t>(sy) * atlas.width() + sx) * 4;
      std::copy_n(atlas.pixels().begin() + static_cast<long>(from), 4,
                  sourcePixels_.begin() + static_cast<long>((static_cast<size_t>(y) * width_ + x) * 4));
    }
  }
  noise_ = EvenNoise(width_, height_, noiseCells, seed);
  texture_ = render::Texture::Create(width_, height_, sourcePixels_);
  texture_->streaming(true);
  auto sprite = render::Sprite::Create(texture_, Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)},
                                       source_->pivot, source_->pixelsPerUnit, source_->name + " (dissolving)");
  sprite->border = source_->border;
  dissolved_ = sprite;
  image_->sprite = dissolved_;
  // No factor gives step -1, so the fresh texture is sure to be filled by Apply.
  appliedStep_ = -1;
  return true;
}

void UiDissolve::Apply() {
  ++rebuilds_;
  std::vector<uint8_t>& px = texture_->EditPixels();
  // Runs to 256, one past the highest noise value, so a factor of 1 removes nothing and 0 removes
  // everything.
  const int threshold = static_cast<int>(std::lround(factor_ * 256));
  // The band glows only while the picture goes; whole, it has no edge.
  const int edge = factor_ < 1 ? static_cast<int>(std::lround(edgeWidth * 256)) : 0;
  const uint8_t er = static_cast<uint8_t>(std::lround(edgeColor.r * 255));
  const uint8_t eg = static_cast<uint8_t>(std::lround(edgeColor.g * 255));
  const uint8_t eb = static_cast<uint8_t>(std::lround(edgeColor.b * 255));
  const size_t n = noise_.size();
  for (size_t i = 0; i < n; ++i) {
    const int v = noise_[i];
    uint8_t* d = &px[i * 4];
    const uint8_t* s = &sourcePixels_[i * 4];
    if (v >= threshold) {
      // Only alpha is cleared, so the branches below must write the colour again when a pixel
      // returns.
      d[3] = 0;
    } else if (v >= threshold - edge) {
      // At factor 0.5 the default width makes an edge of 18, so noise 110 to 127 glows; the source
      // alpha keeps clear parts clear.
      d[0] = er;
      d[1] = eg;
      d[2] = eb;
      d[3] = s[3];
    } else {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = s[3];
    }
  }
}

}  // namespace engine::ui
