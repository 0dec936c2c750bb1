// Where the quest window's strip and bars stand for some shown points.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "progression/quests/quest_window.h"
#include "progression/quests/testing/quest_world.h"

namespace {

using quest_testing::QuestWorld;
constexpr int n = QuestPassManager::n;
constexpr float s = QuestPassView::s;

// Checkpoint i > 0 asks `first` points for step 1 and 10 for every later one.
std::string Passes(int first) {
  nlohmann::json cps = nlohmann::json::array();
  for (int i = 0; i < n; ++i) {
    cps.push_back({{"questPoints", i == 0 ? 0 : i == 1 ? first : 10}, {"rewardQuantity", 1}, {"rewardType", 0}});
  }
  return nlohmann::json{{"questPasses", {{{"month", 1}, {"checkpoints", cps}}}}}.dump();
}

TEST(QuestPassView, TheCurrentCheckpointTheStepAndBothBars) {
  QuestWorld q;
  auto& pass = q.world.CreateGameObject("Pass").AddComponent<QuestPassManager>();
  pass.UsePasses(Passes(10), 1);  // Total(i) = 10 i
  struct Case {
    int P;
    int current, segment;
    float bar, garage;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},                 // before any progress
      {4, 0, 0, 0.4f * s, 0.4f},       // inside the first step
      {10, 1, 0, s, 0},                // at a total: the step just reached is full, the garage bar empty
      {15, 1, 1, 1.5f * s, 0.5f},      // half into step 1
      {300, 30, 29, 30 * s, 0},        // the second-to-last reached
      {305, 30, 30, 30.5f * s, 0.5f},  // on the way to the final bonus
      {310, 31, 30, 31 * s, 1},        // at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.P);
    EXPECT_EQ(QuestPassView::CurrentCheckpointIndex(pass, c.P), c.current);
    EXPECT_EQ(QuestPassView::CheckpointIndex(pass, c.P), c.segment);
    EXPECT_NEAR(QuestPassView::NormalizedProgressToNextCheckpoint(pass, c.P), c.bar, 1e-4);
    EXPECT_NEAR(QuestPassView::NormalizedProgressForGarageProgressBar(pass, c.P), c.garage, 1e-4);
  }
}

TEST(QuestPassView, AFreeFirstStepAndTheLastCheckpointsScrollStayInRange) {
  QuestWorld q;
  auto& pass = q.world.CreateGameObject("Pass").AddComponent<QuestPassManager>();
  pass.UsePasses(Passes(0), 1);  // checkpoint 1 asks nothing
  for (int P : {0, 1, 5}) {
    float bar = QuestPassView::NormalizedProgressToNextCheckpoint(pass, P);
    EXPECT_TRUE(std::isfinite(bar)) << P;
    EXPECT_GE(bar, 0) << P;
    EXPECT_LE(bar, 1) << P;
  }
  for (auto [index, scroll] : {std::pair{0, 0.f}, {10, 0.3598f}, {27, 0.97146f}, {31, 1.f}}) {
    EXPECT_NEAR(QuestPassView::ScrollPosition(index), scroll, 1e-4) << index;
  }
}

}  // namespace
