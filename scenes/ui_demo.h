#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// "uidemo": a shop window slides in over a dimmer above a small world (a car,
/// hills, a burst of coins): a scroll view of cards, rich text in English,
/// Turkish and Russian with inline icons, counters, a fuel bar and buttons. A
/// picture for a person to check the UI by.
void BuildUiDemoScene(engine::Scene& scene);

}  // namespace scenes
