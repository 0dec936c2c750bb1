// The end of a run: its coins, the stage's best values, the unlocks of a won
// run and the attempts counter, on a stage controller with a stored record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/save/testing/started_save.h"
#include "engine/testing/log_capture.h"
#include "progression/chests/chests_manager.h"
#include "services/local_analytics.h"
#include "services/services.h"
#include "services/testing/service_test.h"
#include "stage/run/game_controller.h"
#include "stage/run/level_controller.h"
#include "stage/testing/mini_car.h"

namespace stagetest {
namespace {

using engine::testing::HeadlessWorld;
using engine::testing::LogCapture;

// Drives the end of a run without playing it: the helpers write the run's counters or call the
// finish and loss methods directly, and the tests read back coins, stored bests, unlocks and
// logged events. Much of this state is static and outlives a test, so SetUp resets what the tests
// read and TearDown puts the tutorial flag and the doubler back for other fixtures.
class RunEnd : public ::testing::Test {
 protected:
  // The save manager is started before the record loads. The round reward numbers go in after
  // LoadGameData so that the load cannot replace them.
  void SetUp() override {
    services::Services::Reset();
    save_testing::StartSaveManager(w);
    BalanceManager::coins = 0;
    BalanceManager::coinDoubler = 1;
    record = &w.CreateGameObject("record").AddComponent<GameDataManager>();
    record->LoadGameData();
    // Round numbers: a coin per metre, no car bonus, 10 coins a chest on level 1.
    record->gameData.distanceMultiplier = 1;
    record->gameData.carCoinMultipliers.assign(16, 1.f);
    record->gameData.chestCoins.assign(16, 10.f);
    record->gameData.chestsCounts.assign(16, {2, 2, 2});
    GameDataManager::ShowTutorial = false;
    w.CreateGameObject("chests").AddComponent<ChestsManager>();
    // The road begins behind the start because one test puts the car at x -20, and it runs on past
    // the finish at 500.
    FlatRoad(w, -50, 700);
    run = BuildMiniCar(w);
    finish = &w.CreateGameObject("finish");
    finish->transform().position({500, 0});
    run.level->finishPosition = finish;
    LevelController::mostZombiesHit = 0;
    LevelController::bestDistance = 0;
    LevelController::bestChestsHit = 0;
    LevelController::carIndex = 0;
  }
  void TearDown() override {
    GameDataManager::ShowTutorial = true;
    BalanceManager::coinDoubler = 1;
  }

  /// The coins of a run of `metres` with `kills` kill coins and `chests` chests.
  ResultScreenData Result(float metres, int kills, int chests) {
    // These counters are static inputs of GetResultData, so a payout can be tested without
    // driving. The call also leaves its sum in LevelController::totalCoins.
    LevelController::distance = metres;
    LevelController::zombieCoins = kills;
    LevelController::chestsHit = chests;
    return run.level->GetResultData();
  }
  /// Plays (L, S) to its finish line.
  void Finish(int level, int section) {
    // The level and section are chosen first because both finish calls work on the record's
    // current choice. gameLost is cleared so that an earlier loss does not carry over into this
    // run.
    record->LevelID(level);
    record->SectionID(section);
    LevelController::gameLost = false;
    run.level->SectionFinished_SaveAllData();
    run.level->SectionFinished();
  }
  // Returns the params of the matching events in log order, so index 0 is the oldest one.
  static std::vector<nlohmann::ordered_json> Events(const std::string& name) {
    std::vector<nlohmann::ordered_json> out;
    for (auto& line : services::AnalyticsLog::ReadAll()) {
      if (line["event"] == name) out.push_back(line["params"]);
    }
    return out;
  }

  // Declared before the members that point into its objects, so it is destroyed after them.
  HeadlessWorld w;
  GameDataManager* record = nullptr;
  MiniCar run;
  engine::GameObject* finish = nullptr;
};

// The rows fit a factor of 0.35 on metres and 0.3 on kill coins. A sum below 50 is raised to 50; a
// sum of 100 or more is cut towards 99, but by 200 at most, which is why 350 still pays 150. In
// the last row 30 + 150 = 180 needs a cut of 81: 30 comes off the distance coins, leaving 0, and
// the other 51 off the kill coins, leaving 99.
TEST_F(RunEnd, ATutorialRunPaysFromFiftyToNinetyNineAndNoPartGoesBelowZero) {
  GameDataManager::ShowTutorial = true;
  struct Case {
    float metres;
    int kills;
    int distanceCoins, zombieCoins, total;
  } cases[] = {
      {715, 0, 99, 0, 99},     // 250 after the factor: cut by 151
      {1000, 0, 150, 0, 150},  // 350: the cut stops at 200
      {115, 0, 50, 0, 50},     // 40: raised by 10
      {286, 0, 99, 0, 99},     // exactly 100
      {86, 500, 0, 99, 99},    // 30 + 150: distance coins to 0, then kill coins
  };
  for (const Case& c : cases) {
    ResultScreenData r = Result(c.metres, c.kills, 0);
    EXPECT_EQ(r.distanceCoins, c.distanceCoins) << c.metres;
    EXPECT_EQ(r.zombieCoins, c.zombieCoins) << c.metres;
    EXPECT_EQ(r.totalCoins, c.total) << c.metres;
    // The static total has to agree with the returned one.
    EXPECT_EQ(LevelController::totalCoins, c.total);
  }
}

// One chest pays 10. With the all-collected flag set, a run that hits no chest gets 100 instead.
// The doubler applies to each part, so the total is 2 × 250 = 500.
TEST_F(RunEnd, ChestsAllCollectedBeforePayAHundredAndTheDoublerDoublesEveryPart) {
  ResultScreenData plain = Result(120, 30, 1);
  EXPECT_EQ(plain.distanceCoins, 120);
  EXPECT_EQ(plain.zombieCoins, 30);
  EXPECT_EQ(plain.chestCoins, 10);
  run.level->hasCollectedAllChestsLevel = true;
  EXPECT_EQ(Result(120, 30, 0).chestCoins, 100);
  BalanceManager::coinDoubler = 2;
  ResultScreenData doubled = Result(120, 30, 0);
  EXPECT_EQ(doubled.chestCoins, 200);
  EXPECT_EQ(doubled.totalCoins, 2 * (120 + 30 + 100));
}

TEST_F(RunEnd, AnOldLevelPaysItsRemoteShareOfDistanceAndKillCoinsAndABadShareIsHalf) {
  PlayerPrefsX::SetBool("level2unlocked", true);
  PlayerPrefsX::SetBool("level3unlocked", true);
  record->LevelID(2);
  struct Case {
    const char* remote;
    int distanceCoins;
    bool logged;
  } cases[] = {
      {"{}", 50, false},
      {R"({"oldLevelRewardsCoefficient": 0.25})", 25, false},
      {R"({"oldLevelRewardsCoefficient": "0.25"})", 50, true},
      {R"({"oldLevelRewardsCoefficient": 1.5})", 50, true},
      {R"({"oldLevelRewardsCoefficient": -0.2})", 50, true},
  };
  for (const Case& c : cases) {
    // The file has to be in place before the services are reset and fetch again; without the
    // reset, a case could still see the share of the one before it.
    services::testing::WriteDataFile(w, "remote_config.json", c.remote);
    services::Services::Reset();
    auto& remote = services::Services::remoteConfig();
    ASSERT_TRUE(services::testing::RunUntilDone(w, remote.InitializeOnlineServices()));
    auto fetch = remote.FetchConfigs({}, {});
    ASSERT_TRUE(services::testing::RunUntilDone(w, fetch, 300)) << c.remote;
    // Capturing starts after the fetch, so only messages written while the result is computed are
    // counted.
    LogCapture log;
    ResultScreenData r = Result(100, 40, 1);
    EXPECT_EQ(r.distanceCoins, c.distanceCoins) << c.remote;
    EXPECT_EQ(r.chestCoins, 10) << "chest coins keep their value";
    EXPECT_EQ(log.Contains("oldLevelRewardsCoefficient"), c.logged) << c.remote;
  }
  record->LevelID(3);  // the newest level pays in full
  EXPECT_EQ(Result(100, 40, 1).distanceCoins, 100);
}

// The rows share one record and depend on their order. The first finish of 1-1 unlocks 1-2 and
// selects it; the replay of 1-1 then finds it unlocked, so there is no level-up and 1-1 stays
// selected. Finishing 4-3 moves on to 5-1 with car 4, and 16-3 has nothing after it, so the choice
// stays and the game counts as finished.
TEST_F(RunEnd, AWonRunUnlocksTheNextSectionOrLevelAndAReplayKeepsTheStage) {
  struct Case {
    const char* what;
    int level, section;
    int chosenLevel, chosenSection, car;
    bool levelUp, finished;
    const char* key;
  } cases[] = {
      {"a first finish", 1, 1, 1, 2, 0, true, false, "level_1_2unlocked"},
      {"a replay", 1, 1, 1, 1, 0, false, false, nullptr},
      {"a third section", 4, 3, 5, 1, 4, true, false, "level5unlocked"},
      {"the last level", 16, 3, 16, 3, 4, true, true, nullptr},
  };
  for (const Case& c : cases) {
    // The flag is static: without this reset the replay would still show the level-up of the first
    // row.
    GameController::isLevelUp = false;
    Finish(c.level, c.section);
    EXPECT_EQ(record->LevelID(), c.chosenLevel) << c.what;
    EXPECT_EQ(record->SectionID(), c.chosenSection) << c.what;
    EXPECT_EQ(record->CarID(), c.car) << c.what;
    EXPECT_EQ(GameController::isLevelUp, c.levelUp) << c.what;
    EXPECT_EQ(record->GameFinished(), c.finished) << c.what;
    EXPECT_TRUE(GameController::justShowMap) << c.what;
    if (c.key) {
      EXPECT_TRUE(PlayerPrefsX::GetBool(c.key)) << c.what << ": " << c.key;
    }
  }
  EXPECT_TRUE(record->IsCarUnlocked(4));
  EXPECT_EQ(PlayerPrefsBridge::GetString("LastFinishedLevel", ""), "16-3");
  // Finish does not drive the car, yet the stored best of 1-1 reaches the finish line, which SetUp
  // places at x 500.
  EXPECT_GE(record->GetBestDistance(1, 1), 500);
}

TEST_F(RunEnd, LostLostFinishedSendsThreeAttemptsAndLeavesNone) {
  // Clearing gameLost lets each call count as the loss of a separate run.
  for (int i = 0; i < 2; ++i) {
    LevelController::gameLost = false;
    run.level->GameLost();
  }
  EXPECT_EQ(run.level->GetNumberOfLevelAttempts(), 2);
  Finish(1, 1);
  auto sections = Events("sectionFinishedEvent_lvl1_sec1");
  ASSERT_EQ(sections.size(), 1u);
  // The winning run counts as an attempt too: two losses plus the finish make 3. The counter goes
  // back to 0 only after that number has been sent.
  EXPECT_EQ(sections[0]["number_of_attempts"], 3);
  EXPECT_EQ(run.level->GetNumberOfLevelAttempts(), 0);
  // Every finished section sends its milestone, with the lifetime totals stored so far (none: 0).
  auto milestones = Events("result_milestone_event");
  ASSERT_EQ(milestones.size(), 1u);
  EXPECT_EQ(milestones[0]["ach_total_small_zombies"], 0);
  // The first result after installing has no earlier distance to compare with.
  auto results = Events("result_event");
  // Each loss sends a result as well as the finish, hence 2 + 1.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0]["result_event_distanceDiff"], 0.0);
}

TEST_F(RunEnd, RollingBackBehindTheStartEarnsNothingAndTheTutorialStoresNoResult) {
  // The car stands 20 units behind the start; the distance is held at 0 instead of becoming
  // negative.
  run.car->transform().position({-20, 1});
  run.level->GameLost();
  EXPECT_EQ(LevelController::distance, 0);
  // SetUp turned the tutorial off, so the minimum payout of 50 does not apply and zero metres stay
  // at zero coins.
  EXPECT_EQ(Result(LevelController::distance, 0, 0).distanceCoins, 0);

  GameDataManager::ShowTutorial = true;
  LevelController::gameLost = false;
  // The loss above was outside the tutorial and has its own event, so the check compares counts
  // rather than expecting an empty log.
  size_t before = Events("result_event").size();
  run.car->transform().position({300, 1});
  run.level->GameLost();
  EXPECT_EQ(Events("result_event").size(), before);
  // The first loss stored a distance of 0, and the 300 of the tutorial run must not replace it.
  EXPECT_EQ(record->GetBestDistance(1, 1), 0);
  EXPECT_EQ(run.level->GetNumberOfLevelAttempts(), 2);  // attempts count in the tutorial too
}

}  // namespace
}  // namespace stagetest
