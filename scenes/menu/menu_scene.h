#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// The "menu" scene: the garage with the top bar, the hanging Play panel and
/// the round buttons, the settings, quit and reset windows, the faders, and the
/// menu's controllers (menu, fuel tank, texts, sound board).
void BuildMenuScene(engine::Scene& scene);

}  // namespace scenes
