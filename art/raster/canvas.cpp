#include "art/raster/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/triangulate.h"

namespace art {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.sqrMagnitude();
  float t = len2 > 0 ? std::clamp(Vec2::Dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
  return (ap - ab * t).magnitude();
}

Rect Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, 2 * rx, 2 * ry}; }

}  // namespace

Fill Fill::Linear(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
  Fill f(fromColor);
  f.c1 = toColor;
  f.p0 = from;
  f.p1 = to;
  f.linear = true;
  return f;
}

Fill Fill::Vertical(float top, Color topColor, float bottom, Color bottomColor) {
  return Linear({0, top}, topColor, {0, bottom}, bottomColor);
}

Color Fill::At(Vec2 p) const {
  if (!linear) return c0;
  Vec2 d = p1 - p0;
  float len2 = d.sqrMagnitude();
  float t = len2 > 0 ? Vec2::Dot(p - p0, d) / len2 : 0;
  return Color::Lerp(c0, c1, t);
}

Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), px_(static_cast<size_t>(width_) * height_ * 4, 0.f) {}

template <class Sdf>
void Canvas::Paint(Rect box, const Sdf& sdf, const Fill& fill, float grow, Blend blend) {
  float pad = grow + 1.5f;
  int x0 = std::max(0, static_cast<int>(std::floor(box.x - pad)));
  int y0 = std::max(0, static_cast<int>(std::floor(box.y - pad)));
  int x1 = std::min(width_, static_cast<int>(std::ceil(box.xMax() + pad)));
  int y1 = std::min(height_, static_cast<int>(std::ceil(box.yMax() + pad)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      float cover = std::clamp(0.5f - (sdf(p) - grow), 0.f, 1.f);
      if (cover <= 0) continue;
      float* d = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
      if (blend == Blend::Erase) {
        for (int k = 0; k < 4; ++k) d[k] *= 1 - cover;
        continue;
      }
      Color c = fill.At(p);
      float a = std::clamp(c.a, 0.f, 1.f) * cover;
      d[0] = c.r * a + d[0] * (1 - a);
      d[1] = c.g * a + d[1] * (1 - a);
      d[2] = c.b * a + d[2] * (1 - a);
      d[3] = a + d[3] * (1 - a);
    }
  }
}

void Canvas::Polygon(std::span<const Vec2> pts, const Fill& fill, float grow, Blend blend) {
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

void Canvas::Circle(Vec2 c, float r, const Fill& fill, float grow, Blend blend) {
  Paint(
      Around(c, r, r), [&](Vec2 p) { return Vec2::Distance(p, c) - r; }, fill, grow, blend);
}

void Canvas::Ellipse(Vec2 c, Vec2 radii, const Fill& fill, float grow, Blend blend) {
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

void Canvas::RoundedRect(Rect r, float radius, const Fill& fill, float grow, Blend blend) {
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

void Canvas::Line(Vec2 a, Vec2 b, float width, const Fill& fill, float grow, Blend blend) {
  float h = width / 2;
  Rect box{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::fabs(a.x - b.x) + width, std::fabs(a.y - b.y) + width};
  Paint(
      box, [&](Vec2 p) { return SegmentDistance(p, a, b) - h; }, fill, grow, blend);
}

void Canvas::Ring(Vec2 c, float radius, float width, const Fill& fill, float grow, Blend blend) {
  float outer = radius + width / 2;
  Paint(
      Around(c, outer, outer), [&](Vec2 p) { return std::fabs(Vec2::Distance(p, c) - radius) - width / 2; }, fill, grow,
      blend);
}

Color Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const float* d = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
  if (d[3] <= 0) return Color::clear();
  return {d[0] / d[3], d[1] / d[3], d[2] / d[3], d[3]};
}

std::vector<uint8_t> Canvas::ToRGBA8() const {
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4, 0);
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Color c = Get(x, y);
      uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
      o[0] = ch(c.r);
      o[1] = ch(c.g);
      o[2] = ch(c.b);
      o[3] = ch(c.a);
    }
  }
  // Bleed colour two pixels into the transparent surround.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<uint8_t> next = out;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        uint8_t* o = &next[(static_cast<size_t>(y) * width_ + x) * 4];
        if (o[3] != 0 || (o[0] | o[1] | o[2]) != 0) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const uint8_t* s = &out[(static_cast<size_t>(ny) * width_ + nx) * 4];
            if (s[3] == 0 && (s[0] | s[1] | s[2]) == 0) continue;
            for (int k = 0; k < 3; ++k) sum[k] += s[k];
            ++n;
          }
        }
        if (n == 0) continue;
        for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(sum[k] / n);
      }
    }
    out = std::move(next);
  }
  return out;
}

void AppendBezier(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps) {
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps, u = 1 - t;
    out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
  }
}

std::vector<Vec2> StarPoints(Vec2 c, int points, float outer, float inner, float rotationDegrees) {
  std::vector<Vec2> out;
  int n = inner > 0 ? points * 2 : points;
  for (int i = 0; i < n; ++i) {
    float r = (inner > 0 && i % 2) ? inner : outer;
    float a = (rotationDegrees + 360.f * i / n) * engine::Mathf::Deg2Rad;
    out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return out;
}

}  // namespace art
