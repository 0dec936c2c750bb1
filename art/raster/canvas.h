#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace art {

using engine::Color;
using engine::Rect;
using engine::Vec2;

/// A solid colour, or a linear blend from c0 at p0 to c1 at p1.
struct Fill {
  Color c0, c1;
  Vec2 p0, p1;
  bool linear = false;

  Fill(Color c) : c0(c), c1(c) {}  // NOLINT: a colour is a fill
  static Fill Linear(Vec2 from, Color fromColor, Vec2 to, Color toColor);
  /// Top to bottom between two rows.
  static Fill Vertical(float top, Color topColor, float bottom, Color bottomColor);
  Color At(Vec2 p) const;
};

enum class Blend { Over, Erase };

/// A small anti-aliased rasteriser of filled shapes. Coordinates are pixels,
/// origin top left, y down; pixel centres sit at half units. Edges are
/// anti-aliased from each shape's signed distance, so a shape `grow`n by w
/// pixels is its outline of width w (paint the outline first, then the shape).
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  /// A simple polygon (even-odd inside test, so crossing outlines stay sane).
  void Polygon(std::span<const Vec2> points, const Fill& fill, float grow = 0, Blend blend = Blend::Over);
  void Circle(Vec2 centre, float radius, const Fill& fill, float grow = 0, Blend blend = Blend::Over);
  void Ellipse(Vec2 centre, Vec2 radii, const Fill& fill, float grow = 0, Blend blend = Blend::Over);
  void RoundedRect(Rect r, float radius, const Fill& fill, float grow = 0, Blend blend = Blend::Over);
  /// A thick line with round ends.
  void Line(Vec2 a, Vec2 b, float width, const Fill& fill, float grow = 0, Blend blend = Blend::Over);
  /// A ring between radius − width/2 and radius + width/2.
  void Ring(Vec2 centre, float radius, float width, const Fill& fill, float grow = 0, Blend blend = Blend::Over);

  /// Straight-alpha colour of a pixel.
  Color Get(int x, int y) const;
  /// Straight-alpha RGBA rows; fully transparent pixels take their neighbours'
  /// colour, so filtered edges do not darken.
  std::vector<uint8_t> ToRGBA8() const;

 private:
  template <class Sdf>
  void Paint(Rect box, const Sdf& sdf, const Fill& fill, float grow, Blend blend);

  int width_, height_;
  std::vector<float> px_;  // premultiplied RGBA
};

/// Points of a cubic Bézier from p0 to p3 (p0 excluded), for building outlines.
void AppendBezier(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps = 12);
/// A regular star or polygon: `points` outer corners, alternating with inner ones when inner > 0.
std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float rotationDegrees = -90);

}  // namespace art
