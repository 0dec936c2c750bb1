#pragma once

#include <span>
#include <vector>

#include "art/palette.h"
#include "art/raster/canvas.h"

namespace art::cars {

/// Pixels per metre of every car picture.
inline constexpr float kPixelsPerMetre = 100;
/// Ink width of a car's outline, in pixels.
inline constexpr float kCarInk = 5;

/// Draws on a canvas in car-local metres (x forward, y up) instead of pixels:
/// `frame` is the box of car space the canvas covers.
class CarPainter {
 public:
  CarPainter(Canvas& canvas, Rect frame) : c_(canvas), frame_(frame) {}

  Vec2 P(Vec2 m) const { return {(m.x - frame_.x) * kPixelsPerMetre, (frame_.yMax() - m.y) * kPixelsPerMetre}; }
  float L(float metres) const { return metres * kPixelsPerMetre; }
  /// A vertical blend in metres: `top` colour at y0, `bottom` at y1 (y0 above y1).
  Fill Vertical(float y0, Color top, float y1, Color bottom) const {
    return Fill::Vertical(P({0, y0}).y, top, P({0, y1}).y, bottom);
  }

  void Polygon(std::span<const Vec2> metres, const Fill& fill, float grow = 0) {
    std::vector<Vec2> px;
    px.reserve(metres.size());
    for (Vec2 m : metres) px.push_back(P(m));
    c_.Polygon(px, fill, grow);
  }
  void Circle(Vec2 centre, float radius, const Fill& fill, float grow = 0) {
    c_.Circle(P(centre), L(radius), fill, grow);
  }
  void Ellipse(Vec2 centre, Vec2 radii, const Fill& fill, float grow = 0) {
    c_.Ellipse(P(centre), {L(radii.x), L(radii.y)}, fill, grow);
  }
  /// A rounded box from its bottom-left corner, in metres.
  void Box(Rect r, float radius, const Fill& fill, float grow = 0) {
    Vec2 tl = P({r.x, r.yMax()});
    c_.RoundedRect({tl.x, tl.y, L(r.width), L(r.height)}, L(radius), fill, grow);
  }
  void Line(Vec2 a, Vec2 b, float width, const Fill& fill, float grow = 0) {
    c_.Line(P(a), P(b), L(width), fill, grow);
  }
  void Ring(Vec2 centre, float radius, float width, const Fill& fill) { c_.Ring(P(centre), L(radius), L(width), fill); }

  // The same, outlined in ink: the ink first, grown by the outline width, then the fill.
  void InkedPolygon(std::span<const Vec2> m, const Fill& fill, float ink = kCarInk) {
    Polygon(m, Fill(palette::ink), ink);
    Polygon(m, fill);
  }
  void InkedCircle(Vec2 centre, float radius, const Fill& fill, float ink = kCarInk) {
    Circle(centre, radius, Fill(palette::ink), ink);
    Circle(centre, radius, fill);
  }
  void InkedBox(Rect r, float radius, const Fill& fill, float ink = kCarInk) {
    Box(r, radius, Fill(palette::ink), ink);
    Box(r, radius, fill);
  }
  void InkedLine(Vec2 a, Vec2 b, float width, const Fill& fill, float ink = kCarInk) {
    Line(a, b, width, Fill(palette::ink), ink);
    Line(a, b, width, fill);
  }

  Canvas& canvas() { return c_; }

 private:
  Canvas& c_;
  Rect frame_;
};

}  // namespace art::cars
