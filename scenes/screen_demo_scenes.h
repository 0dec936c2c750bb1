#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// Every section up to level `level` section `section` open, that stage the
/// current one and the level's car selected, written to the store the way the
/// game writes progress; `finished` marks the whole game done as well.
void WriteProgress(int level, int section, bool finished = false);

/// Development scenes that bring one screen up on the real menu or stage, with
/// the progress it needs written first: "menu_upgrades" (the engine card's
/// window open), "menu_map", "menu_levelup" (the map opening 2-1 after a run),
/// "menu_cardrop" (the level's new car falling into the garage), "menu_passes"
/// (the steel pass window), "menu_collection", "menu_mapchest" (a claimable
/// chest on the map), "menu_settings", "menu_reset", "menu_quit", "menu_rateus",
/// "lvl_1_1_pause" (the pause window) and "lvl_tutorial_hint" (the turbo hint).
void RegisterScreenDemoScenes(engine::SceneManager& manager);

}  // namespace scenes
