#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// "zombiedemo": every zombie build in every look, side by side with its name,
/// each figure stepping through all of its animations in turn.
void BuildZombieDemoScene(engine::Scene& scene);

}  // namespace scenes
