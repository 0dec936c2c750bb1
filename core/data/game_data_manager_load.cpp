// The start-up load of the progress record and the remote balance values.
#include <fmt/format.h>

#include <algorithm>

#include "core/data/game_data_manager.h"
#include "core/data/remote_game_values.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/util/log.h"
#include "engine/core/log.h"
#include "services/services.h"

namespace {

// Any stored number other than 1 reads as false. The callers test HasKey first, so that a missing
// key leaves the member's initial value in place.
bool StoredTrue(const char* key) { return PlayerPrefsBridge::GetInt(key) == 1; }

}  // namespace

// Fits the constructor's 20 entries to the asset's car count. Upgrade rows added by growing are
// empty until LoadUpgradeLevels fills them, so that call has to follow before a level is read.
// Best results are resized separately in LoadBestResults.
void GameDataManager::ResizeForCars() {
  const size_t cars = static_cast<size_t>(gameData.carCount);
  if (upgradeLevels.size() != cars) upgradeLevels.resize(cars);
  if (unlockedCars.size() != cars) unlockedCars.resize(cars, false);
  if (_fullyUpgradedAchievementProgress.size() != cars) _fullyUpgradedAchievementProgress.resize(cars, false);
}

// The order matters: tables are sized before they are filled, cars and results are read before the
// tutorial check may wipe the store, and a newly added car can change the selection before the
// level ids are read. The events come last, when the record has settled.
void GameDataManager::LoadGameData() {
  if (PlayerPrefsBridge::HasKey("showOutro")) showOutro_ = StoredTrue("showOutro");
  if (PlayerPrefsBridge::HasKey("showIntro")) showIntro_ = StoredTrue("showIntro");
  if (PlayerPrefsBridge::HasKey("isGameFinished")) GameFinished(StoredTrue("isGameFinished"));
  ResizeForCars();
  LoadUpgradeLevels();
  LoadCarID();
  LoadUnlockedCars();
  // The selected car must be owned. This has to follow LoadUnlockedCars, which would otherwise
  // replace the list and undo the unlock.
  if (!IsCarUnlocked(CarID())) UnlockCar(CarID());
  LoadBestResults();
  // Runs before the level and section ids are read, so after a wipe they find no keys and keep
  // their initial values, and the unlock keys written later are not wiped.
  LoadTutorial();

  // A car added by an update after the game was finished: its level is the new goal.
  if (GameFinished()) {
    // Takes the first car without an upgrade key and stops there. With 17 cars and no "car16",
    // level 17 section 1 becomes the goal and car 16 is selected. Clearing the finished flag keeps
    // later starts from searching again until the game is finished once more.
    for (int a = 4; a < gameData.carCount; ++a) {
      if (PlayerPrefsBridge::HasKey(fmt::format("car{}", a))) continue;
      FinishGame(false);
      SetActualLevelID(a + 1);
      SetActualSectionID(1);
      SetCarID(a);
      UnlockCar(a);
      hasNewCarFromUpdate = true;
      break;
    }
  }
  // Comes after the search for a new car, so the test and the event use the car that is finally
  // selected.
  if (PlayerPrefsBridge::GetInt(fmt::format("DroppedCar{}", CarID())) == 1) OnCarAlreadyDropped.Invoke(CarID());

  LoadLevelAndSectionIDs();
  LoadGameData0JSONFromRemoteConfig();
  // An exception from the fuel costs is only logged, so the achievement events below are still
  // raised.
  try {
    LoadLevelFuelCosts();
  } catch (const std::exception& e) {
    engine::LogError(std::string("Failed to load fuel costs:") + "//////" + e.what());
  }

  engine::LogInfo("[ACHIEVEMENTS] Checking finished stages.");
  // Counts unlocked cars from 0 up to the first gap. Cars 0, 1 and 2 give 3 in a row and 2
  // finished levels; with 0, 1 and 3 unlocked the count stops at 2, giving 1. The max covers a
  // list whose car 0 is locked.
  int inRow = 0;
  while (inRow < static_cast<int>(unlockedCars.size()) && unlockedCars[inRow]) ++inRow;
  int finished = std::max(inRow - 1, 0);
  if (GameFinished()) {
    engine::LogInfo("[ACHIEVEMENTS] Checking finished stages, game complete, unlocking all stage achievements.");
  } else {
    engine::LogInfo(fmt::format(
        "[ACHIEVEMENTS] Checking finished stages, game not complete, unlocking {} stage achievements.", finished));
  }
  OnStagesFinished.Invoke(finished, GameFinished());
  UpdateFullyUpgradedAchievementProgress();
}

void GameDataManager::LoadUpgradeLevels() {
  for (int car = 0; car < static_cast<int>(upgradeLevels.size()); ++car) {
    const std::string key = fmt::format("car{}", car);
    // A car without a key gets zeros in memory but is not saved: LoadGameData still needs the
    // missing key to recognise a new car.
    if (!PlayerPrefsBridge::HasKey(key)) {
      upgradeLevels[car].assign(kUpgradeCount, 0);
      continue;
    }
    // A short or corrupt array gets level 0 for what it lacks; levels are kept within 0 and their maximum.
    std::vector<int> stored = PlayerPrefsX::GetIntArray(key);
    stored.resize(kUpgradeCount, 0);
    for (int u = 0; u < kUpgradeCount; ++u) stored[u] = std::clamp(stored[u], 0, maxUpdateLevels[u]);
    upgradeLevels[car] = std::move(stored);
    // Writing the repaired row back means the store holds eight levels within range from now on.
    SaveUpgrade(car);
  }
}

void GameDataManager::LoadCarID() {
  if (!PlayerPrefsBridge::HasKey("actualCarIndex")) return;
  int stored = PlayerPrefsBridge::GetInt("actualCarIndex");
  // Valid ids end at carCount - 1, so with 16 cars a stored 16 is refused and car 0 is both
  // selected and stored.
  if (stored >= 0 && stored < gameData.carCount) {
    CarID(stored);
    return;
  }
  Log::Error(fmt::format("Car ID was set to {}!", stored));
  SetCarID(0);
}

void GameDataManager::LoadUnlockedCars() {
  if (!PlayerPrefsBridge::HasKey("unlockedCars")) return;
  std::vector<bool> stored = PlayerPrefsX::GetBoolArray("unlockedCars");
  const size_t cars = static_cast<size_t>(gameData.carCount);
  // A list of the right length is taken without a store write. Otherwise missing cars are added as
  // locked, surplus ones are dropped, and the result is saved.
  if (stored.size() == cars) {
    unlockedCars = std::move(stored);
    return;
  }
  stored.resize(cars, false);
  unlockedCars = std::move(stored);
  SaveUnlockedCars();
}

void GameDataManager::LoadBestResults() {
  if (PlayerPrefsBridge::HasKey("bestResults")) bestResults = PlayerPrefsX::GetFloatArray("bestResults");
  // This flag makes the conversion run once per store; without it, every start would erase the
  // chest counts recorded since.
  if (!PlayerPrefsX::GetBool("averageSpeedConvertedToChestsHit")) {
    // Slot +1 of every section used to hold an average speed.
    PlayerPrefsX::SetBool("averageSpeedConvertedToChestsHit", true);
    // Starting at 1 in steps of 3 touches indexes 1, 4, 7 and so on, the middle slot of each
    // section, and leaves distances and zombie counts alone.
    for (size_t i = 1; i < bestResults.size(); i += 3) bestResults[i] = 0;
    SaveBestResult();
  }
  // Nine values per car: 16 cars need 144. A new player's array still has the constructor's 180
  // here and is cut to that.
  const size_t wanted = static_cast<size_t>(gameData.carCount) * 9;
  if (bestResults.size() != wanted) {
    bestResults.resize(wanted, 0.f);
    SaveBestResult();
  }
}

void GameDataManager::LoadLevelAndSectionIDs() {
  if (PlayerPrefsBridge::HasKey("actualSectionId")) SectionID(PlayerPrefsBridge::GetInt("actualSectionId"));
  if (PlayerPrefsBridge::HasKey("actualStageId")) LevelID(PlayerPrefsBridge::GetInt("actualStageId"));
  if (SectionID() < 1 || SectionID() > 3) {
    engine::LogError(fmt::format("[GameDataManager] Stored section {} is out of range; section 1 chosen", SectionID()));
    SetActualSectionID(1);
  }
  // Out-of-range levels move to the nearest end: with 16 cars, 20 becomes 16 and -3 becomes 1. The
  // repaired value is stored, and it also bounds the unlock loop below.
  if (LevelID() < 1 || LevelID() > gameData.carCount) {
    int level = std::clamp(LevelID(), 1, gameData.carCount);
    engine::LogError(
        fmt::format("[GameDataManager] Stored level {} is out of range; level {} chosen", LevelID(), level));
    SetActualLevelID(level);
  }
  // With level 3 and section 2 selected, this marks levels 1 to 3 and sections 1 and 2 in each of
  // them. Keys are set to true and none is cleared.
  const int n = GameFinished() ? gameData.carCount : LevelID();
  for (int level = 1; level <= n; ++level) {
    PlayerPrefsX::SetBool(fmt::format("level{}unlocked", level), true);
    for (int s = 1; s <= SectionID(); ++s) PlayerPrefsX::SetBool(fmt::format("level_{}_{}unlocked", level, s), true);
  }
}

void GameDataManager::LoadGameData0JSONFromRemoteConfig() {
  const std::string& fallback = gameData.defaultGameData0JSON;
  std::string text = services::Services::remoteConfig().GetJson("gameData0", fallback);
  std::string error;
  auto record = GameData0JSON::Parse(text, gameData.carCount, &error);
  // Comparing the texts avoids parsing the same bad default twice when the service has returned
  // the fallback itself.
  if (!record && text != fallback) {
    engine::LogError("[GameDataManager] Remote gameData0 rejected: " + error);
    record = GameData0JSON::Parse(fallback, gameData.carCount, &error);
  }
  if (!record) {
    engine::LogError("[GameDataManager] The default gameData0 text is unusable: " + error);
    return;  // the asset's own values stay
  }
  // Values reach gameData only from a record that parsed, so a rejected text changes nothing.
  record->ApplyTo(gameData);
}

void GameDataManager::LoadLevelFuelCosts() {
  const std::string& fallback = gameData.defaultFuelCostsJSON;
  std::string text = services::Services::remoteConfig().GetJson("fuelCosts", fallback);
  std::string error;
  // A text counts as good only if it both parses and yields costs for carCount levels. Either
  // failure gives nullopt, and both steps report through the shared error string.
  auto costsOf = [&](const std::string& t) -> std::optional<std::vector<int>> {
    auto record = FuelCostsJson::Parse(t, &error);
    return record ? record->SectionCosts(gameData.carCount, &error) : std::nullopt;
  };
  auto costs = costsOf(text);
  if (!costs && text != fallback) {
    engine::LogError("Failed to load fuel costs: remote fuelCosts rejected: " + error);
    costs = costsOf(fallback);
  }
  if (!costs) {
    engine::LogError("Failed to load fuel costs: the default text is unusable: " + error);
    return;  // the asset's own costs stay
  }
  // The table is swapped whole, so costs from two sources are not mixed, and the report then
  // checks the new values.
  gameData.fuelCosts = std::move(*costs);
  ReportUnpayableFuelCosts();
}

void GameDataManager::ReportUnpayableFuelCosts() const {
  const int capacity = GetTankCapacity();
  std::string over;
  for (size_t i = 0; i < gameData.fuelCosts.size(); ++i) {
    if (gameData.fuelCosts[i] <= capacity) continue;
    // Reverses checkpointIdx: index 4 gives level 4 / 3 + 1 = 2 and section 4 % 3 + 1 = 2, and 3 ×
    // 2 + 2 - 4 is 4 again. The costs are not altered here; GetCurrentLevelFuelCost applies the
    // cap.
    const int level = static_cast<int>(i) / 3 + 1, section = static_cast<int>(i) % 3 + 1;
    over += fmt::format("{}{}-{}: {}", over.empty() ? "" : ", ", level, section, gameData.fuelCosts[i]);
  }
  if (!over.empty()) {
    Log::Warning(
        fmt::format("Fuel costs above the tank's capacity of {} are charged as {}: {}", capacity, capacity, over));
  }
}

// ---- The fully-upgraded achievement ----

void GameDataManager::SetFullyUpgradedAchievementForCar(int carID) {
  // An unknown car is ignored without a log entry. Marking the same car twice leaves the count
  // unchanged but saves and raises the event again.
  if (carID < 0 || carID >= static_cast<int>(_fullyUpgradedAchievementProgress.size())) return;
  _fullyUpgradedAchievementProgress[carID] = true;
  SaveFullyUpgradedAchievementProgress();
  UpdateFullyUpgradedAchievementProgress();
}

bool GameDataManager::IsFullyUpgradedAchievementForCar(int carID) const {
  return carID >= 0 && carID < static_cast<int>(_fullyUpgradedAchievementProgress.size()) &&
         _fullyUpgradedAchievementProgress[carID];
}

void GameDataManager::LoadFullyUpgradedAchievementProgress() {
  std::vector<bool> stored = PlayerPrefsX::GetBoolArray("fullyUpgradedAchievementProgress");
  // Uses carCount, so the balance asset must be loaded first. Cars the stored list lacks count as
  // not yet fully upgraded.
  stored.resize(static_cast<size_t>(gameData.carCount), false);
  _fullyUpgradedAchievementProgress = std::move(stored);
  SaveFullyUpgradedAchievementProgress();
}

void GameDataManager::SaveFullyUpgradedAchievementProgress() {
  PlayerPrefsX::SetBoolArray("fullyUpgradedAchievementProgress", _fullyUpgradedAchievementProgress);
}

void GameDataManager::UpdateFullyUpgradedAchievementProgress() {
  // The event carries the total, not an increment, so a listener can take it as the current value
  // however often it is raised.
  int count = static_cast<int>(
      std::count(_fullyUpgradedAchievementProgress.begin(), _fullyUpgradedAchievementProgress.end(), true));
  engine::LogInfo(fmt::format("[ACHIEVEMENTS] Setting fully upgraded cars to {}.", count));
  OnFullyUpgradedCarsCounted.Invoke(count);
}
