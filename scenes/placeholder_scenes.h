#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// Plain screens that show their scene's name, standing in for "menu" and
/// "lvl_tutorial" until those scenes are built; each plays its scene's music.
void BuildMenuPlaceholder(engine::Scene& scene);
void BuildTutorialPlaceholder(engine::Scene& scene);

}  // namespace scenes
