#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Object;
}

/// Reports achievements to the games service. Unlocks and increments that do
/// not reach it (signed out, or a failure) wait in a cache in the key/value
/// store and are sent again at every start until the service confirms them; a
/// set-at-least made while signed out is dropped, since its reporter sends the
/// full value again. Every report's callback runs, whatever happens.
class AchievementsManager {
 public:
  using Callback = std::function<void()>;

  /// Entry L − 1: finishing level L.
  static inline const std::array<std::string, 20> StageCompleted = {
      "hh_stage_01_completed", "hh_stage_02_completed", "hh_stage_03_completed", "hh_stage_04_completed",
      "hh_stage_05_completed", "hh_stage_06_completed", "hh_stage_07_completed", "hh_stage_08_completed",
      "hh_stage_09_completed", "hh_stage_10_completed", "hh_stage_11_completed", "hh_stage_12_completed",
      "hh_stage_13_completed", "hh_stage_14_completed", "hh_stage_15_completed", "hh_stage_16_completed",
      "hh_stage_17_completed", "hh_stage_18_completed", "hh_stage_19_completed", "hh_stage_20_completed"};
  static inline const std::string InAppPurchase = "hh_in_app_purchase";
  static inline const std::string TenAdsWatched = "hh_ten_ads_watched";
  static inline const std::string AllSurvivorsInCollection = "hh_all_survivors_in_collection";
  static inline const std::string AllZombiesInCollection = "hh_all_zombies_in_collection";
  static inline const std::string QuestPassCompleted = "hh_quest_pass_completed";
  static inline const std::string MaxOutEveryCar = "hh_max_out_every_car";

  /// Lifetime counters, stored under "achievement_" + their name.
  static inline const std::string prefix = "achievement_";
  static inline std::vector<int> totalKilledZombies;
  static inline float totalDistance = 0;
  static inline float maxAvgSpeed = 0;

  AchievementsManager() = delete;

  /// Empties both caches (once per run, and between tests).
  static void RuntimeInit();
  /// Start-up step: marks the install, loads the caches and the lifetime
  /// counters, and starts sending the cached reports again.
  static void Initialize();
  static bool IsSignedIn();

  /// Unlocks the stage achievements of the first `levels` levels, or every one when `wholeGame`.
  static void StagesFinished(int levels, bool wholeGame);
  /// Raises MaxOutEveryCar to the number of fully upgraded cars.
  static void FullyUpgradedCars(int cars);
  /// Hears the progress record's finished stages and fully upgraded cars for as long as `owner` lives.
  static void HearProgressRecord(const engine::Object& owner);

  static void UnlockAchievement(const std::string& achievementId, Callback onComplete = nullptr);
  /// Advances an incremental achievement by `progress` steps.
  static void UpdateAchievementProgress(const std::string& achievementId, int progress, Callback onComplete = nullptr);
  /// Raises an incremental achievement to at least `progress` steps.
  static void SetAchievementProgress(const std::string& achievementId, int progress, Callback onComplete = nullptr);

  /// Lifetime kills of a zombie kind; 0 before the counters are loaded or for an unknown kind.
  static int GetTotalKilledZombies(int zombieType);
  static void LoadAchievements();
  static void SetTotalKilledZombies(std::span<const int> killedZombies);
  static void AddToTotalDistance(float distance);
  static void SetMaxAvgSpeed(float avgSpeed);

  /// The caches as they stand (unlock ids; increment ids with their steps, in the order first cached).
  static const std::vector<std::string>& cachedUnlocks() { return _achievementsToUnlock; }
  static const std::vector<std::pair<std::string, int>>& cachedIncrements() { return _achievementsToUpdate; }

 private:
  /// Adds to a cache and stores it.
  static void CacheUnlock(const std::string& id);
  static void CacheIncrement(const std::string& id, int steps);
  static void AddUnlock(const std::string& id);
  static void AddIncrement(const std::string& id, int steps);
  static void LoadStoredCaches();
  static void SaveUnlocks();
  static void SaveIncrements();
  static void TryUnlockAndUpdateAllFailedAchievements();
  static void ResendUnlocks(std::vector<std::string> pending, size_t i, int run);
  static void ResendIncrements(std::vector<std::pair<std::string, int>> pending, size_t i, int run);

  static inline std::vector<std::string> _achievementsToUnlock;
  static inline std::vector<std::pair<std::string, int>> _achievementsToUpdate;
  /// The stored caches have been merged into memory (reports may come before Initialize).
  static inline bool storedLoaded_ = false;
  /// Tells a re-send of an earlier run (or test) from the current one.
  static inline int run_ = 0;
};
