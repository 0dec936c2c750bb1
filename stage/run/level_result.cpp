// The end of a run on the stage controller: the result record and its coins,
// the stage's best values, the close of a won run with its unlocks, and the
// run's analytics events.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/util/log.h"
#include "core/util/utilities.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "progression/achievements/achievements_manager.h"
#include "progression/quests/quest_manager.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "stage/run/game_controller.h"
#include "stage/run/level_controller.h"

namespace {

// Saved key for the distance of the last run that SetResultEvent reported.
constexpr const char* kPrevDistance = "prevDistance";
constexpr float kDefaultOldLevelFactor = 0.5f;

// Float to int as the result does it everywhere: toward zero.
int Trunc(float v) { return static_cast<int>(v); }

// Sends the event and prints the same names and values to the log.
void SendEvent(const std::string& name, const services::AnalyticsParams& params) {
  services::Services::analytics().CustomEvent(name, params);
  std::vector<std::pair<std::string, services::AnalyticsValue::Value>> printed;
  for (const auto& [key, value] : params) printed.emplace_back(key, value.value);
  Utilities::PrintEventData(name, printed);
}

// A tutorial run pays between 50 and 99 coins: above 99 the cut takes distance
// coins first, down to 0, then kill coins, then chest coins, so no part ever
// goes negative; below 50 the distance coins make up the difference.
void ClampTutorialCoins(ResultScreenData& r) {
  int sum = r.distanceCoins + r.zombieCoins + r.chestCoins;
  if (sum >= 100) {
    // With 60, 40 and 30 coins the sum is 130 and the cut 31, which leaves 29, 40 and 30, or 99.
    // The cut is at most 200, so sums up to 299 come down to 99.
    int cut = std::min(sum - 99, 200);
    for (int* part : {&r.distanceCoins, &r.zombieCoins, &r.chestCoins}) {
      int taken = std::min(cut, *part);
      *part -= taken;
      cut -= taken;
    }
  }
  sum = r.distanceCoins + r.zombieCoins + r.chestCoins;
  // Parts of 10, 5 and 15 make 30, so distance gains 20 and the run pays 50.
  if (sum <= 49) r.distanceCoins += std::min(50 - sum, 100);
}

}  // namespace

// Measures between the two markers, not to the car, so each win on a stage has the same length. A
// missing start counts as x = 0, and a missing finish gives a distance of 0. The car index is
// stored for the coin multiplier in GetResultData.
void LevelController::SectionFinished_SaveAllData() {
  if (GameDataManager::I) carIndex = GameDataManager::I->CarID();
  float startX = startPosition ? startPosition->transform().position().x : 0.f;
  float finishX = finishPosition ? finishPosition->transform().position().x : startX;
  distance = std::fabs(finishX - startX);
}

float LevelController::OldLevelRewardsCoefficient() {
  constexpr const char* kKey = "oldLevelRewardsCoefficient";
  auto& remote = services::Services::remoteConfig();
  if (!remote.HasKey(kKey)) return kDefaultOldLevelFactor;
  // The fallback is NaN so that a failed read can be told from a real number. NaN fails both range
  // comparisons, hence the separate test.
  float f = remote.GetFloat(kKey, std::numeric_limits<float>::quiet_NaN());
  if (std::isnan(f) || f < 0 || f > 1) {
    Log::Warning(
        fmt::format("[LevelController] Remote {} is not a number from 0 to 1; using {}", kKey, kDefaultOldLevelFactor));
    return kDefaultOldLevelFactor;
  }
  return f;
}

// Builds the record from the run's statics, then applies the coin rules in a fixed order: car
// multiplier, old level, tutorial, full chest set, doubler. Each step truncates or replaces the
// result of the one before, so changing the order changes the payout. It also stores the total in
// the static totalCoins.
ResultScreenData LevelController::GetResultData() {
  ResultScreenData r;
  GameDataManager* record = GameDataManager::I.get();
  const int level = record ? record->LevelID() : 1;
  const int section = record ? record->SectionID() : 1;
  const GameData fallback;
  const GameData& data = record ? record->gameData : fallback;

  r.sectionLength = data.GetSectionDistance(level, section);
  r.zombiesHit = zombiesHit;
  // The differences compare with the best values from before the run, which SetBestResultData
  // leaves in the statics. With an old best of 40, a run of 55 hits gives 15.
  r.zombiesHitDiff = static_cast<float>(zombiesHit - mostZombiesHit);
  r.distance = distance;
  r.bestDistance = bestDistance;
  r.distanceDiff = distance - bestDistance;
  r.chestsHit = static_cast<float>(chestsHit);
  r.chestsHitDiff = static_cast<float>(chestsHit) - bestChestsHit;

  const float m = data.GetCarCoinMultiplier(carIndex);
  // Fractions are dropped, not rounded: 250 m at a distance multiplier of 0.5 and a car multiplier
  // of 1.5 is 187.5 and pays 187.
  r.distanceCoins = Trunc(distance * data.distanceMultiplier * m);
  r.zombieCoins = Trunc(m * static_cast<float>(zombieCoins));
  // Levels count from 1 and the list from 0, so level 1 reads entry 0. A level outside the list
  // pays nothing for chests. The car multiplier does not apply to them.
  const bool knownLevel = level >= 1 && level <= static_cast<int>(data.chestCoins.size());
  r.chestCoins =
      knownLevel ? Trunc(data.chestCoins[static_cast<size_t>(level - 1)] * static_cast<float>(chestsHit)) : 0;

  // The levels open before this run: the result comes before the run's own unlock.
  if (record && level < record->UnlockedLevelsCount()) {
    float f = OldLevelRewardsCoefficient();
    r.distanceCoins = Trunc(f * static_cast<float>(r.distanceCoins));
    r.zombieCoins = Trunc(f * static_cast<float>(r.zombieCoins));
  }
  // The parts are scaled before the total is clamped: 200, 50 and 40 become 70, 15 and 24, and the
  // sum of 109 then loses 10 distance coins to reach 99.
  if (GameDataManager::ShowTutorial) {
    r.distanceCoins = Trunc(static_cast<float>(r.distanceCoins) * 0.35f);
    r.zombieCoins = Trunc(static_cast<float>(r.zombieCoins) * 0.3f);
    r.chestCoins = Trunc(static_cast<float>(r.chestCoins) * 0.6f);
    ClampTutorialCoins(r);
  }
  // A flat 100 replaces the chest coins worked out above. It comes before the doubler, so it can
  // still become 200.
  if (hasCollectedAllChestsLevel) r.chestCoins = 100;
  if (BalanceManager::coinDoubler == 2) {
    // Each part is doubled rather than the total, so the parts shown still add up to it.
    r.distanceCoins *= 2;
    r.zombieCoins *= 2;
    r.chestCoins *= 2;
  }
  r.totalCoins = r.zombieCoins + r.distanceCoins + r.chestCoins;
  totalCoins = r.totalCoins;
  return r;
}

// The statics take the old best values first, and only the record takes the run's. With 300 stored
// and a run of 340, bestDistance stays 300, the record gets 340 and the result shows a gain of 40.
void LevelController::SetBestResultData() {
  GameDataManager* record = GameDataManager::I.get();
  if (!record) return;
  const int level = record->LevelID(), section = record->SectionID();
  bestDistance = record->GetBestDistance(level, section);
  if (bestDistance < distance) record->SetBestDistance(distance, level, section);
  mostZombiesHit = Trunc(record->GetMostZombiesHit(level, section));
  if (mostZombiesHit < zombiesHit) record->SetMostZombiesHit(zombiesHit, level, section);
  bestChestsHit = std::trunc(record->GetBestChestsHit(level, section));
  if (bestChestsHit < static_cast<float>(chestsHit)) record->SetBestChestsHit(chestsHit, level, section);
}

// Ends the run first and goes on only if it was not already over. Setting gameLost further down
// also stops a second call at this check, so quests, events and unlocks happen once.
void LevelController::SectionFinished() {
  GameEnded(true);
  if (gameLost) return;
  // A turbo tank still full at the finish line counts as a run without turbo.
  if (carController && carController->TurboAmount == carController->MaxTurboAmount && QuestManager::I) {
    QuestManager::I->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Without_turbo});
  }
  gameLost = true;
  GameController::justShowMap = true;
  if (carController) carController->StopCar();
  GameDataManager* record = GameDataManager::I.get();
  if (!record) return;

  const int level = record->LevelID(), section = record->SectionID();
  // Section 3 closes a level. The achievements count from 0, so finishing 2-3 unlocks entry 1.
  if (section == 3 && level >= 1 && level <= static_cast<int>(AchievementsManager::StageCompleted.size())) {
    AchievementsManager::UnlockAchievement(AchievementsManager::StageCompleted[static_cast<size_t>(level - 1)]);
  }
  record->LastFinishedLevel(fmt::format("{}-{}", level, section));
  // Level and section share one number: stage 2-3 is sent as 23.
  const std::string levelId = std::to_string(10 * level + section);
  engine::LogInfo("[LevelController] level_complete event, levelID " + levelId);
  services::Services::secondAnalytics().LogEvent("level_complete", {{"levelID", levelId}});

  // A tutorial run ends here: it stores no best values and unlocks no stage.
  if (GameDataManager::ShowTutorial) {
    GameDataManager::SetTutorialStageFinished();
    ResultScreenData result = GetResultData();
    engine::LogInfo(fmt::format("[LevelController] Tutorial finished: {} coins", result.totalCoins));
    sectionFinishedResult.Invoke(result);
    SetTutorialEvent();
    SendAttributionTutorialEvent();
    return;
  }
  SetResultEvent(distance);
  // Has to come before GetResultData, which would otherwise compare the run with best values
  // loaded for an earlier one.
  SetBestResultData();
  ResultScreenData result = GetResultData();
  engine::LogInfo(fmt::format("[LevelController] Section {}-{} finished: {:.1f} m, {} zombies, {} chests, {} coins",
                              level, section, distance, result.zombiesHit, result.chestsHit, result.totalCoins));
  sectionFinishedResult.Invoke(result);
  UnlockNextStage(level, section);
}

// The next stage of a finished one, the car of a new level, or the end of the game.
void LevelController::UnlockNextStage(int level, int section) {
  // The caller has already checked that the record exists. If the game was finished before, the
  // stage stays as it is and the attempt count and events are skipped.
  GameDataManager& record = *GameDataManager::I;
  const int carCount = record.gameData.carCount;
  int l = level, s = section;
  if (!record.GameFinished()) {
    // The attempt is counted before the event reads it and cleared after: with 2 stored, the event
    // reports 3 and the next stage starts from 0. The events also read the stage from the record,
    // so they have to go out before it moves on.
    IncrementNumberOfLevelAttempts();
    SetSectionFinishedEvent();
    SetMilestoneResultEvent();
    SendAttributionLevelCompletedEvent();
    PlayerPrefsBridge::SetInt(numberOfAttemptsKEY, 0);
    // A level has three sections: 1-2 leads to 1-3, and 1-3 to 2-1.
    const int nextL = section < 3 ? level : level + 1;
    const int nextS = section < 3 ? section + 1 : 1;
    // A next stage that is already open means a replay, so l and s stay on the current one. The
    // level past the last is kept out of this test so that it reaches the end-of-game case below.
    if (nextL != carCount + 1 && record.IsSectionUnlocked(nextL, nextS)) {
      GameController::isLevelUp = false;
    } else {
      l = nextL;
      s = nextS;
      // A new level brings its own car, and car ids count from 0: reaching level 3 selects and
      // unlocks car 2. The last level has no further car to give.
      if (l != level && level != carCount) {
        record.SetCarID(l - 1);
        record.UnlockCar(l - 1);
      }
    }
  }
  // Reached only after the last level's third section: with 5 cars, finishing 5-3 makes l 6. The
  // record keeps its current stage, since there is no level 6 to move to.
  if (l == carCount + 1 && !record.GameFinished()) {
    record.FinishGame(true);
    GameController::isLevelUp = true;
  } else {
    record.SetActualSectionID(s);
    record.SetActualLevelID(l);
    PlayerPrefsX::SetBool(fmt::format("level{}unlocked", l), true);
  }
  // Only a stage that was not open yet counts as a level-up.
  if (!record.GameFinished() && !record.IsSectionUnlocked(l, s)) {
    PlayerPrefsX::SetBool(fmt::format("level_{}_{}unlocked", l, s), true);
    GameController::isLevelUp = true;
  }
}

void LevelController::SetResultEvent(float runDistance) {
  GameDataManager* record = GameDataManager::I.get();
  const int level = record ? record->LevelID() : 1, section = record ? record->SectionID() : 1;
  // The previous distance has to be read before it is overwritten. A first run has none and
  // reports 0; 260 m after 200 m reports 60.
  float diff =
      PlayerPrefsBridge::HasKey(kPrevDistance) ? runDistance - PlayerPrefsBridge::GetFloat(kPrevDistance, 0) : 0.f;
  PlayerPrefsBridge::SetFloat(kPrevDistance, runDistance);
  auto hits = [this](int kind) {
    // Before Init the counters are empty, so a missing kind reads as 0.
    return static_cast<size_t>(kind) < zombiesHitCounter.size() ? zombiesHitCounter[static_cast<size_t>(kind)] : 0;
  };
  SendEvent("result_event", {{"result_event_sectionNumber", section},
                             {"result_event_levelNumber", level},
                             {"result_event_distanceDiff", diff},
                             {"result_event_small_zombies", hits(0)},
                             {"result_event_big_zombies", hits(1)},
                             {"result_event_large_zombies", hits(2)}});
}

// The lifetime totals are the stored ones, 0 before anything was stored.
void LevelController::SetMilestoneResultEvent() {
  try {
    GameDataManager* record = GameDataManager::I.get();
    const int level = record ? record->LevelID() : 1, section = record ? record->SectionID() : 1;
    SendEvent("result_milestone_event", {{"levelID", level},
                                         {"sectionID", section},
                                         {"coins", BalanceManager::coins},
                                         {"ach_total_small_zombies", AchievementsManager::GetTotalKilledZombies(0)},
                                         {"ach_total_big_zombies", AchievementsManager::GetTotalKilledZombies(1)},
                                         {"ach_total_large_zombies", AchievementsManager::GetTotalKilledZombies(2)},
                                         {"ach_total_distance", AchievementsManager::totalDistance},
                                         {"ach_max_avg_speed", AchievementsManager::maxAvgSpeed}});
  } catch (const std::exception& e) {
    engine::LogInfo(e.what());
  }
}

void LevelController::SetSectionFinishedEvent() {
  GameDataManager* record = GameDataManager::I.get();
  if (!record) return;
  SendEvent(fmt::format("sectionFinishedEvent_lvl{}_sec{}", record->LevelID(), record->SectionID()),
            {{"totalUpgrades", record->GetTotalUpgrades(record->CarID())},
             {"number_of_attempts", GetNumberOfLevelAttempts()}});
}

void LevelController::SetTutorialEvent() { SendEvent("tutorial_event", {{"tutorial_event_tutorial_finished", true}}); }

void LevelController::SendAttributionLevelCompletedEvent() {
  Log::Warning("[LevelController] Sending the attribution event of a completed level");
}

void LevelController::SendAttributionTutorialEvent() {
  Log::Warning("[LevelController] Sending the attribution event of the finished tutorial");
}

int LevelController::GetNumberOfLevelAttempts() const { return PlayerPrefsBridge::GetInt(numberOfAttemptsKEY, 0); }

void LevelController::IncrementNumberOfLevelAttempts() {
  // Once the game is finished, attempts are no longer counted.
  if (GameDataManager::I && GameDataManager::I->GameFinished()) return;
  PlayerPrefsBridge::SetInt(numberOfAttemptsKEY, GetNumberOfLevelAttempts() + 1);
}

void LevelController::ClearNumberOfLevelAttempts() { PlayerPrefsBridge::SetInt(numberOfAttemptsKEY, 0); }
