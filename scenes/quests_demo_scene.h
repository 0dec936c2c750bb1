#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// Development scenes of the quest views over a plain backdrop with a stand-in
/// top bar: "questsdemo" (eight items, one of every look), "questsdemo_reroll"
/// and "questsdemo_getitnow" (the quest dialog open for each action) and
/// "questsdemo_result" (the result screen's rows of the quests the last run
/// moved, or of a made-up run when there was none).
void RegisterQuestsDemoScenes(engine::SceneManager& manager);

}  // namespace scenes
