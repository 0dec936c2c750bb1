#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// "lvl_test": the development stage, a few hundred metres of road with a
/// climb, a jump and a flat, and the stage car on it. Keys: drive as in any
/// stage; Page Up / Page Down pick the car, U switches between no upgrades and
/// full ones, R starts over, E shakes the camera as an explosion would.
void BuildLvlTestScene(engine::Scene& scene);

/// Whether lvl_test puts the autoplay bot behind the wheel (the --autoplay flag).
void SetAutoplay(bool on);
bool Autoplay();

}  // namespace scenes
