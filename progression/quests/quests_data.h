#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progression/quests/quest_manager.h"

/// One quest the game can offer: its kind, a goal per reward tier for an
/// any-car and for a one-car quest (0: that tier is not offered), the cars it
/// can progress with and its picture.
struct QuestStaticData {
  enum class CarType : int { Any = 0, Exact = 1 };
  static constexpr int kTiers = 4;

  /// Its position in the list; stored records point at it, so definitions are only ever appended.
  int ID = 0;
  /// Authoring label; the game doesn't read it.
  std::string DEBUG_TITLE;
  QuestManager::QuestTypes type = QuestManager::QuestTypes::Drive;
  int goalAnyCar1 = 0, goalAnyCar2 = 0, goalAnyCar3 = 0, goalAnyCar4 = 0;
  int goalExactCar1 = 0, goalExactCar2 = 0, goalExactCar3 = 0, goalExactCar4 = 0;
  /// Car indices: empty, the quest progresses with every car; else only while
  /// one of these cars is driven, it is drawn only once one of them is unlocked,
  /// and a one-car quest goes to one of them.
  std::vector<int> progressableWithCars;
  /// False: a one-car quest that names no cars is never given to the newest unlocked car.
  bool currentCarAllowed = true;
  /// The name of its picture in the quest art.
  std::string textureSprite;

  /// The authored goal of a tier and kind; 0 when not offered or the tier is outside 0 to 3.
  int Goal(int rewardTier, CarType carType) const;
  /// The goal of the slot holding this definition: its tier's goal for the
  /// record's kind, or for Chests_all the chests of the record's car's level.
  /// Throws std::runtime_error "Couldn't find quest reward tier" for a tier outside 0 to 3.
  int GetGoal(int questIndex) const;
  int GoalsCountForAnyCar() const;
  int GoalsCountForExactCar() const;
  bool HasRewardTier(int rewardTier, CarType carType) const;
  bool ProgressesWithCar(int carIndex) const;

  /// Quest-pass points for claiming the slot (its record's tier): 10, 20, 40, 80;
  /// throws std::runtime_error "Couldn't find quest reward" for another tier.
  static int GetReward(int questIndex);
  /// Hours the slot cools down after a claim: 3, 6, 12, 24 (3 for another tier).
  static int GetCooldown(int questIndex);
  /// Gems to replace a running quest of a tier: 5, 10, 20, 40; -1 for another tier.
  static int GetRerollQuestCost(int rewardTier);
  /// Gems to end a tier's cool-down at once: 10, 20, 40, 80; -1 for another tier.
  static int GetGetItNowQuestCost(int rewardTier);
};

/// The quest definitions, read from assets/quests/quests.json by one strict
/// reader. A definition that is broken keeps its place (ids are positions) but
/// offers nothing, so it is never drawn and records naming it read as not
/// reachable; each problem is logged with the file, the definition and the field.
class QuestsData {
 public:
  static constexpr const char* kAssetPath = "quests/quests";

  /// Authoring version; the game doesn't read it.
  int version = 0;
  std::vector<QuestStaticData> questDataItems;

  const QuestStaticData* GetQuestDataByID(int id) const;

  /// `carCount` bounds the car indices of `progressableWithCars`.
  static QuestsData FromJson(std::string_view text, std::string_view fileName, int carCount = 16);
  static QuestsData Load(int carCount = 16);
  /// The shipped definitions, read on first use.
  static const QuestsData& Shared();
};
