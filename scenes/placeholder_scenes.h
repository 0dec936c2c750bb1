#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// A plain screen that shows the menu's name and plays the menu's music.
void BuildMenuPlaceholder(engine::Scene& scene);

}  // namespace scenes
