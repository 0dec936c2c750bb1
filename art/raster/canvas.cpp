/*
 * Drawing calls only append commands to a list, with the corners of all polygons packed into one
 * shared array. Paint replays the commands that are still unpainted, in drawing order, into a
 * pixel buffer made on first need, and remembers how far it got. The single-pixel read and the
 * plain export go through Painted, which finishes that work first. The export that takes a fill
 * mode replays everything into a buffer of its own, and Key hashes the commands without painting.
 */
#include "art/raster/canvas.h"

#include <algorithm>
#include <cmath>

#include "art/raster/pixels.h"

namespace art {

Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&&) noexcept = default;

// The copy into v has no bounds check, so a shape may pass at most six numbers. The slots it
// leaves out stay zero, which matters because Key hashes all six.
void Canvas::Record(Shape shape, const Fill& fill, float grow, Blend blend, std::initializer_list<float> v) {
  Command c{shape, blend, fill, grow, {}, 0, 0};
  std::copy(v.begin(), v.end(), c.v);
  commands_.push_back(c);
}

void Canvas::Polygon(std::span<const Vec2> points, const Fill& fill, float grow, Blend blend) {
  // Dropped before recording, so such a polygon changes neither the shape count nor the key.
  if (points.size() < 3) return;
  Record(Shape::Polygon, fill, grow, blend, {});
  // An index rather than a pointer, since points_ may move as it grows. It must be taken before
  // the insert below, while the size is still where these points will start.
  commands_.back().first = static_cast<uint32_t>(points_.size());
  commands_.back().count = static_cast<uint32_t>(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
}

void Canvas::Circle(Vec2 c, float radius, const Fill& fill, float grow, Blend blend) {
  Record(Shape::Circle, fill, grow, blend, {c.x, c.y, radius});
}

void Canvas::Ellipse(Vec2 c, Vec2 radii, const Fill& fill, float grow, Blend blend) {
  Record(Shape::Ellipse, fill, grow, blend, {c.x, c.y, radii.x, radii.y});
}

void Canvas::RoundedRect(Rect r, float radius, const Fill& fill, float grow, Blend blend) {
  Record(Shape::RoundedRect, fill, grow, blend, {r.x, r.y, r.width, r.height, radius});
}

void Canvas::Line(Vec2 a, Vec2 b, float width, const Fill& fill, float grow, Blend blend) {
  Record(Shape::Line, fill, grow, blend, {a.x, a.y, b.x, b.y, width});
}

void Canvas::Ring(Vec2 c, float radius, float width, const Fill& fill, float grow, Blend blend) {
  Record(Shape::Ring, fill, grow, blend, {c.x, c.y, radius, width});
}

void Canvas::PaintOnto(Pixels& px, size_t from, size_t to, PolygonFill polygons) const {
  for (size_t i = from; i < std::min(to, commands_.size()); ++i) {
    const Command& c = commands_[i];
    const float* v = c.v;
    switch (c.shape) {
      case Shape::Polygon: {
        std::span<const Vec2> pts(points_.data() + c.first, c.count);
        if (polygons == PolygonFill::Distance) {
          px.PolygonByDistance(pts, c.fill, c.grow, c.blend);
        } else {
          px.Polygon(pts, c.fill, c.grow, c.blend);
        }
        break;
      }
      case Shape::Circle:
        px.Circle({v[0], v[1]}, v[2], c.fill, c.grow, c.blend);
        break;
      case Shape::Ellipse:
        px.Ellipse({v[0], v[1]}, {v[2], v[3]}, c.fill, c.grow, c.blend);
        break;
      case Shape::RoundedRect:
        px.RoundedRect({v[0], v[1], v[2], v[3]}, v[4], c.fill, c.grow, c.blend);
        break;
      case Shape::Line:
        px.Line({v[0], v[1]}, {v[2], v[3]}, v[4], c.fill, c.grow, c.blend);
        break;
      case Shape::Ring:
        px.Ring({v[0], v[1]}, v[2], v[3], c.fill, c.grow, c.blend);
        break;
    }
  }
}

// With five shapes drawn, Paint(2) paints shapes 0 and 1, and a later Paint() goes on with 2 to 4.
// Asking for fewer than are already painted does nothing.
void Canvas::Paint(size_t shapes) const {
  // Made even when there is nothing to paint, because Painted dereferences it for an empty canvas
  // too.
  if (!pixels_) pixels_ = std::make_unique<Pixels>(width_, height_);
  const size_t to = std::min(shapes, commands_.size());
  if (to <= painted_) return;
  PaintOnto(*pixels_, painted_, to, PolygonFill::Scanline);
  painted_ = to;
}

const Pixels& Canvas::Painted() const {
  Paint();
  return *pixels_;
}

Color Canvas::Get(int x, int y) const { return Painted().Get(x, y); }

std::vector<uint8_t> Canvas::ToRGBA8() const { return Painted().ToRGBA8(); }

std::vector<uint8_t> Canvas::ToRGBA8(PolygonFill polygons) const {
  Pixels px(width_, height_);
  PaintOnto(px, 0, commands_.size(), polygons);
  return px.ToRGBA8();
}

ArtKey Canvas::Key() const {
  ArtHasher h;
  h.AddValue(kRasterVersion);
  h.AddValue(width_);
  h.AddValue(height_);
  for (const Command& c : commands_) {
    // Shape sits in the low byte, blend from bit 8 and the gradient flag at bit 16: an erasing
    // circle with a gradient gives 1 + 256 + 65536 = 65793.
    h.AddValue(static_cast<uint32_t>(c.shape) | static_cast<uint32_t>(c.blend) << 8 |
               static_cast<uint32_t>(c.fill.linear) << 16);
    for (float f : {c.fill.c0.r, c.fill.c0.g, c.fill.c0.b, c.fill.c0.a, c.fill.c1.r, c.fill.c1.g, c.fill.c1.b,
                    c.fill.c1.a, c.fill.p0.x, c.fill.p0.y, c.fill.p1.x, c.fill.p1.y, c.grow}) {
      h.AddFloat(f);
    }
    for (float f : c.v) h.AddFloat(f);
    // The count goes in ahead of the points, so two point lists that join up alike but split
    // differently hash different input.
    h.AddValue(c.count);
    for (uint32_t i = 0; i < c.count; ++i) {
      h.AddFloat(points_[c.first + i].x);
      h.AddFloat(points_[c.first + i].y);
    }
  }
  return h.key();
}

// The last step has t = 1 and ends on p3, so curves can be chained without repeating the joint.
// With steps of zero or less nothing is added.
void AppendBezier(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps) {
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps, u = 1 - t;
    out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
  }
}

std::vector<Vec2> StarPoints(Vec2 c, int points, float outer, float inner, float rotationDegrees) {
  std::vector<Vec2> out;
  // Five points with an inner radius give ten corners 36 degrees apart, the odd ones on the inner
  // radius.
  int n = inner > 0 ? points * 2 : points;
  for (int i = 0; i < n; ++i) {
    float r = (inner > 0 && i % 2) ? inner : outer;
    float a = (rotationDegrees + 360.f * i / n) * engine::Mathf::Deg2Rad;
    out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return out;
}

}  // namespace art
