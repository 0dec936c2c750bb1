#pragma once

#include <array>
#include <string_view>

#include "core/save/save_manager.h"

/// Keys that only a player past the first run has in the store: the selected
/// stage and car, the last finished stage, the unlocked cars and the end of
/// the game. The first run (the tutorial stage and the garage tutorial) writes
/// none of them, and its wipes remove whatever else it wrote. A store holding
/// any of them is progress: the tutorial reset needs the record's own word to
/// wipe it, and a cloud copy without them never replaces it. Keys that the
/// first run writes must never join this list.
inline constexpr std::array<std::string_view, 6> kProgressKeys = {
    "actualStageId", "actualSectionId", "actualCarIndex", "LastFinishedLevel", "isGameFinished", "unlockedCars",
};

/// The record holds one of kProgressKeys, in any of its maps.
bool HoldsProgress(const SaveManager::SaveData& data);
