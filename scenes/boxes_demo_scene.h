#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// Development scenes of the reward boxes and the cross-promotion:
/// "boxesdemo_dialog_small", "boxesdemo_dialog_heavy", "boxesdemo_dialog_mega"
/// (the shop with the box buy dialog open), "boxesdemo_closed" (the box screen
/// waiting for the tap), "boxesdemo_rising" (a part rising and counting),
/// "boxesdemo_overview" (the overview with Claim), "crosspromodemo" (the popup
/// with the switch on, over the envelope; "crosspromodemo_2" and "_3" the other games).
void RegisterBoxesDemoScenes(engine::SceneManager& manager);

}  // namespace scenes
