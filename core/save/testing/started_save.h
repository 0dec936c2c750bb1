#pragma once

#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "engine/testing/headless_world.h"

namespace save_testing {

/// A fresh store as the boot scene leaves it: the save manager made and its
/// load run, so the key/value store writes to the world's data folder.
inline SaveManager& StartSaveManager(engine::testing::HeadlessWorld& world) {
  PlayerPrefsBridge::RuntimeInit();
  SaveManager& save = world.CreateGameObject("Save").AddComponent<SaveManager>();
  world.RunFrames(1);
  return save;
}

}  // namespace save_testing
