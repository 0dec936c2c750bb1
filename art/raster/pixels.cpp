/*
 * Shapes are turned into a cover between 0 and 1 per pixel and blended into a float buffer of four
 * values per pixel, colour multiplied by alpha. The shapes painted by distance hand Paint a box, a
 * signed distance function and, where it saves work, the stretch of each row worth testing. Reads
 * divide the colour by alpha again. The byte export then spreads colour into the empty surround.
 */
#include "art/raster/pixels.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "art/raster/segment.h"
#include "engine/render/triangulate.h"

namespace art {
namespace {

Rect Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, 2 * rx, 2 * ry}; }

// The nearest of 0..255 to v·255, as lround gives it.
uint8_t Channel(float v) {
  float x = std::clamp(v, 0.f, 1.f) * 255;
  // The sum is made in double because in float the value just below 0.5 would round up to 1 when
  // 0.5 is added, giving channel 1 instead of 0.
  return static_cast<uint8_t>(static_cast<double>(x) + 0.5);
}

// The x range a disc of this radius covers in the row whose centre is at yc,
// a pixel wider each way; an empty range at the centre for a row it misses.
std::pair<float, float> Chord(Vec2 c, float radius, float yc) {
  // For radius 5 and a row 3 from the centre, 25 - 9 = 16 gives a half width of 4, returned as 5
  // each way. The radius is squared, so callers must not pass a negative one.
  float dy = yc - c.y, half2 = radius * radius - dy * dy;
  if (half2 <= 0) return {c.x, c.x};
  float half = std::sqrt(half2);
  return {c.x - half - 1, c.x + half + 1};
}

}  // namespace

Pixels::Pixels(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), px_(static_cast<size_t>(width_) * height_ * 4, 0.f) {}

template <class Sdf, class Span>
void Pixels::Paint(Rect box, const Sdf& sdf, const Span& span, const Fill& fill, float grow, Blend blend) {
  // Cover reaches half a pixel beyond the grown edge; the rest is margin. Pixels outside the
  // padded box are not tested at all, so the box must enclose the ungrown shape.
  float pad = grow + 1.5f;
  int x0 = std::max(0, static_cast<int>(std::floor(box.x - pad)));
  int y0 = std::max(0, static_cast<int>(std::floor(box.y - pad)));
  int x1 = std::min(width_, static_cast<int>(std::ceil(box.xMax() + pad)));
  int y1 = std::min(height_, static_cast<int>(std::ceil(box.yMax() + pad)));
  for (int y = y0; y < y1; ++y) {
    auto [from, to] = span(y + 0.5f);
    const float left = static_cast<float>(x0), right = static_cast<float>(x1);
    // Clamped before the conversion to int, because a span may be as wide as 1e30 either way,
    // which no int can hold.
    int xa = static_cast<int>(std::floor(std::clamp(from, left, right)));
    int xb = static_cast<int>(std::ceil(std::clamp(to, left, right)));
    for (int x = xa; x < xb; ++x) {
      // The distance is negative inside. On the grown edge the cover is 0.5, half a pixel further
      // in it is 1, half a pixel further out 0.
      float cover = std::clamp(0.5f - (sdf(Vec2{x + 0.5f, y + 0.5f}) - grow), 0.f, 1.f);
      if (cover > 0) Cover(x, y, cover, fill, blend);
    }
  }
}

template <class Sdf>
void Pixels::Paint(Rect box, const Sdf& sdf, const Fill& fill, float grow, Blend blend) {
  Paint(
      box, sdf,
      [](float) {
        return std::pair{-1e30f, 1e30f};
      },
      fill, grow, blend);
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
      // Counts the edges crossed by a ray to the right; an odd number means inside. Comparing both
      // ends with the same strict test counts a corner shared by two passing edges once, and also
      // rules out level edges, so the division cannot be by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  };
  Paint(engine::render::PointBounds(pts), sdf, fill, grow, blend);
}

void Pixels::Circle(Vec2 c, float r, const Fill& fill, float grow, Blend blend) {
  // How far from the centre a pixel can still get cover, with spare room. Each part is held at
  // zero or more because Chord squares the result.
  const float reach = std::max(r, 0.f) + std::max(grow, 0.f) + 1.5f;
  Paint(
      Around(c, r, r), [&](Vec2 p) { return Vec2::Distance(p, c) - r; }, [&](float yc) { return Chord(c, reach, yc); },
      fill, grow, blend);
}

void Pixels::Ellipse(Vec2 c, Vec2 radii, const Fill& fill, float grow, Blend blend) {
  float rx = std::max(radii.x, 1e-3f), ry = std::max(radii.y, 1e-3f);
  // Distance estimate: the implicit function over its gradient's length.
  auto sdf = [&](Vec2 p) {
    Vec2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    float k = q.magnitude();
    Vec2 grad{q.x / rx, q.y / ry};
    float g = grad.magnitude();
    // With radii 10 and 5, a point 12 to the right of the centre has k = 1.2 and g = 0.12, so 0.2
    // * 1.2 / 0.12 = 2, the true distance there. At the centre the gradient vanishes, and the
    // smaller radius stands in as the depth.
    return g > 1e-6f ? (k - 1) * k / g : -std::min(rx, ry);
  };
  Paint(Around(c, rx, ry), sdf, fill, grow, blend);
}

void Pixels::RoundedRect(Rect r, float radius, const Fill& fill, float grow, Blend blend) {
  radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2);
  Vec2 c = r.center();
  Vec2 half{r.width / 2 - radius, r.height / 2 - radius};
  auto sdf = [&](Vec2 p) {
    // Measured from the rectangle shrunk by the radius, then pulled in by the radius, which rounds
    // the corners. For 20 by 10 with radius 2, half is (8, 3); a point 12 right of the centre
    // gives q = (4, -3) and a distance of 4 - 2 = 2.
    Vec2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
    Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.f) - radius;
  };
  Paint(r, sdf, fill, grow, blend);
}

void Pixels::Line(Vec2 a, Vec2 b, float width, const Fill& fill, float grow, Blend blend) {
  float h = width / 2;
  Rect box{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::fabs(a.x - b.x) + width, std::fabs(a.y - b.y) + width};
  // A slanted line covers a band across its box: each row needs only the part
  // within reach of the segment's own stretch of rows.
  const float reach = h + std::max(grow, 0.f) + 1.5f;
  auto span = [&](float yc) {
    float xa = std::min(a.x, b.x), xb = std::max(a.x, b.x);
    // A nearly level line keeps its whole x range, as dividing by so small a dy would be useless.
    if (float dy = b.y - a.y; std::fabs(dy) > 1e-6f) {
      // Where along the segment the rows within reach begin and end. From (0, 0) to (100, 100) at
      // width 3, reach is 3; the row at 50.5 gives 0.475 and 0.535, so x runs from 47.5 to 53.5
      // and is then widened to 44.5 and 56.5.
      float t0 = std::clamp((yc - reach - a.y) / dy, 0.f, 1.f), t1 = std::clamp((yc + reach - a.y) / dy, 0.f, 1.f);
      float u = a.x + (b.x - a.x) * t0, v = a.x + (b.x - a.x) * t1;
      xa = std::min(u, v);
      xb = std::max(u, v);
    }
    return std::pair{xa - reach, xb + reach};
  };
  Paint(
      box, [&](Vec2 p) { return SegmentDistance(p, a, b) - h; }, span, fill, grow, blend);
}

void Pixels::Ring(Vec2 c, float radius, float width, const Fill& fill, float grow, Blend blend) {
  const float outer = radius + width / 2, margin = std::max(grow, 0.f) + 1.5f;
  const float inner = radius - std::fabs(width) / 2 - margin;
  auto sdf = [&](Vec2 p) { return std::fabs(Vec2::Distance(p, c) - radius) - width / 2; };
  // Each row's left and right arcs are painted apart, skipping the hole between:
  // whole pixels, so no pixel is painted twice.
  auto split = [&](float yc) {
    auto [from, to] = inner > 0 ? Chord(c, inner, yc) : std::pair{0.f, 0.f};
    // Chord widened the hole by a pixel each way; rounding and stepping inward undoes that, so
    // only columns within the hole are skipped. With centre x 40 and inner 10, the middle row
    // gives 29 and 51, hence left 30 and right 50.
    float left = std::ceil(from) + 1, right = std::floor(to) - 1;
    // Without a hole in this row both passes meet at one whole column: the first stops before it
    // and the second starts on it.
    if (left >= right) left = right = std::floor(c.x);
    return std::pair{left, right};
  };
  Paint(
      Around(c, outer, outer), sdf,
      [&](float yc) {
        return std::pair{Chord(c, outer + margin, yc).first, split(yc).first};
      },
      fill, grow, blend);
  Paint(
      Around(c, outer, outer), sdf,
      [&](float yc) {
        return std::pair{split(yc).second, Chord(c, outer + margin, yc).second};
      },
      fill, grow, blend);
}

Color Pixels::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const float* d = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Guards the division below; a pixel without alpha has no colour to recover.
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
  // A pass reaches one pixel, so the second carries the colour a pixel further, starting from what
  // the first filled in.
  Bleed(out);
  return out;
}

void Pixels::Bleed(std::vector<uint8_t>& out) const {
  // One pass of colour into the transparent surround: an empty pixel (all four
  // bytes zero) next to painted ones takes their average colour. The pass reads
  // the state before it, so its fills are gathered first and written after.
  const int w = width_, h = height_;
  const size_t count = static_cast<size_t>(w) * h;
  std::vector<uint8_t> painted(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t v;
    std::memcpy(&v, &out[i * 4], 4);
    // Any nonzero byte counts, so a pixel given colour by an earlier pass is a source now although
    // its alpha is 0. One given black still has four zero bytes and counts as empty.
    painted[i] = v != 0;
  }
  auto empty = [&](int x, int y) { return !painted[static_cast<size_t>(y) * w + x]; };
  // Per row, whether a column has a painted pixel in this row or next to it.
  std::vector<uint8_t> paintedNear(static_cast<size_t>(w));
  std::vector<std::pair<size_t, uint32_t>> filled;
  for (int y = 0; y < h; ++y) {
    // On the first and last row the missing neighbour is replaced by the row itself, which adds
    // nothing new.
    const int ya = std::max(0, y - 1), yb = std::min(h - 1, y + 1);
    const uint8_t *above = &painted[static_cast<size_t>(ya) * w], *row = &painted[static_cast<size_t>(y) * w],
                  *below = &painted[static_cast<size_t>(yb) * w];
    uint8_t anyInRows = 0;
    for (int x = 0; x < w; ++x) {
      paintedNear[static_cast<size_t>(x)] = above[x] | row[x] | below[x];
      anyInRows |= paintedNear[static_cast<size_t>(x)];
    }
    if (!anyInRows) continue;
    for (int x = 0; x < w; ++x) {
      if (row[x]) continue;
      const int xa = std::max(0, x - 1), xb = std::min(w - 1, x + 1);
      // Passing this test means at least one of the up to nine pixels around is painted, so n
      // below is not zero when the sums are divided by it.
      if (!paintedNear[static_cast<size_t>(xa)] && !paintedNear[static_cast<size_t>(x)] &&
          !paintedNear[static_cast<size_t>(xb)])
        continue;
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
    // Only the three colour bytes are written; alpha stays 0, so the pixel remains invisible.
    for (int k = 0; k < 3; ++k) out[i * 4 + k] = static_cast<uint8_t>(v >> (8 * k));
  }
}

}  // namespace art
