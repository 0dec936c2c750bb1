#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/data/game_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

/// The chests of the stage sections: how many each section holds and pays (the
/// balance asset) and how many of them the player has broken (one stored flag
/// per chest, written by the stage's chest). One lives in every scene that asks:
/// the splash, the menu and the stages.
class ChestsManager : public engine::Component {
 public:
  /// The newest manager.
  static inline engine::Ref<ChestsManager> I;

  void Awake() override;

  /// The balance asset it reads: the one set for the scene, else the progress record's.
  const GameData& gameData() const;
  void SetGameData(GameData data) { gameData_ = std::move(data); }

  /// Chests placed in the section; 0 for a stage the balance asset doesn't know.
  int GetSectionTotalChests(int levelID, int sectionID) const;
  /// How many of the section's chest ids 0 … total − 1 are stored as broken.
  int GetSectionCollectedChests(int levelID, int sectionID) const;
  /// What collecting all of the section's chests pays; the value may be stored negative.
  std::pair<int, ChestRewardsData::RewardType> GetSectionReward(int levelID, int sectionID) const;

  /// The stored flag of one broken chest: "ChestLevelDestroyed" + L + "_" + S + "_" + id.
  static std::string ChestDestroyedKey(int levelID, int sectionID, int chestID);

 private:
  std::optional<GameData> gameData_;
};
