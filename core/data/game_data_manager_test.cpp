/*
 * Exercises the player's progress record against an in-memory game world and a key-value
 * preference store. A typical test seeds store keys, creates the manager component, calls
 * LoadGameData, then compares both what the accessors return and what was written back. The seeds
 * have to be in place before that load, because the load is where stored values are read, repaired
 * and announced through the static events. The remote tests add one step in front: a config file
 * is fetched through the service, and the load then takes over or rejects its values.
 */
#include "core/data/game_data_manager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/local_remote_config.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace {

using Upg = GameDataManager::CarUpgrade;

// A progress record on a fresh store, with the shipped balance asset. Tests
// that care about the tutorial wipe clear "showTutorial" first.
class RecordFixture : public ::testing::Test {
 protected:
  // The scripted failures, the service instances and the stored flag are reached through static
  // calls, so they are not tied to one fixture object as world and log are. They are put into a
  // known state here before each test body.
  void SetUp() override {
    // An earlier test's scripted failures would reach this one's remote values.
    services::ServiceScript::Clear();
    services::Services::Reset();
    PlayerPrefsX::SetBool("showTutorial", false);  // a player past the tutorial
  }
  // Only creates the component and leaves LoadGameData to the test, so a test can still seed the
  // store, subscribe to events or replace gameData first. The component belongs to the world's
  // game object; the caller holds just a reference.
  GameDataManager& MakeRecord() {
    auto& gdm = world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
    return gdm;
  }
  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
};

TEST_F(RecordFixture, AFreshStoreLoadsAsANewPlayer) {
  auto& gdm = MakeRecord();
  gdm.LoadGameData();
  EXPECT_EQ(gdm.CarID(), 0);
  EXPECT_TRUE(gdm.IsCarUnlocked(0));
  EXPECT_FALSE(gdm.IsCarUnlocked(1));
  EXPECT_EQ(gdm.LevelID(), 1);
  EXPECT_EQ(gdm.SectionID(), 1);
  EXPECT_EQ(gdm.CurrentFuel(), 100);
  EXPECT_EQ(gdm.GetTankCapacity(), 100);
  EXPECT_EQ(gdm.UnlockedLevelsCount(), 1);
  EXPECT_TRUE(gdm.IsSectionUnlocked(1, 1));
  EXPECT_FALSE(gdm.IsSectionUnlocked(1, 2));
  // Nine floats per stage: three sections with three results each, so 16 stages give 144.
  EXPECT_EQ(gdm.bestResults.size(), 16u * 9);
  for (float b : gdm.bestResults) EXPECT_EQ(b, 0);
  EXPECT_EQ(gdm.unlockedCars.size(), 16u);
  EXPECT_EQ(gdm.LastFinishedLevel(), "1-1");
  EXPECT_TRUE(gdm.QuestsMenuOnboardingFinished());
  EXPECT_FALSE(gdm.ChestsMenuOnboardingFinished());
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("car0"));  // untouched upgrades are not written
  EXPECT_EQ(gdm.GetCurrentLevelFuelCost(), gdm.gameData.fuelCosts[0]);
  // The stage count is the run of unlocked cars from car 0 on, less one. A new player owns only
  // car 0, so it is 0.
  EXPECT_TRUE(
      log.Contains("[ACHIEVEMENTS] Checking finished stages, game not complete, unlocking 0 stage achievements."));
  EXPECT_TRUE(log.Contains("[ACHIEVEMENTS] Setting fully upgraded cars to 0."));
  EXPECT_EQ(GameDataManager::I.get(), &gdm);
}

TEST_F(RecordFixture, TheFirstInstanceStaysTheRecord) {
  auto& first = MakeRecord();
  auto& second = world.CreateGameObject("another").AddComponent<GameDataManager>();
  EXPECT_EQ(GameDataManager::I.get(), &first);
  EXPECT_NE(GameDataManager::I.get(), &second);
  world.LoadScene("next", [](engine::Scene&) {});
  EXPECT_EQ(GameDataManager::I.get(), &first);  // survives the scene change
}

TEST_F(RecordFixture, FuelStaysWithinTheTank) {
  auto& gdm = MakeRecord();
  struct Step {
    int amount;
    bool overLimit;
    int stored;
  };
  // The steps run on one record, so each starts from the fuel the step before left. 140 passes
  // without the over-limit flag only because 150 is already stored; once -5 has emptied the tank
  // to 0, 120 is cut to the capacity of 100.
  const Step steps[] = {
      {150, false, 100},  // a full 100 tank
      {150, true, 150},   // allowed over the limit
      {140, false, 140},  // already above capacity: stays allowed
      {-5, false, 0},    {120, false, 100},
  };
  for (const Step& s : steps) {
    gdm.SetCurrentFuel(s.amount, s.overLimit);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefsBridge::GetInt("CurrentFuel", -1), s.stored) << s.amount;
  }
  // The last step left 100, so taking away 30 gives 70.
  gdm.AddFuel(-30);
  EXPECT_EQ(gdm.CurrentFuel(), 70);
  // 70 plus INT32_MAX does not fit in an int, so the sum has to be limited before it can wrap to a
  // negative amount. Even with the flag set, the tank ends at kFuelOverLimit.
  gdm.AddFuel(INT32_MAX, true);  // no overflow
  EXPECT_EQ(gdm.CurrentFuel(), GameDataManager::kFuelOverLimit);
  // The capacity follows the stored tank level without a new load, and a level past the table
  // gives 200.
  PlayerPrefsBridge::SetInt("TankLevel", 7);  // past the tank table
  EXPECT_EQ(gdm.GetTankCapacity(), 200);
}

TEST_F(RecordFixture, EveryTankChangeIsAnnouncedAfterItIsStored) {
  auto& gdm = MakeRecord();
  std::vector<int> seen;
  // The callback reads the store rather than the record, so an announcement sent before the write
  // would show up here as the old amount.
  GameDataManager::OnFuelChanged.Subscribe(gdm, [&] { seen.push_back(PlayerPrefsBridge::GetInt("CurrentFuel")); });
  gdm.SetCurrentFuel(40);
  // 40 less 50 stops at 0, which makes the next call a change from 0 to 0.
  gdm.AddFuel(-50);
  gdm.SetCurrentFuel(0);  // unchanged, still announced: the displays refresh either way
  EXPECT_EQ(seen, (std::vector<int>{40, 0, 0}));
}

// Cars 0 and 2 both carry a dropped mark, but the load announces just the selected one, car 2. The
// second load selects car 3, which has no mark, so the list stays at one entry.
TEST_F(RecordFixture, AStartOfTheSelectedCarAnnouncesThatItHasDroppedBefore) {
  PlayerPrefsBridge::SetInt("actualCarIndex", 2);
  PlayerPrefsBridge::SetInt("DroppedCar2", 1);
  PlayerPrefsBridge::SetInt("DroppedCar0", 1);
  auto& gdm = MakeRecord();
  std::vector<int> dropped;
  GameDataManager::OnCarAlreadyDropped.Subscribe(gdm, [&](int car) { dropped.push_back(car); });
  gdm.LoadGameData();
  EXPECT_EQ(dropped, (std::vector<int>{2}));
  PlayerPrefsBridge::SetInt("actualCarIndex", 3);
  gdm.LoadGameData();
  EXPECT_EQ(dropped.size(), 1u) << "car 3 never dropped";
}

TEST_F(RecordFixture, UpgradesClampAtTheirMaximum) {
  auto& gdm = MakeRecord();
  // 1 and then 5 more would be 6; the level stops at the tire maximum of 3, and that is also what
  // reaches the store, in slot 1 of the car's eight.
  gdm.IncreaseCarUpdateLevel(2, Upg::Tire, 1);
  gdm.IncreaseCarUpdateLevel(2, Upg::Tire, 5);
  EXPECT_EQ(gdm.GetCarUpgradeLevel(2, Upg::Tire), 3);
  EXPECT_FALSE(gdm.CanUpgradeCar(2, Upg::Tire));
  EXPECT_TRUE(gdm.CanUpgradeCar(2, Upg::Turbo));
  EXPECT_EQ(PlayerPrefsX::GetIntArray("car2"), (std::vector<int>{0, 3, 0, 0, 0, 0, 0, 0}));
  // The None kind has no slot in the array: raising it changes nothing and it reads as level 0, so
  // the car's total stays at the 3 tire levels.
  gdm.IncreaseCarUpdateLevel(2, Upg::None, 3);
  gdm.IncreaseCarUpdateLevel(99, Upg::Turbo, 1);  // no such car: nothing
  EXPECT_EQ(gdm.GetCarUpgradeLevel(2, Upg::None), 0);
  EXPECT_EQ(gdm.GetTotalUpgrades(2), 3);
  EXPECT_FALSE(gdm.IsFullyUpgraded(2));
  // These are the maxima of the eight kinds in slot order. A car counts as fully upgraded when
  // every slot has reached its own maximum.
  gdm.SetUpgradeLevels(2, {8, 3, 3, 3, 8, 3, 6, 6});
  EXPECT_TRUE(gdm.IsFullyUpgraded(2));
  EXPECT_TRUE(log.Contains("Car fully loaded"));
  gdm.ResetUpgradeLevels();
  // The reset writes a key for cars 0 to 19, beyond the 16 the asset has. A stored key is what
  // marks a car as known at the next load.
  for (int car = 0; car < 20; ++car) EXPECT_TRUE(PlayerPrefsBridge::HasKey("car" + std::to_string(car))) << car;
}

// Each car is damaged in its own way, and the load gives each an array of eight levels within
// range. A level of 9 is lowered to 8, a short array is padded with zeros, -4 becomes 0 and a
// ninth entry is dropped. Text that cannot be decoded counts as no upgrades.
TEST_F(RecordFixture, StoredUpgradesAreRepairedAtLoad) {
  PlayerPrefsX::SetIntArray("car3", std::vector<int>{9, 1, 0, 0, 0, 0, 0, 0});
  PlayerPrefsX::SetIntArray("car4", std::vector<int>{2, 1});                        // too short
  PlayerPrefsX::SetIntArray("car5", std::vector<int>{-4, 1, 1, 1, 1, 1, 1, 1, 7});  // negative, too long
  PlayerPrefsBridge::SetString("car6", "not base64 at all");
  auto& gdm = MakeRecord();
  gdm.LoadGameData();
  EXPECT_EQ(gdm.GetCarUpgradeLevel(3, Upg::Turbo), 8);
  EXPECT_EQ(PlayerPrefsX::GetIntArray("car3")[0], 8);  // saved back lowered
  EXPECT_EQ(PlayerPrefsX::GetIntArray("car4"), (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(PlayerPrefsX::GetIntArray("car5"), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(gdm.GetTotalUpgrades(6), 0);
}

// Covers a car added to the game after the player had finished it. Cars 0 to 15 have upgrade keys
// and car 16 has none, which is how the load recognises it as new. It then selects and unlocks
// that car, moves to its stage, 16 + 1 = 17, at section 1, and takes back the finished flag, in
// memory and in the store.
TEST_F(RecordFixture, ANewCarAfterTheFinishedGameBecomesTheGoal) {
  auto& gdm = MakeRecord();
  // The 17-car table has to be in place before the load, which takes the number of cars from it.
  gdm.gameData = GameData::Defaults(17);
  gdm.gameData.defaultFuelCostsJSON = "";
  PlayerPrefsX::SetBool("isGameFinished", true);
  // The levels themselves do not matter here; what counts is that each old car has a key.
  for (int car = 0; car < 16; ++car) PlayerPrefsX::SetIntArray("car" + std::to_string(car), std::vector<int>(8, 1));
  PlayerPrefsBridge::SetInt("actualCarIndex", 15);
  PlayerPrefsBridge::SetInt("actualStageId", 16);
  PlayerPrefsBridge::SetInt("actualSectionId", 3);
  gdm.LoadGameData();
  EXPECT_EQ(gdm.CarID(), 16);
  EXPECT_EQ(gdm.LevelID(), 17);
  EXPECT_EQ(gdm.SectionID(), 1);
  EXPECT_TRUE(gdm.IsCarUnlocked(16));
  EXPECT_FALSE(gdm.GameFinished());
  EXPECT_TRUE(gdm.hasNewCarFromUpdate);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("actualStageId"), 17);
  EXPECT_FALSE(PlayerPrefsX::GetBool("isGameFinished"));
}

TEST_F(RecordFixture, TheChosenStageMarksEveryLevelAndSectionUpToIt) {
  PlayerPrefsBridge::SetInt("actualStageId", 3);
  PlayerPrefsBridge::SetInt("actualSectionId", 2);
  auto& gdm = MakeRecord();
  gdm.LoadGameData();
  for (int level = 1; level <= 3; ++level) {
    EXPECT_TRUE(PlayerPrefsX::GetBool("level" + std::to_string(level) + "unlocked")) << level;
    // The chosen section applies to every level up to the chosen one. With 3-2 selected, sections
    // 1 and 2 are open on levels 1 to 3, while section 3 stays shut even on levels 1 and 2.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(gdm.IsSectionUnlocked(level, s), s <= 2) << level << "-" << s;
  }
  EXPECT_FALSE(PlayerPrefsX::GetBool("level4unlocked"));
  EXPECT_EQ(gdm.UnlockedLevelsCount(), 3);
}

TEST_F(RecordFixture, StoredIdsOutOfRangeAreRepairedBeforeUse) {
  struct Case {
    int car, level, section;
    int wantCar, wantLevel, wantSection;
  };
  // Car ids run from 0 to 15, so 16 is the first bad one, and any bad id falls back to car 0. A
  // level is moved to the nearest end, 0 to 1 and 40 to 16. A bad section goes to 1 whichever side
  // it misses, so 7 does not become 3. Valid neighbours are kept, as section 2 beside level 40.
  const Case cases[] = {
      {99, 1, 1, 0, 1, 1},  {16, 1, 1, 0, 1, 1}, {-1, 1, 1, 0, 1, 1}, {3, 0, 1, 3, 1, 1},
      {3, 40, 2, 3, 16, 2}, {3, 2, 0, 3, 2, 1},  {3, 2, 7, 3, 2, 1},
  };
  for (const Case& c : cases) {
    // Clearing the store also removes the flag SetUp wrote, so it is stored again before the next
    // record loads.
    PlayerPrefsBridge::DeleteAll();
    PlayerPrefsX::SetBool("showTutorial", false);
    PlayerPrefsBridge::SetInt("actualCarIndex", c.car);
    PlayerPrefsBridge::SetInt("actualStageId", c.level);
    PlayerPrefsBridge::SetInt("actualSectionId", c.section);
    auto& gdm = MakeRecord();
    gdm.LoadGameData();
    EXPECT_EQ(gdm.CarID(), c.wantCar) << c.car;
    EXPECT_EQ(gdm.LevelID(), c.wantLevel) << c.level;
    EXPECT_EQ(gdm.SectionID(), c.wantSection) << c.section;
    // The repaired id is written back, so the next start does not meet the bad one again.
    EXPECT_EQ(PlayerPrefsBridge::GetInt("actualCarIndex"), c.wantCar);
    EXPECT_GE(gdm.GetCurrentLevelFuelCost(), 1);
  }
  EXPECT_TRUE(log.Contains("Car ID was set to 99!"));
}

TEST_F(RecordFixture, CorruptOrShortArraysAreRebuiltAtFullSize) {
  PlayerPrefsBridge::SetString("unlockedCars", "garbage!");
  // Six floats cover only sections 1 and 2 of stage 1. The load keeps them in place, clears the
  // second slot of each section, here 1 and 4, and fills the rest with zeros up to 144.
  PlayerPrefsX::SetFloatArray("bestResults", std::vector<float>{5, 6, 7, 8, 9, 10});
  PlayerPrefsBridge::SetInt("actualCarIndex", 2);
  auto& gdm = MakeRecord();
  gdm.LoadGameData();
  EXPECT_EQ(gdm.unlockedCars.size(), 16u);
  EXPECT_TRUE(gdm.IsCarUnlocked(2));  // the chosen car is unlocked again
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("unlockedCars").size(), 16u);
  auto best = PlayerPrefsX::GetFloatArray("bestResults");
  // Stops the test on a wrong size, since the lines below index into the array.
  ASSERT_EQ(best.size(), 144u);
  EXPECT_EQ(best[0], 5);
  EXPECT_EQ(best[1], 0);  // the old average speed slot is cleared once
  EXPECT_EQ(best[4], 0);
  EXPECT_EQ(best[5], 10);
}

TEST_F(RecordFixture, BestResultsLiveInTheirStagesSlots) {
  auto& gdm = MakeRecord();
  gdm.LoadGameData();
  gdm.SetBestDistance(321.5f, 2, 3);
  gdm.SetBestChestsHit(2, 2, 3);
  gdm.SetMostZombiesHit(17, 2, 3);
  // Nine slots per stage and three per section, both counted from 0: stage 2, section 3 starts at
  // 9 + 6 = 15. Distance is slot 15, chests 16 and zombies 17.
  const int base = 9 * 1 + 3 * 2;
  EXPECT_EQ(gdm.bestResults[base], 321.5f);
  EXPECT_EQ(gdm.bestResults[base + 1], 2);
  EXPECT_EQ(gdm.bestResults[base + 2], 17);
  EXPECT_EQ(gdm.GetBestDistance(2, 3), 321.5f);
  EXPECT_EQ(PlayerPrefsX::GetFloatArray("bestResults")[base + 2], 17);
  gdm.SetBestDistance(1, 99, 1);  // no such stage: nothing written, nothing read past the array
  EXPECT_EQ(gdm.GetBestDistance(99, 1), 0);
  // Section 4 of stage 1 would work out to slot 9, which is the distance of 2-1. That lies inside
  // the array, so its size alone does not rule the section out.
  EXPECT_EQ(gdm.GetBestDistance(1, 4), 0);
  gdm.ResetBestResult();
  EXPECT_EQ(gdm.GetBestDistance(2, 3), 0);
}

TEST_F(RecordFixture, ThePendingTutorialWipesTheStore) {
  // This also removes the flag from SetUp, which marks a player past the tutorial and would
  // prevent the wipe.
  PlayerPrefsBridge::DeleteAll();  // a first run: no progress stored yet
  PlayerPrefsBridge::SetInt("coins", 500);
  GameDataManager::LoadTutorial();  // a fresh install: the flag as the program starts
  EXPECT_TRUE(GameDataManager::ShowTutorial);
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("coins"));
  EXPECT_TRUE(log.Contains("LoadTutorial: True"));
  EXPECT_TRUE(log.Contains("Reset save data!"));

  // Stores the flag as false, so the second LoadTutorial has a stored value to set against the
  // true put in memory below. The coins survive because the stored one decides.
  GameDataManager::SetTutorial(false);
  PlayerPrefsBridge::SetInt("coins", 500);
  GameDataManager::ShowTutorial = true;  // the stored flag wins over the one in memory
  // Drops the messages of the wipe above, so the error count covers the ordinary start alone.
  log.Clear();
  GameDataManager::LoadTutorial();
  EXPECT_FALSE(GameDataManager::ShowTutorial);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 500);
  // Every start reads the flag: an ordinary start is no error.
  EXPECT_TRUE(log.Contains("LoadTutorial: False"));
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u) << log.Joined();
}

TEST_F(RecordFixture, TheLoadRaisesTheStagesFinishedInARowAndTheFullyUpgradedCars) {
  auto& gdm = MakeRecord();
  std::vector<std::pair<int, bool>> stages;
  std::vector<int> upgraded;
  GameDataManager::OnStagesFinished.Subscribe(gdm, [&](int levels, bool all) { stages.emplace_back(levels, all); });
  GameDataManager::OnFullyUpgradedCarsCounted.Subscribe(gdm, [&](int cars) { upgraded.push_back(cars); });
  // Cars 0, 1 and 2 are unlocked in a row, which makes two finished stages. Car 4 lies behind the
  // gap at car 3 and does not count.
  PlayerPrefsX::SetBoolArray("unlockedCars", std::vector<bool>{true, true, true, false, true});
  gdm.LoadGameData();
  EXPECT_TRUE(log.Contains("game not complete, unlocking 2 stage achievements."));
  EXPECT_EQ(stages, (std::vector<std::pair<int, bool>>{{2, false}}));
  EXPECT_EQ(upgraded, std::vector<int>{0});

  log.Clear();
  // FinishGame alone would not last through the load: a car without an upgrade key would be taken
  // as new and clear the flag. Resetting the levels gives every car a key first.
  gdm.FinishGame(true);
  gdm.ResetUpgradeLevels();  // every car known: no new car to choose
  gdm.LoadGameData();
  EXPECT_TRUE(log.Contains("game complete, unlocking all stage achievements."));
  // The stage count stays 2 after the game is finished; it is the second value that tells
  // listeners to take all stages as done.
  EXPECT_EQ(stages.back(), (std::pair<int, bool>{2, true}));

  // The two loads reported 0 each. The first call counts car 3 and reports 1, and the repeat
  // reports 1 again without counting it twice. Car 99 raises no event.
  gdm.SetFullyUpgradedAchievementForCar(3);
  gdm.SetFullyUpgradedAchievementForCar(3);
  gdm.SetFullyUpgradedAchievementForCar(99);  // no such car: nothing counted
  EXPECT_EQ(upgraded, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(RecordFixture, ResetGameDataStartsOver) {
  auto& gdm = MakeRecord();
  gdm.LoadGameData();
  gdm.SetCarID(3);
  gdm.UnlockCar(3);
  gdm.SetActualLevelID(4);
  gdm.IncreaseCarUpdateLevel(3, Upg::Engine, 2);
  gdm.SetBestDistance(100, 4, 1);
  gdm.FinishGame(true);
  // No load follows, so the checks below see what the reset itself did to the record in memory;
  // the last one looks at the store.
  gdm.ResetGameData();
  EXPECT_EQ(gdm.CarID(), 0);
  EXPECT_EQ(gdm.LevelID(), 1);
  EXPECT_FALSE(gdm.GameFinished());
  EXPECT_FALSE(gdm.IsCarUnlocked(3));
  EXPECT_EQ(gdm.GetTotalUpgrades(3), 0);
  EXPECT_EQ(gdm.GetBestDistance(4, 1), 0);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("actualCarIndex", -1), 0);
}

// The remote overrides, applied at load with what the service holds then.
class RemoteFixture : public RecordFixture {
 protected:
  // Has to finish before LoadGameData, which applies what the service holds at that moment and
  // does not wait for a fetch. The file is written first because the service reads its values from
  // there.
  void Remote(const std::string& json) {
    services::testing::WriteDataFile(world, "remote_config.json", json);
    auto& rc = services::Services::remoteConfig();
    services::testing::RunUntilDone(world, rc.InitializeOnlineServices());
    auto f = rc.FetchConfigs({}, {});
    services::testing::RunUntilDone(world, f);
  }
};

TEST_F(RemoteFixture, GoodRemoteValuesReplaceTheAssetsInMemory) {
  // Builds entries such as "l:7,2,3", where a level's first section costs its own number, so a
  // shifted table would show. Levels 1 to 12 go in the first list and 13 to 16 in the second.
  std::string costs = "{\"fuelCosts\":[";
  for (int l = 1; l <= 12; ++l) costs += (l > 1 ? ",\"l:" : "\"l:") + std::to_string(l) + ",2,3\"";
  costs += "],\"fuelCosts2\":[\"a:13,2,3\",\"b:14,2,3\",\"c:15,2,3\",\"d:16,2,3\"]}";
  nlohmann::json values = {
      {"fuelCosts", costs},
      {"gameData0", nlohmann::json::parse(R"({"version": 2, "carCoinMultipliers": [3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3],
        "chestCoins": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1], "ZombieCoins": [9,9,9,9,9], "distanceMultiplier": 0.5,
        "averageSpeedMultiplier": 1})")}};
  Remote(values.dump());
  auto& gdm = MakeRecord();
  gdm.LoadGameData();
  // Level 13, section 1 is index 36, the first cost taken from the second list.
  EXPECT_EQ(gdm.gameData.fuelCosts[GameData::checkpointIdx(13, 1)], 13);
  EXPECT_EQ(gdm.gameData.fuelCosts[GameData::checkpointIdx(1, 2)], 2);
  EXPECT_FLOAT_EQ(gdm.gameData.GetCarCoinMultiplier(5), 3);
  EXPECT_FLOAT_EQ(gdm.gameData.distanceMultiplier, 0.5f);
  EXPECT_EQ(GameDataManager::GetZombieCoins(GameData::ZombieCoinsIndexes::BossZombie), 9);
  EXPECT_FALSE(log.Contains("rejected")) << log.Joined();
}

TEST_F(RemoteFixture, BadRemoteValuesAreRejectedWholeAndTheAssetStays) {
  const GameData asset = GameData::Load();
  // Each text breaks both values in a different way: too few entries, a wrong type or unreadable
  // JSON, and a cost or multiplier that is no number. Neither may be applied in part, so the
  // tables have to equal the asset's afterwards.
  const std::string bad[] = {
      R"({"fuelCosts": "{\"fuelCosts\":[\"l:1,2,3\"]}", "gameData0": {"carCoinMultipliers": [1, 2]}})",
      R"({"fuelCosts": "{\"fuelCosts\": 5}", "gameData0": "not json"})",
      R"({"fuelCosts": {"fuelCosts": ["a:1,2,x"]}, "gameData0": {"carCoinMultipliers": "lots"}})",
  };
  for (const std::string& json : bad) {
    Remote(json);
    log.Clear();
    auto& gdm = MakeRecord();
    gdm.gameData = asset;
    gdm.LoadGameData();
    EXPECT_EQ(gdm.gameData.fuelCosts, asset.fuelCosts) << json;
    EXPECT_EQ(gdm.gameData.carCoinMultipliers, asset.carCoinMultipliers) << json;
    EXPECT_EQ(gdm.gameData.ZombieCoins, asset.ZombieCoins) << json;
    EXPECT_TRUE(log.Contains("Remote gameData0 rejected")) << json;
    EXPECT_TRUE(log.Contains("Failed to load fuel costs: remote fuelCosts rejected")) << json;
  }
}

TEST_F(RemoteFixture, ARemoteCostAboveTheTankIsChargedAsAFullTankAndSaidSo) {
  // Two costs exceed the tank of 100: 500 for 1-1 and 130 for 16-3. The limit is applied when a
  // cost is asked for, so gameData still holds 500, while the load names both sections in the log,
  // not just the selected one.
  std::string costs = "{\"fuelCosts\":[\"a:500,10,12\"";
  for (int l = 2; l <= 12; ++l) costs += ",\"l:10,10,10\"";
  costs += "],\"fuelCosts2\":[\"a:10,10,10\",\"b:10,10,10\",\"c:10,10,10\",\"d:10,10,130\"]}";
  Remote(nlohmann::json{{"fuelCosts", costs}}.dump());
  auto& gdm = MakeRecord();
  gdm.LoadGameData();
  EXPECT_EQ(gdm.gameData.fuelCosts[0], 500) << "the record keeps what was sent";
  EXPECT_EQ(gdm.GetCurrentLevelFuelCost(), 100);
  EXPECT_TRUE(log.Contains("Fuel costs above the tank's capacity of 100 are charged as 100: 1-1: 500, 16-3: 130"))
      << log.Joined();
  gdm.SetActualSectionID(2);
  EXPECT_EQ(gdm.GetCurrentLevelFuelCost(), 10);
}

TEST_F(RemoteFixture, AnUnreachableServiceLeavesTheDefaults) {
  // Scripted before Remote runs, so its fetch fails and the multiplier of 9 never reaches the
  // record. The load then keeps the asset's value and logs nothing of its own.
  services::ServiceScript::Set("remoteConfig.fetch", services::Behaviour::Fail("NetworkError"));
  Remote(R"({"gameData0": {"distanceMultiplier": 9}})");
  auto& gdm = MakeRecord();
  gdm.LoadGameData();
  EXPECT_FLOAT_EQ(gdm.gameData.distanceMultiplier, GameData::Load().distanceMultiplier);
  EXPECT_FALSE(log.Contains("[GameDataManager]")) << log.Joined();
}

}  // namespace
