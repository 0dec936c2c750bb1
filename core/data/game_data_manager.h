#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/data/car_ids.h"
#include "core/data/game_data.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

/// The player's progress: the chosen car, level and section, unlocked cars,
/// every car's upgrade levels, the best result of every section, the fuel tank
/// and a few flags. Every change is written to the key/value store at once.
/// It also holds the balance asset and hosts the delayed calls, so its object
/// lives for the whole run. Stored ids that are out of range are clamped or
/// replaced by their default before anything is indexed with them.
class GameDataManager : public engine::Component {
 public:
  // The line-up by kind; the ids are what the save and the tables store.
  using Car = CarId;
  enum class CarUpgrade : int {
    Turbo = 0,
    Tire = 1,
    Armor = 2,
    Weapon = 3,
    Fuel = 4,
    Weight = 5,
    Engine = 6,
    Transmission = 7,
    None = -1
  };
  enum class Obstacle : int { Crate = 0, WoodPlank = 1, Barrel = 2, Cone = 3, Chest = 4 };

  static constexpr int kUpgradeCount = 8;
  /// The most fuel the tank can ever hold, even above its capacity.
  static constexpr int kFuelOverLimit = 9999999;

  /// The first instance; it survives every scene change.
  static inline engine::Ref<GameDataManager> I;
  /// The first-run tutorial is still pending.
  static inline bool ShowTutorial = true;
  /// Raised after every change of the tank through SetCurrentFuel (the menu's
  /// fuel displays and reminder, the shop's refill card).
  static inline engine::Event<> OnFuelChanged;
  /// Raised by the start-up load when the selected car has dropped into the
  /// garage before, with its id (a drop still pending for it is void).
  static inline engine::Event<int> OnCarAlreadyDropped;

  /// Raised by the load with the stages the record counts as finished: the
  /// number of levels (the cars unlocked in a row from car 0, less the newest)
  /// and whether the whole game is finished, which counts every stage there is.
  static inline engine::Event<int, bool> OnStagesFinished;
  /// Raised with the number of cars counted as fully upgraded, by the load and
  /// whenever another car is counted.
  static inline engine::Event<int> OnFullyUpgradedCarsCounted;

  /// The balance asset; read from assets/data at creation unless a scene set one.
  GameData gameData;
  bool gameDataSet = false;

  bool hasNewCarFromUpdate = false;
  std::array<int, kUpgradeCount> maxUpdateLevels = {8, 3, 3, 3, 8, 3, 6, 6};
  std::array<int, 3> TankValues = {100, 150, 200};
  std::vector<bool> unlockedCars;
  std::vector<std::vector<int>> upgradeLevels;
  std::vector<float> bestResults;
  std::vector<bool> _fullyUpgradedAchievementProgress;

  GameDataManager();
  void Awake() override;
  void OnDestroy() override;

  // Selection and flags. The property setters change memory only.
  int CarID() const { return carID_; }
  void CarID(int v) { carID_ = v; }
  int LevelID() const { return levelID_; }
  void LevelID(int v) { levelID_ = v; }
  int SectionID() const { return sectionID_; }
  void SectionID(int v) { sectionID_ = v; }
  bool GameFinished() const { return gameFinished_; }
  void GameFinished(bool v) { gameFinished_ = v; }
  bool ShowIntro() const { return showIntro_; }
  bool ShowOutro() const { return showOutro_; }

  void SetCarID(int carID);
  void SetActualLevelID(int levelId);
  void SetActualSectionID(int sectionId);
  void FinishGame(bool isFinished);
  void SetIntro(bool show);
  void SetOutro(bool show);
  static void SetTutorial(bool show);
  std::string LastFinishedLevel() const;
  void LastFinishedLevel(const std::string& value);
  bool QuestsMenuOnboardingFinished() const;
  void QuestsMenuOnboardingFinished(bool value);
  bool ChestsMenuOnboardingFinished() const;
  void ChestsMenuOnboardingFinished(bool value);
  /// Reads "showTutorial"; while the tutorial is pending the whole store is
  /// wiped, unless its stage was already finished (the garage's part is still
  /// ahead and the stage's coins are the player's). A store with progress but
  /// without the key has lost it: the tutorial counts as done and nothing is wiped.
  static void LoadTutorial();
  /// The tutorial stage was driven to its end ("tutorialStageFinished").
  static bool TutorialStageFinished();
  static void SetTutorialStageFinished();

  // Unlocks.
  void UnlockCar(int carID);
  bool IsCarUnlocked(int carID) const;
  void ResetUnlockedCars();
  void SaveUnlockedCars();
  int UnlockedLevelsCount() const;
  bool IsSectionUnlocked(int levelId, int sectionId) const;

  // Upgrades (an int upgrade is a CarUpgrade value).
  int GetCarUpgradeLevel(int carID, CarUpgrade carUpgrade) const;
  int GetMaxUpdateLevel(CarUpgrade upgrade) const;
  bool CanUpgradeCar(int carID, CarUpgrade upgrade) const;
  void IncreaseCarUpdateLevel(int carID, CarUpgrade upgrade, int count = 1);
  int GetTotalUpgrades(int carID) const;
  bool IsFullyUpgraded(int carID) const;
  void SetUpgradeLevels(int carID, const std::vector<int>& levels);
  void SaveUpgrade(int carID);
  void ResetUpgradeLevels();

  // Best results (level 1-based, section 1 to 3).
  float GetBestDistance(int levelID, int sectionID) const;
  float GetBestChestsHit(int levelID, int sectionID) const;
  float GetMostZombiesHit(int levelID, int sectionID) const;
  void SetBestDistance(float distance, int levelID, int sectionID);
  void SetBestChestsHit(int chests, int levelID, int sectionID);
  void SetMostZombiesHit(int zombiesHit, int levelID, int sectionID);
  void SaveBestResult();
  void ResetBestResult();

  // Fuel.
  int CurrentFuel() const;
  void CurrentFuel(int value);
  int TankLevel() const;
  void TankLevel(int value);
  int GetTankCapacity() const;
  /// The only way fuel changes: clamps to 0 and the capacity (or the over-limit
  /// maximum when the tank already holds more, or when allowed), then lets the
  /// menu's fuel displays and the shop know.
  void SetCurrentFuel(int fuelAmount, bool allowOverLimit = false);
  void AddFuel(int fuelAmount, bool allowOverLimit = false);
  /// What one start of the selected stage costs; never more than the tank holds.
  int GetCurrentLevelFuelCost() const;

  /// Coins for a kill of a zombie kind; 0 for an unknown kind or without a record.
  static int GetZombieCoins(GameData::ZombieCoinsIndexes zombieCoins);
  void ResetGameData();

  /// The start-up load of the whole record (once per start).
  void LoadGameData();
  void LoadUpgradeLevels();
  void LoadCarID();
  void LoadUnlockedCars();
  void LoadBestResults();
  void LoadLevelAndSectionIDs();
  /// The remote coin values; a bad remote record falls back to the asset's default text.
  void LoadGameData0JSONFromRemoteConfig();
  /// The remote fuel costs; a bad remote record is rejected whole.
  void LoadLevelFuelCosts();
  /// Logs the stages whose fuel cost is above the tank's capacity.
  void ReportUnpayableFuelCosts() const;

  // The fully-upgraded achievement.
  void SetFullyUpgradedAchievementForCar(int carID);
  bool IsFullyUpgradedAchievementForCar(int carID) const;
  void LoadFullyUpgradedAchievementProgress();
  void SaveFullyUpgradedAchievementProgress();
  void UpdateFullyUpgradedAchievementProgress();

  static int BestResultIndex(int levelID, int sectionID) { return 9 * (levelID - 1) + 3 * (sectionID - 1); }

 private:
  bool ValidCar(int carID) const { return carID >= 0 && carID < static_cast<int>(upgradeLevels.size()); }
  void ResizeForCars();
  float BestResult(int levelID, int sectionID, int slot) const;
  void SetBestResult(float value, int levelID, int sectionID, int slot);

  int carID_ = 0;
  int levelID_ = 1;
  int sectionID_ = 1;
  bool gameFinished_ = false;
  bool showIntro_ = true;
  bool showOutro_ = false;
};
