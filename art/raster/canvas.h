#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "art/raster/art_hash.h"
#include "art/raster/fill.h"

namespace art {

class Pixels;

/// Bump when the rasteriser, the export or the atlas packing start making
/// other pixels from the same drawing: every cached picture is then repainted.
inline constexpr uint32_t kRasterVersion = 2;

/// How polygons are filled: the scanline fill the game uses, or the per-pixel
/// distance fill it replaced (slow; kept to check and time the other against).
enum class PolygonFill { Scanline, Distance };

/// The art kit's drawing surface. Coordinates are pixels, origin top left,
/// y down; pixel centres sit at half units. Shapes are anti-aliased, and a
/// shape `grow`n by w pixels is its outline of width w (paint the outline
/// first, then the shape).
///
/// Drawing only records the shapes; the pixels are painted when first read.
/// So a picture has a key (its size and every shape, exactly) before it is
/// painted, and one read back from the art cache is never painted at all.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&&) noexcept;
  Canvas& operator=(Canvas&&) noexcept;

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

  /// Paints what is drawn so far now (the first `shapes` shapes at most), so a
  /// later read has only the rest to paint.
  void Paint(size_t shapes = SIZE_MAX) const;
  /// Straight-alpha colour of a pixel (paints what is drawn so far).
  Color Get(int x, int y) const;
  /// Straight-alpha RGBA rows; fully transparent pixels take their neighbours'
  /// colour, so filtered edges do not darken.
  std::vector<uint8_t> ToRGBA8() const;
  /// The same painted afresh with the given polygon fill.
  std::vector<uint8_t> ToRGBA8(PolygonFill polygons) const;

  /// Names exactly this picture: its size, every shape drawn and the rasteriser's version.
  ArtKey Key() const;
  size_t shapeCount() const { return commands_.size(); }

 private:
  enum class Shape : uint8_t { Polygon, Circle, Ellipse, RoundedRect, Line, Ring };
  struct Command {
    Shape shape;
    Blend blend;
    Fill fill;
    float grow;
    float v[6];             // the shape's numbers, in the order its method takes them
    uint32_t first, count;  // a polygon's points
  };
  void Record(Shape shape, const Fill& fill, float grow, Blend blend, std::initializer_list<float> v);
  void PaintOnto(Pixels& pixels, size_t from, size_t to, PolygonFill polygons) const;
  const Pixels& Painted() const;

  int width_, height_;
  std::vector<Command> commands_;
  std::vector<Vec2> points_;
  mutable std::unique_ptr<Pixels> pixels_;
  mutable size_t painted_ = 0;
};

/// Points of a cubic Bézier from p0 to p3 (p0 excluded), for building outlines.
void AppendBezier(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps = 12);
/// A regular star or polygon: `points` outer corners, alternating with inner ones when inner > 0.
std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float rotationDegrees = -90);

}  // namespace art
