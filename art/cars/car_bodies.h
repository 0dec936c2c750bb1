#pragma once

#include <optional>
#include <string_view>

#include "art/cars/car_shapes.h"
#include "art/raster/canvas.h"

struct CarData;

namespace art::cars {

/// A body's paint: a lighter top blending into a darker bottom, and an accent for its details.
struct BodyPaint {
  Color top, bottom, accent;
};

struct WheelRim {
  Color face, deep;
};

/// The box of car space a body picture covers, metres.
Rect BodyFrame(const CarShape& shape);
/// Draws a car's body over the whole canvas (sized from BodyFrame at kPixelsPerMetre):
/// the outline of its record, painted and detailed as its kind's body.
void DrawBody(Canvas& canvas, const CarData& car);
/// The rim a kind's base and first tyre levels have instead of the plain steel one.
std::optional<WheelRim> OwnRim(std::string_view kind);

}  // namespace art::cars
