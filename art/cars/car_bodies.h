#pragma once

#include "art/cars/car_shapes.h"
#include "art/raster/canvas.h"

namespace art::cars {

/// The box of car space a body picture covers, metres.
Rect BodyFrame(int carId);
/// Draws a car's body over the whole canvas (sized from BodyFrame at kPixelsPerMetre).
void DrawBody(Canvas& canvas, int carId);

}  // namespace art::cars
