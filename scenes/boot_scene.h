#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// The first scene: it brings the game up.
void BuildBootScene(engine::Scene& scene);

}  // namespace scenes
