#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// A plain screen that shows the scene's name for "lvl_tutorial" and plays the stage music.
void BuildTutorialPlaceholder(engine::Scene& scene);

}  // namespace scenes
