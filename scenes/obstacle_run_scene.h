#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// "obstaclerun": the development stage dressed as a stage file dresses one:
/// crate groups, a chest, barrels on the road among walking zombies, a row of
/// barrels under balloons, a sea mine and a few of the older zombies; drive
/// into them, or let --autoplay do it.
void BuildObstacleRunScene(engine::Scene& scene);

}  // namespace scenes
