#include "core/data/game_data_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"

// The constant exists so that the Keep call runs during static initialization; its value is not
// read. The statics it names are inline members from the header above, so they are initialized
// before this line.
[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(GameDataManager::I, GameDataManager::ShowTutorial, GameDataManager::OnFuelChanged,
                               GameDataManager::OnStagesFinished, GameDataManager::OnFullyUpgradedCarsCounted,
                               GameDataManager::OnCarAlreadyDropped);

namespace {

// Sizes before the balance asset says how many cars there are.
constexpr int kDefaultCars = 20;

// CarUpgrade::None becomes -1 here, which is why callers test the lower bound as well as the upper
// one before indexing.
int Upgrade(GameDataManager::CarUpgrade u) { return static_cast<int>(u); }

}  // namespace

// Best results take 9 floats per car or level, 3 sections with 3 slots, so 20 cars give 180
// entries.
GameDataManager::GameDataManager()
    : unlockedCars(kDefaultCars, false),
      upgradeLevels(kDefaultCars, std::vector<int>(kUpgradeCount, 0)),
      bestResults(kDefaultCars * 9, 0.f),
      _fullyUpgradedAchievementProgress(kDefaultCars, false) {
  // A new player owns car 0 from here: LoadUnlockedCars leaves this list alone when the store has
  // no "unlockedCars" key.
  unlockedCars[0] = true;
}

void GameDataManager::Awake() {
  if (!gameDataSet) {
    gameData = GameData::Load();
    gameDataSet = true;
  }
  if (I) return;
  I = this;
  engine::DontDestroyOnLoad(gameObject());
}

void GameDataManager::OnDestroy() {
  // The comparison keeps the destruction of a second instance from clearing the pointer to the
  // surviving one.
  if (I == this) I = nullptr;
}

// ---- Selection and flags ----

void GameDataManager::SetCarID(int carID) {
  // This overload changes memory only; the store write below makes the choice last. The id is not
  // range-checked here, LoadCarID does that at the next start.
  CarID(carID);
  PlayerPrefsBridge::SetInt("actualCarIndex", carID);
}

void GameDataManager::SetActualLevelID(int levelId) {
  LevelID(levelId);
  PlayerPrefsBridge::SetInt("actualStageId", levelId);
}

void GameDataManager::SetActualSectionID(int sectionId) {
  SectionID(sectionId);
  PlayerPrefsBridge::SetInt("actualSectionId", sectionId);
}

// While this flag is set, UnlockedLevelsCount and IsSectionUnlocked count everything as unlocked,
// whatever the per-level keys say.
void GameDataManager::FinishGame(bool isFinished) {
  PlayerPrefsX::SetBool("isGameFinished", isFinished);
  GameFinished(isFinished);
}

void GameDataManager::SetIntro(bool show) {
  PlayerPrefsX::SetBool("showIntro", show);
  showIntro_ = show;
}

void GameDataManager::SetOutro(bool show) {
  PlayerPrefsX::SetBool("showOutro", show);
  showOutro_ = show;
}

void GameDataManager::SetTutorial(bool show) {
  ShowTutorial = show;
  PlayerPrefsX::SetBool("showTutorial", show);
}

bool GameDataManager::TutorialStageFinished() { return PlayerPrefsX::GetBool("tutorialStageFinished", false); }

// The first run's wipe took "showTutorial" with it: it is stored again here, or
// the next start would take the stage's coins for progress and skip the garage's part.
void GameDataManager::SetTutorialStageFinished() {
  PlayerPrefsX::SetBool("tutorialStageFinished", true);
  PlayerPrefsX::SetBool("showTutorial", ShowTutorial);
}

// Without a stored value the current selection stands in: level 2, section 3 gives "2-3".
std::string GameDataManager::LastFinishedLevel() const {
  return PlayerPrefsBridge::GetString("LastFinishedLevel", fmt::format("{}-{}", LevelID(), SectionID()));
}

void GameDataManager::LastFinishedLevel(const std::string& value) {
  PlayerPrefsBridge::SetString("LastFinishedLevel", value);
}

bool GameDataManager::QuestsMenuOnboardingFinished() const {
  // The default of 1 makes a missing key count as finished, whereas the chests flag below defaults
  // to 0, not finished. Both getters rely on SetBool storing true as the integer 1.
  return PlayerPrefsBridge::GetInt("QuestsMenuOnboardingFinished", 1) == 1;
}

void GameDataManager::QuestsMenuOnboardingFinished(bool value) {
  PlayerPrefsX::SetBool("QuestsMenuOnboardingFinished", value);
}

bool GameDataManager::ChestsMenuOnboardingFinished() const {
  return PlayerPrefsBridge::GetInt("ChestsMenuOnboardingFinished", 0) == 1;
}

void GameDataManager::ChestsMenuOnboardingFinished(bool value) {
  PlayerPrefsX::SetBool("ChestsMenuOnboardingFinished", value);
}

void GameDataManager::LoadTutorial() {
  const bool stored = PlayerPrefsBridge::HasKey("showTutorial");
  // Without the key ShowTutorial keeps its in-memory value, which is true at program start.
  if (stored) ShowTutorial = PlayerPrefsBridge::GetInt("showTutorial") == 1;
  // Only a store that says the tutorial is pending, or one without progress, is
  // a first run: a record that lost the flag to damage keeps the player's progress.
  const bool lostFlag = ShowTutorial && !stored && PlayerPrefsBridge::HoldsProgress();
  if (lostFlag) {
    engine::LogWarning("LoadTutorial: the store holds progress but no \"showTutorial\"; the tutorial counts as done");
    // Storing false puts the key back, so the next start no longer depends on the progress test.
    // It also clears ShowTutorial, so neither of the checks below applies.
    SetTutorial(false);
  }
  engine::LogInfo(fmt::format("LoadTutorial: {}", ShowTutorial ? "True" : "False"));
  if (ShowTutorial && TutorialStageFinished()) {
    engine::LogInfo("LoadTutorial: the tutorial stage was finished; the garage's part continues");
    return;
  }
  if (ShowTutorial) {
    PlayerPrefsBridge::DeleteAll();
    engine::LogError("Reset save data!");
  }
}

// ---- Unlocks ----

void GameDataManager::UnlockCar(int carID) {
  if (carID < 0 || carID >= static_cast<int>(unlockedCars.size())) {
    engine::LogError(fmt::format("[GameDataManager] UnlockCar: no car {}", carID));
    return;
  }
  unlockedCars[carID] = true;
  SaveUnlockedCars();
}

bool GameDataManager::IsCarUnlocked(int carID) const {
  return carID >= 0 && carID < static_cast<int>(unlockedCars.size()) && unlockedCars[carID];
}

void GameDataManager::ResetUnlockedCars() {
  std::fill(unlockedCars.begin(), unlockedCars.end(), false);
  // Car 0 is granted again at once, so the player is not left without a car.
  if (!unlockedCars.empty()) unlockedCars[0] = true;
  SaveUnlockedCars();
}

void GameDataManager::SaveUnlockedCars() { PlayerPrefsX::SetBoolArray("unlockedCars", unlockedCars); }

// Level 1 counts without a key. There are as many levels as cars, so a finished game with 16 cars
// gives 16. Unlocked levels need not be consecutive to be counted.
int GameDataManager::UnlockedLevelsCount() const {
  int count = 1;
  for (int level = 2; level <= gameData.carCount; ++level) {
    if (GameFinished() || PlayerPrefsX::GetBool(fmt::format("level{}unlocked", level))) ++count;
  }
  return count;
}

bool GameDataManager::IsSectionUnlocked(int levelId, int sectionId) const {
  return GameFinished() || PlayerPrefsX::GetBool(fmt::format("level_{}_{}unlocked", levelId, sectionId));
}

// ---- Upgrades ----

int GameDataManager::GetCarUpgradeLevel(int carID, CarUpgrade carUpgrade) const {
  int u = Upgrade(carUpgrade);
  if (u < 0 || u >= kUpgradeCount || !ValidCar(carID)) return 0;
  return upgradeLevels[carID][u];
}

int GameDataManager::GetMaxUpdateLevel(CarUpgrade upgrade) const {
  int u = Upgrade(upgrade);
  return u >= 0 && u < kUpgradeCount ? maxUpdateLevels[u] : 0;
}

// Levels are kept at or below their maximum, so "different" means "below". None gives 0 on both
// sides and therefore false.
bool GameDataManager::CanUpgradeCar(int carID, CarUpgrade upgrade) const {
  return GetCarUpgradeLevel(carID, upgrade) != GetMaxUpdateLevel(upgrade);
}

void GameDataManager::IncreaseCarUpdateLevel(int carID, CarUpgrade upgrade, int count) {
  int u = Upgrade(upgrade);
  if (u < 0 || u >= kUpgradeCount || !ValidCar(carID)) return;
  int& level = upgradeLevels[carID][u];
  // Steps past either end stop there: Turbo at 7 raised by 3 ends at 8, and a negative count
  // lowers the level no further than 0.
  level = std::clamp(level + count, 0, maxUpdateLevels[u]);
  SaveUpgrade(carID);
}

int GameDataManager::GetTotalUpgrades(int carID) const {
  if (!ValidCar(carID)) return 0;
  // With the default maxima a fully upgraded car totals 40.
  return std::accumulate(upgradeLevels[carID].begin(), upgradeLevels[carID].end(), 0);
}

bool GameDataManager::IsFullyUpgraded(int carID) const {
  if (!ValidCar(carID)) return false;
  for (int u = 0; u < kUpgradeCount; ++u) {
    if (upgradeLevels[carID][u] < maxUpdateLevels[u]) return false;
  }
  engine::LogInfo("Car fully loaded");
  return true;
}

// Replaces all eight levels. Missing entries become 0 and surplus ones are ignored: {9, 2} is
// stored as {8, 2, 0, 0, 0, 0, 0, 0}.
void GameDataManager::SetUpgradeLevels(int carID, const std::vector<int>& levels) {
  if (!ValidCar(carID)) return;
  std::vector<int> clean(kUpgradeCount, 0);
  for (int u = 0; u < kUpgradeCount && u < static_cast<int>(levels.size()); ++u)
    clean[u] = std::clamp(levels[u], 0, maxUpdateLevels[u]);
  upgradeLevels[carID] = std::move(clean);
  SaveUpgrade(carID);
}

void GameDataManager::SaveUpgrade(int carID) {
  if (!ValidCar(carID)) return;
  // The mere presence of this key matters too: after a finished game, LoadGameData takes a car
  // from id 4 up without one as newly added.
  PlayerPrefsX::SetIntArray(fmt::format("car{}", carID), upgradeLevels[carID]);
}

void GameDataManager::ResetUpgradeLevels() {
  for (int car = 0; car < static_cast<int>(upgradeLevels.size()); ++car) {
    upgradeLevels[car].assign(kUpgradeCount, 0);
    // Zeros are saved as well, so every car in the table has its key afterwards.
    SaveUpgrade(car);
  }
}

// ---- Best results ----

float GameDataManager::BestResult(int levelID, int sectionID, int slot) const {
  // The section has to be checked separately from the index: section 4 of level 1 would give index
  // 9, which is a valid entry but belongs to level 2, section 1.
  if (sectionID < 1 || sectionID > 3) return 0;
  // Level 2, section 3, slot 1 gives 9 + 6 + 1 = 16.
  int i = BestResultIndex(levelID, sectionID) + slot;
  return i >= 0 && i < static_cast<int>(bestResults.size()) ? bestResults[i] : 0.f;
}

// Stores the value as given, without comparing it with the old one, so whether it is a new best is
// for the caller to decide. The whole array is saved each time.
void GameDataManager::SetBestResult(float value, int levelID, int sectionID, int slot) {
  int i = BestResultIndex(levelID, sectionID) + slot;
  if (sectionID < 1 || sectionID > 3 || i < 0 || i >= static_cast<int>(bestResults.size())) {
    engine::LogError(fmt::format("[GameDataManager] No best results for stage {}-{}", levelID, sectionID));
    return;
  }
  bestResults[i] = value;
  SaveBestResult();
}

float GameDataManager::GetBestDistance(int levelID, int sectionID) const { return BestResult(levelID, sectionID, 0); }
float GameDataManager::GetBestChestsHit(int levelID, int sectionID) const { return BestResult(levelID, sectionID, 1); }
float GameDataManager::GetMostZombiesHit(int levelID, int sectionID) const { return BestResult(levelID, sectionID, 2); }
void GameDataManager::SetBestDistance(float distance, int levelID, int sectionID) {
  SetBestResult(distance, levelID, sectionID, 0);
}
void GameDataManager::SetBestChestsHit(int chests, int levelID, int sectionID) {
  SetBestResult(static_cast<float>(chests), levelID, sectionID, 1);
}
void GameDataManager::SetMostZombiesHit(int zombiesHit, int levelID, int sectionID) {
  SetBestResult(static_cast<float>(zombiesHit), levelID, sectionID, 2);
}

void GameDataManager::SaveBestResult() { PlayerPrefsX::SetFloatArray("bestResults", bestResults); }

void GameDataManager::ResetBestResult() {
  bestResults.assign(bestResults.size(), 0.f);
  SaveBestResult();
}

// ---- Fuel ----

int GameDataManager::CurrentFuel() const { return PlayerPrefsBridge::GetInt("CurrentFuel", 100); }
// A raw store write: the clamping and the OnFuelChanged event belong to SetCurrentFuel.
void GameDataManager::CurrentFuel(int value) { PlayerPrefsBridge::SetInt("CurrentFuel", value); }
int GameDataManager::TankLevel() const { return PlayerPrefsBridge::GetInt("TankLevel", 0); }
void GameDataManager::TankLevel(int value) { PlayerPrefsBridge::SetInt("TankLevel", value); }

int GameDataManager::GetTankCapacity() const {
  // A stored level past the table reads as the nearest tank there is.
  int level = std::clamp(TankLevel(), 0, static_cast<int>(TankValues.size()) - 1);
  return TankValues[level];
}

void GameDataManager::SetCurrentFuel(int fuelAmount, bool allowOverLimit) {
  int capacity = GetTankCapacity();
  // The limit depends on the fuel held before the change. With capacity 100, going from 150 to 140
  // gives 140, because a tank already over capacity is not cut down to it; going from 90 to 140
  // gives 100 unless allowOverLimit is set.
  int limit = (CurrentFuel() > capacity || allowOverLimit) ? kFuelOverLimit : capacity;
  CurrentFuel(std::clamp(fuelAmount, 0, limit));
  OnFuelChanged.Invoke();
}

void GameDataManager::AddFuel(int fuelAmount, bool allowOverLimit) {
  // The sum is formed in 64 bits so that a large amount cannot overflow int. A negative amount
  // spends fuel: 30 with -50 gives -20, which SetCurrentFuel raises to 0.
  long long sum = static_cast<long long>(CurrentFuel()) + fuelAmount;
  SetCurrentFuel(static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)), allowOverLimit);
}

int GameDataManager::GetCurrentLevelFuelCost() const {
  // Level 2, section 1 maps to 3 × 2 + 1 - 4 = 3, the fourth entry. A stage outside the table
  // costs nothing.
  int i = GameData::checkpointIdx(LevelID(), SectionID());
  if (i < 0 || i >= static_cast<int>(gameData.fuelCosts.size())) return 0;
  // A cost above the capacity could never be paid; the load has said which ones were.
  return std::min(gameData.fuelCosts[i], GetTankCapacity());
}

// ---- Other ----

int GameDataManager::GetZombieCoins(GameData::ZombieCoinsIndexes zombieCoins) {
  // Being static, this can be called before an instance has woken or after it is gone; it then
  // pays 0.
  if (!I) return 0;
  int i = static_cast<int>(zombieCoins);
  const auto& coins = I->gameData.ZombieCoins;
  return i >= 0 && i < static_cast<int>(coins.size()) ? coins[i] : 0;
}

// Each step writes its own keys, and the selected car 0 matches the one car left unlocked. Fuel,
// tank level, tutorial flags and the fully-upgraded progress stay as they are.
void GameDataManager::ResetGameData() {
  FinishGame(false);
  SetActualLevelID(1);
  SetActualSectionID(1);
  ResetUpgradeLevels();
  SetCarID(0);
  ResetUnlockedCars();
  ResetBestResult();
}
