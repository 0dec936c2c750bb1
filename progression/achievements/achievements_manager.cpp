/*
 * Sends achievement reports to the games service and keeps the ones that did not get through.
 * Unlocks and increments go out at once when the player is signed in; otherwise, or after a failed
 * answer, they enter an in-memory cache that is written to the store on each change. Initialize
 * merges the stored caches, loads the lifetime counters and starts a chain that sends the unlocks
 * one by one and then the increments. All state is static, so a run number lets answers to an
 * earlier run's re-sends be ignored.
 */
#include "progression/achievements/achievements_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "services/services.h"

namespace {

constexpr const char* kUnlockKey = "achievement_cache_unlock";
// The increments are stored as two arrays matched by position: the id at index i belongs to the
// step count at index i.
constexpr const char* kUpdateKeysKey = "achievement_cache_update_key";
constexpr const char* kUpdateValuesKey = "achievement_cache_update_value";
constexpr int kZombieKinds = 4;

services::GamesService& Service() { return services::Services::gamesService(); }

// A new run number also tells re-sends of an earlier test world from the current one.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    AchievementsManager::totalKilledZombies, AchievementsManager::totalDistance, AchievementsManager::maxAvgSpeed);
// The constant itself is not read; its initialiser registers RuntimeInit with the static resets.
[[maybe_unused]] const int kCachesEmptied = engine::StaticResets::Add(&AchievementsManager::RuntimeInit);

// Calling an empty std::function throws, and callbacks default to null, so each report ends
// through this check.
void Done(const AchievementsManager::Callback& cb) {
  if (cb) cb();
}

}  // namespace

// Clears memory only; the stored caches stay. Dropping storedLoaded_ makes the next change or
// Initialize read them again, and the new run number stops a re-send chain still waiting for an
// answer.
void AchievementsManager::RuntimeInit() {
  _achievementsToUnlock.clear();
  _achievementsToUpdate.clear();
  storedLoaded_ = false;
  ++run_;
}

bool AchievementsManager::IsSignedIn() { return Service().IsSignedIn(); }

void AchievementsManager::StagesFinished(int levels, bool wholeGame) {
  // A count of 3 unlocks entries 0 to 2, a negative one unlocks nothing, and one above 20 is cut
  // to 20. Stages reported before are sent again, which adds no second entry to the cache.
  int count = wholeGame ? static_cast<int>(StageCompleted.size())
                        : std::clamp(levels, 0, static_cast<int>(StageCompleted.size()));
  for (int i = 0; i < count; ++i) UnlockAchievement(StageCompleted[static_cast<size_t>(i)]);
}

// Sends the full count instead of a difference, so repeated reports do not add up.
void AchievementsManager::FullyUpgradedCars(int cars) { SetAchievementProgress(MaxOutEveryCar, cars); }

void AchievementsManager::HearProgressRecord(const engine::Object& owner) {
  GameDataManager::OnStagesFinished.Subscribe(owner, StagesFinished);
  GameDataManager::OnFullyUpgradedCarsCounted.Subscribe(owner, FullyUpgradedCars);
}

// ---- Caches ----

void AchievementsManager::AddUnlock(const std::string& id) {
  // Keeps each id once, in the order first cached, since unlocking twice means no more than
  // unlocking once.
  if (std::find(_achievementsToUnlock.begin(), _achievementsToUnlock.end(), id) == _achievementsToUnlock.end())
    _achievementsToUnlock.push_back(id);
}

void AchievementsManager::AddIncrement(const std::string& id, int steps) {
  auto it = std::find_if(_achievementsToUpdate.begin(), _achievementsToUpdate.end(),
                         [&](const auto& e) { return e.first == id; });
  // Steps for a known id are summed: 3 and then 2 leave one entry with 5.
  if (it != _achievementsToUpdate.end()) {
    it->second += steps;
  } else {
    _achievementsToUpdate.emplace_back(id, steps);
  }
}

// A report can come before Initialize (the progress record reports at load), so
// the stored caches are merged in before the first change rather than overwritten.
void AchievementsManager::LoadStoredCaches() {
  if (storedLoaded_) return;
  // A second merge would add the stored steps again and turn 5 into 10, so the flag lets this run
  // once until RuntimeInit.
  storedLoaded_ = true;
  auto unlocks = std::exchange(_achievementsToUnlock, {});
  auto increments = std::exchange(_achievementsToUpdate, {});
  if (PlayerPrefsBridge::HasKey(kUnlockKey)) {
    for (const std::string& id : PlayerPrefsX::GetStringArray(kUnlockKey)) AddUnlock(id);
  }
  if (PlayerPrefsBridge::HasKey(kUpdateKeysKey)) {
    std::vector<std::string> ids = PlayerPrefsX::GetStringArray(kUpdateKeysKey);
    std::vector<int> steps = PlayerPrefsX::GetIntArray(kUpdateValuesKey);
    if (ids.size() != steps.size()) {
      engine::LogWarning(
          fmt::format("[ACHIEVEMENTS] {} cached increment ids but {} step counts; unmatched ones dropped", ids.size(),
                      steps.size()));
    }
    // Stops at the shorter array: three ids with two counts give the first two pairs.
    for (size_t i = 0; i < ids.size() && i < steps.size(); ++i) AddIncrement(ids[i], steps[i]);
  }
  for (const std::string& id : unlocks) AddUnlock(id);
  for (const auto& [id, s] : increments) AddIncrement(id, s);
  if (!unlocks.empty()) SaveUnlocks();
  if (!increments.empty()) SaveIncrements();
}

void AchievementsManager::SaveUnlocks() { PlayerPrefsX::SetStringArray(kUnlockKey, _achievementsToUnlock); }

// Writes both arrays from the same pass over the cache, which keeps their positions matched.
void AchievementsManager::SaveIncrements() {
  std::vector<std::string> ids;
  std::vector<int> steps;
  for (const auto& [id, s] : _achievementsToUpdate) {
    ids.push_back(id);
    steps.push_back(s);
  }
  PlayerPrefsX::SetStringArray(kUpdateKeysKey, ids);
  PlayerPrefsX::SetIntArray(kUpdateValuesKey, steps);
}

void AchievementsManager::CacheUnlock(const std::string& id) {
  // Loading has to come before saving. With A stored and B reported, saving first would leave only
  // B in the store.
  LoadStoredCaches();
  AddUnlock(id);
  SaveUnlocks();
}

void AchievementsManager::CacheIncrement(const std::string& id, int steps) {
  LoadStoredCaches();
  AddIncrement(id, steps);
  SaveIncrements();
}

// ---- Reports ----

void AchievementsManager::UnlockAchievement(const std::string& achievementId, Callback onComplete) {
  // Signed out, the callback runs before this method returns; signed in, it runs with the
  // service's answer, after a failed report has been cached.
  if (!IsSignedIn()) {
    CacheUnlock(achievementId);
    Done(onComplete);
    return;
  }
  // Id and callback are captured by value, because the answer may come after the caller's
  // arguments are gone.
  Service().UnlockAchievement(achievementId).Then([achievementId, onComplete](const services::Status& status) {
    if (status) {
      engine::LogInfo("Achievement successfully unlocked.");
    } else {
      engine::LogWarning("Achievement unlock failed.");
      CacheUnlock(achievementId);
    }
    Done(onComplete);
  });
}

void AchievementsManager::UpdateAchievementProgress(const std::string& achievementId, int progress,
                                                    Callback onComplete) {
  if (!IsSignedIn()) {
    CacheIncrement(achievementId, progress);
    Done(onComplete);
    return;
  }
  Service()
      .IncrementAchievement(achievementId, progress)
      .Then([achievementId, progress, onComplete](const services::Status& status) {
        if (status) {
          engine::LogInfo("Achievement successfully updated.");
        } else {
          engine::LogWarning("Achievement update failed.");
          // Caches just this report's steps, which join those already waiting for the same id.
          CacheIncrement(achievementId, progress);
        }
        Done(onComplete);
      });
}

void AchievementsManager::SetAchievementProgress(const std::string& achievementId, int progress, Callback onComplete) {
  if (!IsSignedIn()) {
    Done(onComplete);
    return;
  }
  Service().SetAchievementStepsAtLeast(achievementId, progress).Then([onComplete](const services::Status& status) {
    if (status) {
      engine::LogInfo("Achievement progress successfully set.");
    } else {
      // A failure is only logged and not cached, unlike the two reports above.
      engine::LogWarning("Achievement progress set failed.");
    }
    Done(onComplete);
  });
}

// ---- Start-up and re-send ----

void AchievementsManager::Initialize() {
  if (!PlayerPrefsBridge::HasKey("AchievementsExists")) PlayerPrefsBridge::SetInt("AchievementsExists", 1);
  // The caches must be in memory before the last call here, which takes its list from them.
  LoadStoredCaches();
  LoadAchievements();
  TryUnlockAndUpdateAllFailedAchievements();
}

// Passes a copy of the list, so ids cached or confirmed during the chain do not shift the
// positions it walks through.
void AchievementsManager::TryUnlockAndUpdateAllFailedAchievements() { ResendUnlocks(_achievementsToUnlock, 0, run_); }

// One entry at a time, each after the previous one's answer. A confirmed entry
// leaves its cache; one that fails, or finds the player signed out, stays for
// the next start. Reports that come meanwhile go on being cached as usual.
void AchievementsManager::ResendUnlocks(std::vector<std::string> pending, size_t i, int run) {
  if (run != run_) return;
  // Past the last unlock, or at once when there are none, the increments take over. Their copy is
  // taken here and so includes steps cached while the unlocks were being sent.
  if (i >= pending.size()) {
    ResendIncrements(_achievementsToUpdate, 0, run);
    return;
  }
  // Being signed out ends the whole chain, so the increments are not tried either.
  if (!IsSignedIn()) return;
  // Copied out first, because the lambda below takes over the list.
  std::string id = pending[i];
  Service().UnlockAchievement(id).Then([pending = std::move(pending), i, run, id](const services::Status& status) {
    if (run != run_) return;
    if (status) {
      std::erase(_achievementsToUnlock, id);
      SaveUnlocks();
    }
    // Goes on after a failure too, so one refused entry does not hold up the rest.
    ResendUnlocks(pending, i + 1, run);
  });
}

void AchievementsManager::ResendIncrements(std::vector<std::pair<std::string, int>> pending, size_t i, int run) {
  // The same stops as for the unlocks, except that the end of this list ends the chain.
  if (run != run_ || i >= pending.size() || !IsSignedIn()) return;
  auto [id, steps] = pending[i];
  Service().IncrementAchievement(id, steps).Then(
      [pending = std::move(pending), i, run, id, steps](const services::Status& status) {
        if (run != run_) return;
        if (status) {
          // Only the steps that were sent are confirmed; steps cached meanwhile stay.
          auto it = std::find_if(_achievementsToUpdate.begin(), _achievementsToUpdate.end(),
                                 [&](const auto& e) { return e.first == id; });
          if (it != _achievementsToUpdate.end()) {
            // With 5 steps sent and 2 more cached before the answer, 7 minus 5 leaves 2 for a
            // later start. At 0 the entry is removed.
            it->second -= steps;
            if (it->second <= 0) _achievementsToUpdate.erase(it);
          }
          SaveIncrements();
        }
        ResendIncrements(pending, i + 1, run);
      });
}

// ---- Lifetime counters ----

int AchievementsManager::GetTotalKilledZombies(int zombieType) {
  // The bound is the current list size, so an empty list gives 0 for any kind.
  if (zombieType < 0 || zombieType >= static_cast<int>(totalKilledZombies.size())) return 0;
  return totalKilledZombies[zombieType];
}

void AchievementsManager::LoadAchievements() {
  const std::string kills = prefix + "totalKilledZombies";
  totalKilledZombies = PlayerPrefsBridge::HasKey(kills) ? PlayerPrefsX::GetIntArray(kills) : std::vector<int>{};
  // Brings a missing, shorter or longer stored list to four entries: 5, 2 becomes 5, 2, 0, 0.
  totalKilledZombies.resize(kZombieKinds, 0);
  totalDistance = PlayerPrefsBridge::GetFloat(prefix + "totalDistance", 0);
  maxAvgSpeed = PlayerPrefsBridge::GetFloat(prefix + "maxAvgSpeed", 0);
}

// Adds to the totals instead of replacing them: 1, 0, 2, 0 with kills of 3, 1 becomes 4, 1, 2, 0.
// Kinds absent from the argument keep their total, and entries beyond the list are ignored.
void AchievementsManager::SetTotalKilledZombies(std::span<const int> killedZombies) {
  if (totalKilledZombies.size() < kZombieKinds) totalKilledZombies.resize(kZombieKinds, 0);
  for (size_t i = 0; i < killedZombies.size() && i < totalKilledZombies.size(); ++i)
    totalKilledZombies[i] += killedZombies[i];
  PlayerPrefsX::SetIntArray(prefix + "totalKilledZombies", totalKilledZombies);
}

void AchievementsManager::AddToTotalDistance(float distance) {
  // Takes the distance since the last call, not a running total, and stores the new sum each time.
  totalDistance += distance;
  PlayerPrefsBridge::SetFloat(prefix + "totalDistance", totalDistance);
}

void AchievementsManager::SetMaxAvgSpeed(float avgSpeed) {
  // Only a new record is kept and written; an equal speed leaves the store untouched.
  if (avgSpeed <= maxAvgSpeed) return;
  maxAvgSpeed = avgSpeed;
  PlayerPrefsBridge::SetFloat(prefix + "maxAvgSpeed", maxAvgSpeed);
}
