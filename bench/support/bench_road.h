#pragma once

#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"

namespace bench_support {

/// Sets up a headless 1280×720 stage for a benchmark: a clean save, the layer
/// names, a camera showing 15 m, the drawn ground and the road's colliders in
/// chunks (as the stage builder cuts them) from x −20 to `length`, along `height`.
/// Returns the camera's object.
engine::GameObject& BuildBenchRoad(engine::testing::HeadlessWorld& world, float length, float chunk,
                                   float (*height)(float), bool draw);

}  // namespace bench_support
