#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

/// What the chests of one level pay, per section.
struct ChestRewardsData {
  enum class RewardType : int { GEMS = 0, COINS = 1, FUEL = 2 };
  /// One per section.
  std::vector<RewardType> rewardTypes;
  /// The amounts of sections 1, 2, 3 (x, y, z).
  engine::Vec3 rewards;
};

/// The balance asset: numbers authored as data in assets/data/game_data.json
/// (field names as below), and the default texts of three remote values.
/// Per-car arrays are indexed by car id, per-level arrays by level − 1 and
/// per-section arrays by checkpointIdx (3 × level + section − 4).
class GameData {
 public:
  enum class ZombieCoinsIndexes : int {
    SmallZombie = 0,
    HangingZombie = 1,
    BigZombie = 2,
    RunningZombie = 3,
    BossZombie = 4
  };
  static constexpr int kSectionsPerLevel = 3;
  static constexpr int kZombieKinds = 5;
  static constexpr const char* kAssetPath = "data/game_data";

  int carCount = 16;
  std::string defaultFuelCostsJSON;
  std::string defaultGameData0JSON;
  std::string defaultSurvivorsWaitDurationJSON;
  std::vector<int> carUpgradePricesMultipliers;
  std::vector<float> carCoinMultipliers;
  std::vector<float> chestCoins;
  std::vector<int> ZombieCoins;
  /// Coins per unit of distance of a run.
  float distanceMultiplier = 0.1f;
  /// Carried over from the remote value; nothing reads it.
  float averageSpeedMultiplier = 0;
  std::vector<int> fuelCosts;
  std::vector<float> crateWeightCoefs;
  /// Length of each section in metres.
  std::vector<float> sectionDistances;
  std::vector<engine::Vec3> chestsCounts;
  std::vector<ChestRewardsData> chestRewards;
  std::vector<int> basicTurboUpgradePrices, basicWheelUpgradePrices, basicArmorgradePrices, basicWeaponUpgradePrices,
      basicFuelUpgradePrices, basicWeightUpgradePrices, basicEngineUpgradePrices, basicTransmissionUpgradePrices;

  /// Position of a stage in the per-section tables.
  static int checkpointIdx(int levelID, int sectionID) { return kSectionsPerLevel * levelID + sectionID - 4; }

  /// Price of the next level when given the current one: the base price ×
  /// the car's multiplier; 0 for None, an unknown kind or a level past the table.
  int GetUpgradePrice(int carID, int carUpgrade, int upgradeLevel) const;
  float GetCarCoinMultiplier(int carID) const;
  float GetCrateWeightCoef(int crateIdx) const;
  float GetSectionDistance(int levelID, int sectionID) const;
  float GetLevelDistance(int levelID) const;
  /// Diagnostic: logs the length of every stage together and what ghost
  /// recordings of all of them would take.
  void CalcTotalDistance(int ghostFrameRate) const;

  /// A record with every table sized for `cars` cars and neutral values, so a
  /// missing or broken asset still gives a playable game rather than a crash.
  static GameData Defaults(int cars = 16);
  /// Reads the asset's JSON. Each missing or mistyped field is logged with the
  /// file and field name and keeps its default; tables shorter than carCount
  /// asks are padded from the defaults, so no valid id can index past one.
  static GameData FromJson(std::string_view json, std::string_view fileName);
  /// Reads assets/data/game_data.json; defaults (logged) when it is missing.
  static GameData Load();
};
