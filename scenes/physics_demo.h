#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// A sandbox of the physics engine: a car on sprung, motor-driven wheels drops
/// onto a hilly chain road and drives over it into a pile of tumbling crates.
void BuildPhysicsDemoScene(engine::Scene& scene);

}  // namespace scenes
