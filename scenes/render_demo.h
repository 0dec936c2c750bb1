#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// "renderdemo": the art kit on screen (icons, panels, buttons, bar, dimmer)
/// over a small world: a car on rolling ground with spinning wheels, exhaust
/// and a burst of coins. A picture for a person to check the renderer by.
void BuildRenderDemoScene(engine::Scene& scene);

}  // namespace scenes
