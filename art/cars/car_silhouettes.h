#pragma once

#include "engine/render/sprite.h"

namespace art::cars {

/// A small flat picture of a car id's side view (body and wheels in one white
/// shape with an ink outline, 160 x 80 px), for labels that name a car; tint it
/// with the image colour. Car 0's for an id outside the line-up.
engine::render::SpritePtr Silhouette(int carId);

}  // namespace art::cars
