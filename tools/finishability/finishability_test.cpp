// The finishability search: the balance path it walks, a sample stage driven by
// the bot, and the table put into the README.
#include "tools/finishability/finishability.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/testing/headless_world.h"
#include "tests/stage_rig.h"

namespace {

using finishability::Levels;

Levels Top() {
  engine::testing::HeadlessWorld world;
  return world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>().maxUpdateLevels;
}

TEST(BalancePath, BuysEveryLevelOfEveryKindOnceCheapestNextPurchaseFirst) {
  const GameData data = GameData::Load();
  const Levels top = Top();
  for (int car : {0, 7, 15}) {
    const auto path = finishability::BalancePath(data, car, top);
    int all = 0;
    for (int level : top) all += level;
    ASSERT_EQ(static_cast<int>(path.size()), all) << car;
    EXPECT_EQ(finishability::LevelsAt(path, all), top) << car;
    // No purchase was left for later while a cheaper one was open.
    Levels levels{};
    for (const auto& step : path) {
      for (int k = 0; k < GameDataManager::kUpgradeCount; ++k) {
        if (levels[static_cast<size_t>(k)] < top[static_cast<size_t>(k)]) {
          EXPECT_LE(step.price, data.GetUpgradePrice(car, k, levels[static_cast<size_t>(k)])) << car;
        }
      }
      EXPECT_EQ(step.level, ++levels[static_cast<size_t>(step.kind)]);
    }
  }
  // Car 0's whole path costs what its price tables add up to.
  EXPECT_EQ(finishability::CostOf(finishability::BalancePath(data, 0, top), 40), 9990);
}

TEST(Finishability, TheBotFinishesTheFirstStageWithoutAPurchase) {
  finishability::Result r = finishability::Search(1, 1, 0);
  EXPECT_EQ(r.steps, 0);
  EXPECT_EQ(r.spent, 0);
  EXPECT_GT(r.seconds, 10);
  EXPECT_GT(r.runCoins, 0);
}

// Where a run stands after a stretch of driving, exactly.
struct Snapshot {
  float x = 0, y = 0, angle = 0, fuel = 0;
  int zombies = 0;
  bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  return out << "x " << s.x << " y " << s.y << " angle " << s.angle << " fuel " << s.fuel << " zombies " << s.zombies;
}

Snapshot DriveFor(const std::string& stage, float seconds, bool pictures) {
  stagetest::StageRig rig(stage, Levels{}, pictures);
  rig.Drive(seconds);
  Snapshot s;
  if (const CarController* car = rig.car()) {
    s = {car->transform().position().x, car->transform().position().y, car->transform().rotation(), car->FuelAmount};
  }
  s.zombies = LevelController::zombiesHit;
  return s;
}

// The search drives many runs in one process: a run must not depend on the
// ones before it, whatever stage they drove.
TEST(Finishability, AStageDrivesTheSameAfterAnotherStageInTheSameProcess) {
  for (bool pictures : {false, true}) {
    const Snapshot first = DriveFor("lvl_1_1", 12, pictures);
    ASSERT_GT(first.x, 20) << first;
    ASSERT_GT(first.zombies, 0) << "a run that meets no zombie shows little";
    DriveFor("lvl_9_2", 8, !pictures);
    EXPECT_EQ(DriveFor("lvl_1_1", 12, pictures), first) << (pictures ? "painted" : "unpainted");
  }
}

TEST(Finishability, ResultLinesRoundTripAndBadOnesAreRefused) {
  finishability::Result r{3, 2, 7, 40, 1234, 81.5f, 310};
  finishability::Result back;
  ASSERT_TRUE(finishability::FromLine(finishability::ToLine(r), &back));
  EXPECT_EQ(finishability::ToLine(back), finishability::ToLine(r));
  for (const char* bad : {"", "3 2 x 40 1 2 3", "1 1 0"}) EXPECT_FALSE(finishability::FromLine(bad, &back)) << bad;
}

// What a player must earn for a section: within a level only the purchases added
// since the section before, paid by that section's runs; a new level's car starts
// from nothing, paid by the old level's last section.
TEST(Finishability, RunsToAffordASectionCountTheSectionBefore) {
  using finishability::Result;
  struct Case {
    Result before, r;
    int runs;
  };
  const Case cases[] = {
      {{1, 1, 0, 40, 0, 40, 105}, {1, 2, 1, 40, 30, 49, 165}, 1},          // 30 coins, one run of 1-1
      {{1, 2, 1, 40, 30, 49, 165}, {1, 3, 3, 40, 120, 56, 180}, 1},        // 90 more from 165 a run
      {{3, 2, 3, 40, 360, 67, 345}, {3, 3, 14, 40, 3330, 67, 437}, 9},     // 2970 more, 345 a run
      {{1, 3, 3, 40, 120, 56, 180}, {2, 1, 0, 40, 0, 43, 200}, 0},         // nothing to buy
      {{8, 3, 7, 40, 3420, 129, 1631}, {9, 1, 3, 40, 1200, 92, 1249}, 1},  // a new car, 1631 a run
      {{5, 1, 2, 40, 350, 78, 530}, {5, 2, 1, 40, 30, 85, 649}, 0},        // fewer than before
  };
  for (const Case& c : cases) {
    EXPECT_EQ(finishability::RunsToAfford(c.r, &c.before), c.runs) << c.r.level << "-" << c.r.section;
  }
  const Result first{1, 1, 0, 40, 0, 40, 105}, lost{2, 2, -1, 40, 0, 0, 0};
  EXPECT_EQ(finishability::RunsToAfford(first, nullptr), -1);
  EXPECT_EQ(finishability::RunsToAfford(first, &lost), -1);
}

TEST(Finishability, TheTableReplacesItsOwnBlockAndLeavesTheRestOfTheReadme) {
  namespace fs = std::filesystem;
  engine::testing::HeadlessWorld world;
  const fs::path readme = world.dataDir() / "README.md";
  std::ofstream(readme) << "# Assets\n\nBefore.\n";
  const auto read = [&] {
    std::ifstream in(readme);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  finishability::Result finished{1, 1, 0, 40, 0, 40.f, 85}, never{16, 3, -1, 40, 0, 0, 0};
  ASSERT_TRUE(finishability::WriteIntoReadme(readme, finishability::Table({finished})));
  ASSERT_TRUE(finishability::WriteIntoReadme(readme, finishability::Table({finished, never})));
  const std::string text = read();
  EXPECT_EQ(text.find("# Assets\n\nBefore.\n"), 0u);
  EXPECT_EQ(text.find("| 1-1 |"), text.rfind("| 1-1 |")) << "one table, not two:\n" << text;
  EXPECT_NE(text.find("| 1-1 | 0 of 40 | 0 | – | 40 s | 85 |"), std::string::npos) << text;
  EXPECT_NE(text.find("| 16-3 | not finished with all 40 |"), std::string::npos) << text;
  EXPECT_FALSE(finishability::WriteIntoReadme(world.dataDir() / "missing.md", "x"));
}

}  // namespace
