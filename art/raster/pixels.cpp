#include "art/raster/pixels.h"

#include <cmath>
#include <cstring>

#include "art/raster/segment.h"
#include "engine/render/triangulate.h"

namespace art {
namespace {

Rect Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, 2 * rx, 2 * ry}; }

// The nearest of 0..255 to v·255, as lround gives it.
uint8_t Channel(float v) {
  float x = std::clamp(v, 0.f, 1.f) * 255;
  return static_cast<uint8_t>(static_cast<double>(x) + 0.5);
}

}  // namespace

Pixels::Pixels(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), px_(static_cast<size_t>(width_) * height_ * 4, 0.f) {}

template <class Sdf>
void Pixels::Paint(Rect box, const Sdf& sdf, const Fill& fill, float grow, Blend blend) {
  float pad = grow + 1.5f;
  int x0 = std::max(0, static_cast<int>(std::floor(box.x - pad)));
  int y0 = std::max(0, static_cast<int>(std::floor(box.y - pad)));
  int x1 = std::min(width_, static_cast<int>(std::ceil(box.xMax() + pad)));
  int y1 = std::min(height_, static_cast<int>(std::ceil(box.yMax() + pad)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float cover = std::clamp(0.5f - (sdf(Vec2{x + 0.5f, y + 0.5f}) - grow), 0.f, 1.f);
      if (cover > 0) Cover(x, y, cover, fill, blend);
    }
  }
}

void Pixels::PolygonByDistance(std::span<const Vec2> pts, const Fill& fill, float grow, Blend blend) {
  if (pts.size() < 3) return;
  const size_t n = pts.size();
  auto sdf = [&](Vec2 p) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      Vec2 a = pts[i], b = pts[j];
      d = std::min(d, SegmentDistance(p, a, b));
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  };
  Paint(engine::render::PointBounds(pts), sdf, fill, grow, blend);
}

void Pixels::Circle(Vec2 c, float r, const Fill& fill, float grow, Blend blend) {
  Paint(
      Around(c, r, r), [&](Vec2 p) { return Vec2::Distance(p, c) - r; }, fill, grow, blend);
}

void Pixels::Ellipse(Vec2 c, Vec2 radii, const Fill& fill, float grow, Blend blend) {
  float rx = std::max(radii.x, 1e-3f), ry = std::max(radii.y, 1e-3f);
  // Distance estimate: the implicit function over its gradient's length.
  auto sdf = [&](Vec2 p) {
    Vec2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    float k = q.magnitude();
    Vec2 grad{q.x / rx, q.y / ry};
    float g = grad.magnitude();
    return g > 1e-6f ? (k - 1) * k / g : -std::min(rx, ry);
  };
  Paint(Around(c, rx, ry), sdf, fill, grow, blend);
}

void Pixels::RoundedRect(Rect r, float radius, const Fill& fill, float grow, Blend blend) {
  radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2);
  Vec2 c = r.center();
  Vec2 half{r.width / 2 - radius, r.height / 2 - radius};
  auto sdf = [&](Vec2 p) {
    Vec2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
    Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.f) - radius;
  };
  Paint(r, sdf, fill, grow, blend);
}

void Pixels::Line(Vec2 a, Vec2 b, float width, const Fill& fill, float grow, Blend blend) {
  float h = width / 2;
  Rect box{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::fabs(a.x - b.x) + width, std::fabs(a.y - b.y) + width};
  Paint(
      box, [&](Vec2 p) { return SegmentDistance(p, a, b) - h; }, fill, grow, blend);
}

void Pixels::Ring(Vec2 c, float radius, float width, const Fill& fill, float grow, Blend blend) {
  float outer = radius + width / 2;
  Paint(
      Around(c, outer, outer), [&](Vec2 p) { return std::fabs(Vec2::Distance(p, c) - radius) - width / 2; }, fill, grow,
      blend);
}

Color Pixels::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const float* d = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
  if (d[3] <= 0) return Color::clear();
  return {d[0] / d[3], d[1] / d[3], d[2] / d[3], d[3]};
}

std::vector<uint8_t> Pixels::ToRGBA8() const {
  const size_t count = static_cast<size_t>(width_) * height_;
  std::vector<uint8_t> out(count * 4, 0);
  for (size_t i = 0; i < count; ++i) {
    const float* d = &px_[i * 4];
    if (d[3] <= 0) continue;
    uint8_t* o = &out[i * 4];
    o[0] = Channel(d[0] / d[3]);
    o[1] = Channel(d[1] / d[3]);
    o[2] = Channel(d[2] / d[3]);
    o[3] = Channel(d[3]);
  }
  Bleed(out);
  Bleed(out);
  return out;
}

void Pixels::Bleed(std::vector<uint8_t>& out) const {
  // One pass of colour into the transparent surround: an empty pixel (all four
  // bytes zero) next to painted ones takes their average colour. The pass reads
  // the state before it, so its fills are gathered first and written after.
  const int w = width_, h = height_;
  auto empty = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, &out[(static_cast<size_t>(y) * w + x) * 4], 4);
    return v == 0;
  };
  // Per row, whether a column has a painted pixel in this row or next to it.
  std::vector<uint8_t> paintedNear(static_cast<size_t>(w));
  std::vector<std::pair<size_t, uint32_t>> filled;
  for (int y = 0; y < h; ++y) {
    const int ya = std::max(0, y - 1), yb = std::min(h - 1, y + 1);
    for (int x = 0; x < w; ++x) {
      bool any = false;
      for (int ny = ya; ny <= yb && !any; ++ny) any = !empty(x, ny);
      paintedNear[static_cast<size_t>(x)] = any;
    }
    for (int x = 0; x < w; ++x) {
      const int xa = std::max(0, x - 1), xb = std::min(w - 1, x + 1);
      if (!paintedNear[static_cast<size_t>(xa)] && !paintedNear[static_cast<size_t>(x)] &&
          !paintedNear[static_cast<size_t>(xb)])
        continue;
      if (!empty(x, y)) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int ny = ya; ny <= yb; ++ny) {
        for (int nx = xa; nx <= xb; ++nx) {
          if (empty(nx, ny)) continue;
          const uint8_t* s = &out[(static_cast<size_t>(ny) * w + nx) * 4];
          for (int k = 0; k < 3; ++k) sum[k] += s[k];
          ++n;
        }
      }
      uint32_t v = 0;
      for (int k = 0; k < 3; ++k) v |= static_cast<uint32_t>(sum[k] / n) << (8 * k);
      filled.emplace_back(static_cast<size_t>(y) * w + x, v);
    }
  }
  for (auto [i, v] : filled) {
    for (int k = 0; k < 3; ++k) out[i * 4 + k] = static_cast<uint8_t>(v >> (8 * k));
  }
}

}  // namespace art
