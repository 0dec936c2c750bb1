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
#include "scenes/screen_demo_scenes.h"

namespace map_testing {

using scenes::WriteProgress;

/// The map's checkpoint on screen (screen points, y up).
inline engine::Vec2 CheckpointAt(const MapController& map, int idx) {
  return map.checkpointUIObjects[static_cast<size_t>(idx)]->transform().position();
}

}  // namespace map_testing
