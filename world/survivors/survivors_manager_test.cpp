/*
 * Checks the stored states, the wait durations and the pause arithmetic of SurvivorsManager, with
 * a headless world for the cases that need a stage. Time is moved by AdvanceTestTime, and the
 * exact comparisons with LocalNow rely on the clock standing still between those calls. Results
 * are read back from the prefs, the captured log and the analytics log, so the cases pin the key
 * names and the stored text as well as the returned values.
 */
#include "world/survivors/survivors_manager.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/save/player_prefs_bridge.h"
#include "core/util/date_text.h"
#include "engine/core/clock.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/local_analytics.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "world/survivors/survivors_level_manager.h"

namespace {

using namespace std::chrono;
using State = SurvivorsManager::SurvivorsState;

struct SurvivorsTest : ::testing::Test {
  // The world member is built before this body runs, so it already stands when the prefs are
  // emptied and the services reset.
  SurvivorsTest() {
    PlayerPrefsBridge::DeleteAll();
    services::Services::Reset();
  }
  ~SurvivorsTest() override { PlayerPrefsBridge::DeleteAll(); }

  // A stage of level 2, section 1 whose group waits.
  Survivors::SurvivorsLevelManager& StageWithGroup(int level = 2, int section = 1) {
    auto& m = world.CreateGameObject("Survivors").AddComponent<Survivors::SurvivorsLevelManager>();
    // AddComponent wakes the manager, so these values replace the stage it took while waking.
    m.startingLevelID = level;
    m.startingSectionID = section;
    m.isThereGroupInLevel = true;
    return m;
  }

  // Gives each logged event as name and level, such as "survivors_saved:3", in the order of the
  // log.
  static std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (auto& line : services::AnalyticsLog::ReadAll()) {
      out.push_back(line["event"].get<std::string>() + ":" + line["params"]["level"].dump());
    }
    return out;
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(SurvivorsTest, AFirstReadWritesNotLocatedAndRescuedIsFinal) {
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("SurvivorsState_3_2"));
  EXPECT_EQ(SurvivorsManager::GetSurvivorsState(3, 2), State::NotLocatedYet);
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("SurvivorsState_3_2"));
  EXPECT_EQ(PlayerPrefsBridge::GetInt("SurvivorsState_3_2", -1), 0);

  struct Step {
    State to;
    int stored;
  };
  // Each step pairs a requested state with the number expected in the prefs afterwards: once 2 is
  // stored, EatenAlive and Waiting leave it at 2.
  for (Step s : {Step{State::Waiting, 1}, Step{State::Waiting, 1}, Step{State::Rescued, 2}, Step{State::Rescued, 2},
                 Step{State::EatenAlive, 2}, Step{State::Waiting, 2}}) {
    SurvivorsManager::SetSurvivorsState(3, 2, s.to);
    EXPECT_EQ(PlayerPrefsBridge::GetInt("SurvivorsState_3_2", -1), s.stored) << static_cast<int>(s.to);
  }
  SurvivorsManager::SetSurvivorsState(4, 1, State::EatenAlive);
  // The repeat must add no second event, and the moves to Waiting above add none at all, so two
  // events remain.
  SurvivorsManager::SetSurvivorsState(4, 1, State::EatenAlive);
  EXPECT_EQ(Events(), (std::vector<std::string>{"survivors_saved:3", "survivors_failed:4"}));
}

TEST_F(SurvivorsTest, TheWaitStartKeepsItsStoredTextAndReadsEveryYearFrom2000On) {
  const auto jan31 = DateText::Make(2026, 1, 31, 7, 5, 9);
  SurvivorsManager::SetSurvivorsWaitStart(1, 2, jan31);
  EXPECT_EQ(PlayerPrefsBridge::GetString("SurvivorsTimerStart_1_2"), "01/31/26 7:05:09");
  EXPECT_EQ(SurvivorsManager::GetSurvivorsWaitStart(1, 2), jan31);

  struct Case {
    const char* text;
    std::optional<DateText::TimePoint> expected;  // nullopt: now
    bool logged;
  };
  // 02/30 has the right shape but is no real day, so it falls back to now and is logged like plain
  // words. The empty text falls back without a log line.
  const Case cases[] = {
      {"01/31/30 7:05:09", DateText::Make(2030, 1, 31, 7, 5, 9), false},
      {"12/31/99 23:59:59", DateText::Make(2099, 12, 31, 23, 59, 59), false},
      {"01/31/2026 7:05:09", jan31, false},
      {"", std::nullopt, false},
      {"yesterday", std::nullopt, true},
      {"02/30/26 7:05:09", std::nullopt, true},
  };
  for (const Case& c : cases) {
    PlayerPrefsBridge::SetString("SurvivorsTimerStart_1_2", c.text);
    // A fresh capture for each case, so a warning from an earlier one is not counted.
    engine::testing::LogCapture log;
    EXPECT_EQ(SurvivorsManager::GetSurvivorsWaitStart(1, 2), c.expected.value_or(engine::Clock::LocalNow())) << c.text;
    EXPECT_EQ(log.Contains("unreadable"), c.logged) << c.text;
  }
}

TEST_F(SurvivorsTest, WaitDurationsFallBackToTheBuiltInRecordThenItsLastEntry) {
  const char* builtIn = R"({"version":1,"durations":[100,200,300]})";
  struct Case {
    const char* remote;
    int level;
    int seconds;
  };
  // The short remote list serves level 1, then leaves level 2 to the built-in 200 and level 9 to
  // the last built-in entry, 300. Cut-off text, a string entry and a bare array each discard the
  // remote record as a whole.
  const Case cases[] = {
      {R"({"version":2,"durations":[10,20,30,40]})", 4, 40},
      {R"({"version":2,"durations":[10]})", 1, 10},
      {R"({"version":2,"durations":[10]})", 2, 200},
      {R"({"version":2,"durations":[10]})", 9, 300},
      {R"({"durations":)", 2, 200},
      {R"({"durations":["a"]})", 1, 100},
      {"[1,2]", 3, 300},
      {"", 7, 300},
  };
  const auto fallback = SurvivorsManager::ParseWaitDurations({}, builtIn);
  for (const Case& c : cases) {
    const auto remote = SurvivorsManager::ParseWaitDurations(c.remote, builtIn);
    EXPECT_EQ(SurvivorsManager::DurationOf(remote, fallback, c.level), c.seconds) << c.remote << " level " << c.level;
  }
  const SurvivorsManager::WaitDurations none;
  // With both lists empty the fixed last resort answers; zero would end a wait as it began.
  EXPECT_GT(SurvivorsManager::DurationOf(none, none, 1), 0) << "a wait never ends at once";
}

TEST_F(SurvivorsTest, RemainingTimeCountsDownOnTheWallClock) {
  const auto wait = SurvivorsManager::GetSurvivorsWaitDuration(2);
  // The step below takes 60 s off and still expects time to be left.
  ASSERT_GT(wait.count(), 60);
  EXPECT_EQ(SurvivorsManager::GetSurvivorsRemainingTime(2, 1), wait) << "a wait never started is whole";
  SurvivorsManager::SetSurvivorsWaitStart(2, 1, engine::Clock::LocalNow());
  engine::Clock::AdvanceTestTime(seconds(60));
  EXPECT_EQ(SurvivorsManager::GetSurvivorsRemainingTime(2, 1), wait - seconds(60));
  // The 60 s from before and now the whole wait have passed, which leaves -60 s.
  engine::Clock::AdvanceTestTime(duration_cast<system_clock::duration>(wait));
  EXPECT_LT(SurvivorsManager::GetSurvivorsRemainingTime(2, 1).count(), 0);
}

TEST_F(SurvivorsTest, APauseMovesTheStartOfItsOwnStageByWholeSeconds) {
  StageWithGroup(2, 1);
  const auto start = engine::Clock::LocalNow();
  SurvivorsManager::SetSurvivorsWaitStart(2, 1, start);

  SurvivorsManager::PauseTimer();
  EXPECT_TRUE(SurvivorsManager::isPaused);
  engine::Clock::AdvanceTestTime(milliseconds(12900));
  SurvivorsManager::ResumeTimer();
  EXPECT_FALSE(SurvivorsManager::isPaused);
  EXPECT_EQ(SurvivorsManager::GetSurvivorsWaitStart(2, 1), start + seconds(12));
  // The next section's key must stay unwritten, since the pause belongs to section 1.
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("SurvivorsTimerStart_2_2"));

  // Two pauses measure from the second; a resume without a pause moves nothing.
  SurvivorsManager::PauseTimer();
  engine::Clock::AdvanceTestTime(seconds(30));
  SurvivorsManager::PauseTimer();
  engine::Clock::AdvanceTestTime(seconds(5));
  SurvivorsManager::ResumeTimer();
  SurvivorsManager::ResumeTimer();
  // 12 s from the first pause and 5 s from the last. The 30 s before the second PauseTimer are not
  // counted, and the extra resume adds nothing.
  EXPECT_EQ(SurvivorsManager::GetSurvivorsWaitStart(2, 1), start + seconds(17));
}

TEST_F(SurvivorsTest, APauseOutsideAStageWithAGroupMovesNothing) {
  const auto start = engine::Clock::LocalNow();
  SurvivorsManager::SetSurvivorsWaitStart(2, 1, start);
  SurvivorsManager::PauseTimer();  // the menu's video
  engine::Clock::AdvanceTestTime(seconds(40));
  // The pause above was taken with no stage manager present, so it noted no stage; the frame then
  // runs the new manager's start.
  auto& stage = StageWithGroup(2, 1);
  world.RunFrames(1);
  EXPECT_FALSE(SurvivorsManager::isPaused) << "the stage's start clears it";
  SurvivorsManager::ResumeTimer();
  EXPECT_EQ(SurvivorsManager::GetSurvivorsWaitStart(2, 1), start);

  // Without a waiting group PauseTimer notes no stage, so the resume has no start to move.
  stage.isThereGroupInLevel = false;
  SurvivorsManager::PauseTimer();
  engine::Clock::AdvanceTestTime(seconds(40));
  SurvivorsManager::ResumeTimer();
  EXPECT_EQ(SurvivorsManager::GetSurvivorsWaitStart(2, 1), start);
}

TEST_F(SurvivorsTest, TheStageManagerIsClearedWhenItGoes) {
  auto& stage = StageWithGroup();
  EXPECT_EQ(Survivors::SurvivorsLevelManager::I.get(), &stage);
  stage.isInCutscene = true;
  EXPECT_TRUE(CarController::rescueSceneRunning && CarController::rescueSceneRunning());
  engine::Destroy(stage.gameObject());
  world.RunFrames(1);
  EXPECT_EQ(Survivors::SurvivorsLevelManager::I.get(), nullptr);
  // The hook is still called after the manager has gone, so it has to answer false without
  // reaching for the destroyed object.
  EXPECT_FALSE(CarController::rescueSceneRunning());
}

}  // namespace
