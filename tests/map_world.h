#pragma once

// The menu with its stage map on a headless engine: progress written to the
// store the way the game writes it, and the map's parts found.

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "menu/map/map_controller.h"
#include "menu_world.h"

namespace map_testing {

/// Every section up to level `level` section `section` open, that stage the
/// current one, and the level's car selected.
inline void WriteProgress(int level, int section, bool finished = false) {
  for (int l = 1; l <= 16; ++l) {
    for (int s = 1; s <= 3; ++s) {
      if (l < level || (l == level && s <= section))
        PlayerPrefsX::SetBool(fmt::format("level_{}_{}unlocked", l, s), true);
    }
    if (l <= level) PlayerPrefsX::SetBool(fmt::format("level{}unlocked", l), true);
  }
  PlayerPrefsBridge::SetInt("actualStageId", level);
  PlayerPrefsBridge::SetInt("actualSectionId", section);
  PlayerPrefsBridge::SetInt("actualCarIndex", level - 1);
  std::vector<bool> cars(16, false);
  std::fill(cars.begin(), cars.begin() + std::clamp(level, 1, 16), true);
  PlayerPrefsX::SetBoolArray("unlockedCars", cars);
  if (!finished) return;
  PlayerPrefsX::SetBool("isGameFinished", true);
  // Every car's upgrades stored, or the load takes a car without them for one an update added.
  for (int car = 0; car < 16; ++car) {
    if (!PlayerPrefsBridge::HasKey(fmt::format("car{}", car)))
      PlayerPrefsX::SetIntArray(fmt::format("car{}", car), std::vector<int>(8, 0));
  }
}

/// The map's checkpoint on screen (screen points, y up).
inline engine::Vec2 CheckpointAt(const MapController& map, int idx) {
  return map.checkpointUIObjects[static_cast<size_t>(idx)]->transform().position();
}

}  // namespace map_testing
