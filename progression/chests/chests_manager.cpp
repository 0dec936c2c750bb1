/*
 * Answers questions about a section's chests from two sources: the balance data gives totals and
 * rewards, the preference store tells which chests are broken. Level and section ids count from 1
 * and become zero-based indexes here. Ids out of range give 0 chests or a reward of 0 coins
 * instead of an error.
 */
#include "progression/chests/chests_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/util/vector_extension.h"
#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(ChestsManager::I);

namespace {

bool ValidSection(int sectionID) { return sectionID >= 1 && sectionID <= GameData::kSectionsPerLevel; }

}  // namespace

void ChestsManager::Awake() { I = this; }

const GameData& ChestsManager::gameData() const {
  if (gameData_) return *gameData_;
  if (GameDataManager::I) return GameDataManager::I->gameData;
  // Last resort when neither source exists; loaded once, at the first call that gets this far.
  static const GameData defaults = GameData::Load();
  return defaults;
}

int ChestsManager::GetSectionTotalChests(int levelID, int sectionID) const {
  const auto& counts = gameData().chestsCounts;
  if (levelID < 1 || levelID > static_cast<int>(counts.size()) || !ValidSection(sectionID)) return 0;
  // Level 3, section 2 reads member 1 of counts[2]; a stored 2.9 becomes 2 and a negative count
  // becomes 0.
  return std::max(0, VectorExtension::GetIntMemberByIndexInt(counts[static_cast<size_t>(levelID - 1)], sectionID - 1));
}

int ChestsManager::GetSectionCollectedChests(int levelID, int sectionID) const {
  int collected = 0;
  // Looping up to the total keeps flags with higher ids out, so the result never exceeds the
  // total.
  for (int i = 0; i < GetSectionTotalChests(levelID, sectionID); ++i) {
    if (PlayerPrefsBridge::GetInt(ChestDestroyedKey(levelID, sectionID, i), 0) == 1) ++collected;
  }
  return collected;
}

std::pair<int, ChestRewardsData::RewardType> ChestsManager::GetSectionReward(int levelID, int sectionID) const {
  const auto& rewards = gameData().chestRewards;
  if (levelID < 1 || levelID > static_cast<int>(rewards.size()) || !ValidSection(sectionID)) {
    return {0, ChestRewardsData::RewardType::COINS};
  }
  const ChestRewardsData& level = rewards[static_cast<size_t>(levelID - 1)];
  int value = VectorExtension::GetIntMemberByIndexInt(level.rewards, sectionID - 1);
  // The type list may be shorter than the sections; a missing entry means coins.
  auto type = static_cast<size_t>(sectionID - 1) < level.rewardTypes.size()
                  ? level.rewardTypes[static_cast<size_t>(sectionID - 1)]
                  : ChestRewardsData::RewardType::COINS;
  return {value, type};
}

std::string ChestsManager::ChestDestroyedKey(int levelID, int sectionID, int chestID) {
  return fmt::format("ChestLevelDestroyed{}_{}_{}", levelID, sectionID, chestID);
}
