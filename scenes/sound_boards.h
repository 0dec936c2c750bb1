#pragma once

#include "core/audio/level_music_controller.h"
#include "core/audio/menu_music_controller.h"
#include "engine/core/scene.h"

namespace scenes {

/// The sound boards with their sources and synthesised clips, for the scenes that hold one.
MenuMusicController& AddMenuSoundBoard(engine::Scene& scene);
LevelMusicController& AddLevelSoundBoard(engine::Scene& scene);
/// Asks for each board's clips ahead of its build: with a sound device they are then made on the worker.
void PrepareMenuSounds();
void PrepareLevelSounds();

}  // namespace scenes
