#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// "splash": the logo over the start-up objects that load the game.
void BuildSplashScene(engine::Scene& scene);

}  // namespace scenes
