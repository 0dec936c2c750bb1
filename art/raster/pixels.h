#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "art/raster/fill.h"

namespace art {

/// The pixels a canvas paints into: premultiplied RGBA floats, origin top
/// left, y down, pixel centres at half units. Round shapes are anti-aliased
/// from their signed distance, so a shape `grow`n by w pixels is its outline of
/// width w; polygons are filled scanline by scanline.
class Pixels {
 public:
  Pixels(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  /// Scanline fill with an active edge list: the edges crossing each row leave
  /// their exact covered area in the row's cells, so the cost follows the
  /// pixels the polygon spans, not pixels times edges. Even-odd inside test.
  void Polygon(std::span<const Vec2> points, const Fill& fill, float grow, Blend blend);
  /// The same from every pixel's distance to every edge: much slower, kept as
  /// the measure the scanline fill is checked and timed against.
  void PolygonByDistance(std::span<const Vec2> points, const Fill& fill, float grow, Blend blend);
  void Circle(Vec2 centre, float radius, const Fill& fill, float grow, Blend blend);
  void Ellipse(Vec2 centre, Vec2 radii, const Fill& fill, float grow, Blend blend);
  void RoundedRect(Rect r, float radius, const Fill& fill, float grow, Blend blend);
  void Line(Vec2 a, Vec2 b, float width, const Fill& fill, float grow, Blend blend);
  void Ring(Vec2 centre, float radius, float width, const Fill& fill, float grow, Blend blend);

  /// Straight-alpha colour of a pixel; clear outside.
  Color Get(int x, int y) const;
  /// Straight-alpha RGBA rows; fully transparent pixels take their neighbours'
  /// colour, so filtered edges do not darken.
  std::vector<uint8_t> ToRGBA8() const;

 private:
  void Bleed(std::vector<uint8_t>& rgba) const;
  /// Paints the shape of a signed distance over the pixels of `box`; `span`
  /// (a row's centre y → the x range the shape may reach in it) narrows each row.
  template <class Sdf, class Span>
  void Paint(Rect box, const Sdf& sdf, const Span& span, const Fill& fill, float grow, Blend blend);
  template <class Sdf>
  void Paint(Rect box, const Sdf& sdf, const Fill& fill, float grow, Blend blend);
  /// Lays paint over one pixel, `cover` of it (0..1).
  [[gnu::always_inline]] void Cover(int x, int y, float cover, const Fill& fill, Blend blend) {
    float* d = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (blend == Blend::Erase) {
      for (int k = 0; k < 4; ++k) d[k] *= 1 - cover;
      return;
    }
    const Color c = fill.linear ? fill.At({x + 0.5f, y + 0.5f}) : fill.c0;
    float a = std::clamp(c.a, 0.f, 1.f) * cover;
    d[0] = c.r * a + d[0] * (1 - a);
    d[1] = c.g * a + d[1] * (1 - a);
    d[2] = c.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
  }

  int width_, height_;
  std::vector<float> px_;
};

}  // namespace art
