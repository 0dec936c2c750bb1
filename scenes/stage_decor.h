#pragma once

#include "stage/run/stage_prefabs.h"

namespace scenes {

/// Registers the prefab of the stage files' "decor" entities: the theme's
/// scenery behind the road, with whatever moves on it (lights that flicker,
/// pumps that nod, blades that turn, flares, mist, rockets, meteorites).
void RegisterDecorPrefab();

/// The festive pumpkins along the road, shown by the stage controller only
/// while the remote halloween switch is on.
void BuildHalloweenDecor(StageContext& context);

}  // namespace scenes
