// The result screen's count-up schedule, and the two small timing and naming
// rules of its quest rows and its video report.
#include "stage/hud/result_count_up.h"

#include <gtest/gtest.h>

#include "stage/hud/level_ad_controller.h"
#include "stage/hud/result_quest_controller.h"

namespace {

// Sets just the fields the plan reads; the rest keep their defaults.
ResultScreenData Result(float length, float distance, float best, float chests, int chestCoins = 10) {
  ResultScreenData d;
  d.sectionLength = length;
  d.distance = distance;
  d.bestDistance = best;
  d.chestsHit = chests;
  d.chestCoins = chestCoins;
  return d;
}

TEST(ResultCountUp, EachCounterStartsWhereItsRowSays) {
  using Bar = ResultCountUp::Bar;
  struct Case {
    const char* name;
    ResultScreenData data;
    bool finished;
    Bar bar;
    bool celebrate;
    float fill, distanceAt, zombiesAt, chestsAt, totalAt, totalSeconds;
  };
  // The first case by hand: 200 of 500 gives a fill of 0.4. Two bar parts of 0.8 s and a pause of
  // 0.2 s put the distance at 1.8, then each row adds 0.4 + 0.5: 2.7, 3.6 and 4.5. The total runs
  // 1.5 * 0.4 = 0.6 s. The new best waits for the celebration instead, 3.7 + 0.2 = 3.9.
  const Case cases[] = {
      {"below the best", Result(500, 200, 300, 2), false, Bar::Below, false, 0.4f, 1.8f, 2.7f, 3.6f, 4.5f, 0.6f},
      {"above the best, lost", Result(500, 400, 300, 2), false, Bar::Above, false, 0.8f, 1.8f, 3.1f, 4.4f, 5.7f, 1.2f},
      {"a new best on a finished section", Result(500, 500, 300, 2), true, Bar::Above, true, 1, 3.9f, 5.4f, 6.9f, 8.4f,
       1.5f},
      {"equal to the best, finished", Result(500, 500, 500, 2), true, Bar::Equal, false, 1, 1.0f, 2.5f, 4.0f, 5.5f,
       1.5f},
      {"no chest: the chest row starts with the zombies", Result(500, 200, 300, 0), false, Bar::Below, false, 0.4f,
       1.8f, 2.7f, 2.7f, 3.6f, 0.6f},
      {"a section of no length", Result(0, 0, 0, 1), false, Bar::Equal, false, 0, 1.0f, 1.5f, 2.0f, 2.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ResultCountUp p = ResultCountUp::Plan(c.data, c.finished);
    EXPECT_EQ(p.bar, c.bar);
    EXPECT_EQ(p.celebrate, c.celebrate);
    EXPECT_FLOAT_EQ(p.fill, c.fill);
    // The start times are sums of several rounded floats, so they are compared within a small
    // tolerance.
    EXPECT_NEAR(p.distanceAt, c.distanceAt, 1e-5f);
    EXPECT_NEAR(p.zombiesAt, c.zombiesAt, 1e-5f);
    EXPECT_NEAR(p.chestsAt, c.chestsAt, 1e-5f);
    EXPECT_NEAR(p.totalAt, c.totalAt, 1e-5f);
    EXPECT_NEAR(p.totalSeconds, c.totalSeconds, 1e-5f);
    EXPECT_NEAR(p.End(), c.totalAt + c.totalSeconds, 1e-5f);
  }
}

TEST(ResultCountUp, TheBarSplitsIntoTheRunAndTheGapToTheBest) {
  ResultCountUp below = ResultCountUp::Plan(Result(500, 200, 300, 0), false);
  EXPECT_FLOAT_EQ(below.primaryTo, 0.4f);
  EXPECT_FLOAT_EQ(below.secondaryTo, 0.2f);
  ResultCountUp above = ResultCountUp::Plan(Result(500, 400, 300, 0), false);
  EXPECT_FLOAT_EQ(above.primaryTo, 0.6f);
  EXPECT_FLOAT_EQ(above.secondaryTo, 0.2f);
  // The run beat its best here, yet a length of 0 makes the shares 0 instead of dividing by it.
  ResultCountUp empty = ResultCountUp::Plan(Result(0, 120, 80, 0), false);
  EXPECT_EQ(empty.fill, 0);
  EXPECT_EQ(empty.primaryTo, 0);
  EXPECT_EQ(empty.secondaryTo, 0);
  EXPECT_FALSE(ResultCountUp::Plan(Result(500, 200, 300, 0, 0), false).chestCoinsCount);
}

TEST(ResultQuestRows, BigGainsCountLongerUpToTwoSeconds) {
  // The gains sit on both sides of each step: 99 still takes the short time, 199 / 100 is 1 in
  // whole numbers, and 5000 / 100 = 50 is cut to 2.
  const std::pair<int, float> cases[] = {{0, 0.6f}, {99, 0.6f}, {100, 1}, {150, 1}, {199, 1}, {200, 2}, {5000, 2}};
  for (auto [gain, seconds] : cases) EXPECT_FLOAT_EQ(ResultQuestController::CountSeconds(gain), seconds) << gain;
}

TEST(ResultVideoReport, NamesTheStageJustPlayed) {
  struct Case {
    int level, section;
    bool levelUp, finished;
    std::pair<int, int> named;
  };
  // After an unlock the stage played is one step back from the pair passed in: 2-1 gives 1-3,
  // since the step back from section 1 lands on section 3 of the level before. With the game
  // finished there is no step back, so 4-3 stays.
  const Case cases[] = {
      {1, 2, true, false, {1, 1}},   // unlocked the next section
      {2, 1, true, false, {1, 3}},   // unlocked the next level
      {1, 2, false, false, {1, 2}},  // replayed an older stage
      {4, 3, true, true, {4, 3}},    // the game's last stage
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelAdController::PlayedStage(c.level, c.section, c.levelUp, c.finished), c.named)
        << c.level << "-" << c.section;
  }
}

}  // namespace
