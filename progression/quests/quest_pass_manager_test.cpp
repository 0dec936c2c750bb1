// The quest pass's rules: which pass is used, how points cross checkpoints, and
// what a claim pays, over the save.
#include "progression/quests/quest_pass_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/testing/log_capture.h"
#include "progression/quests/testing/quest_world.h"

namespace {

using quest_testing::QuestWorld;
using State = QuestPassManager::CheckpointState;
using engine::testing::LogCapture;
constexpr int n = QuestPassManager::n;

// A pass of `month` with 10 points a step (Total(i) = 10 i); checkpoint i pays
// reward type `types[i % size]` with quantity 5 + i.
nlohmann::json Pass(int month, std::vector<int> types = {0, 1, 2}, int count = n) {
  nlohmann::json cps = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    // The first checkpoint asks 0 because a pass whose first one asks points is rejected whole.
    // The list of types repeats: with {0, 1, 2} checkpoint 30 gets types[30 % 3], which is type 0,
    // and quantity 35.
    cps.push_back({{"questPoints", i == 0 ? 0 : 10},
                   {"rewardQuantity", 5 + i},
                   {"rewardType", types[static_cast<size_t>(i) % types.size()]},
                   {"tier", 0}});
  }
  return {{"month", month}, {"checkpoints", cps}};
}

std::string Passes(std::vector<nlohmann::json> passes) { return nlohmann::json{{"questPasses", passes}}.dump(); }

class QuestPassTest : public ::testing::Test {
 protected:
  QuestWorld q;
  // Built from q.world, so it must stay declared below q: members are constructed in declaration
  // order. The fixture only borrows the pointer and never deletes it.
  QuestPassManager* pass = &q.world.CreateGameObject("QuestPassManager").AddComponent<QuestPassManager>();

  void Use(std::vector<int> types = {0, 1, 2}) { pass->UsePasses(Passes({Pass(3, std::move(types))}), 3); }
  // Counts the log lines that contain the name anywhere, a line at most once, so a longer event
  // name that includes it would count too. When the log doesn't exist the first read fails and the
  // result is 0.
  int EventCount(const std::string& name) const {
    std::ifstream events(q.world.dataDir() / "analytics.jsonl");
    int count = 0;
    for (std::string line; std::getline(events, line);) count += line.find(name) != std::string::npos ? 1 : 0;
    return count;
  }
  std::set<int> Claimable() const {
    std::set<int> out;
    for (int i = 0; i < n; ++i) {
      if (QuestPassManager::GetState(i) == State::Claim) out.insert(i);
    }
    return out;
  }
};

TEST_F(QuestPassTest, AddingPointsMarksEveryCrossedCheckpointAndStopsAtTheEnd) {
  struct Case {
    const char* what;
    int before;
    int add;
    std::vector<std::pair<int, State>> states;
    bool added;
    int after;
    std::set<int> claimable;
  };
  // Crossing is judged over (before, after]: from 5 to 35 the totals 10, 20 and 30 lie inside, so
  // 1, 2 and 3 become claimable. 295 + 100 is cut to 310, which still takes in 300 and 310. Adding
  // -30 to 40 would give 10, yet 40 stays and the call still returns true.
  const Case cases[] = {
      {"one step reaches a total exactly", 0, 10, {}, true, 10, {1}},
      {"one addition crosses several totals", 5, 30, {}, true, 35, {1, 2, 3}},
      {"short of a total marks nothing", 11, 8, {}, true, 19, {}},
      {"an overshoot stops at the last total, marking both crossed", 295, 100, {}, true, 310, {30, 31}},
      {"a claimed checkpoint is not re-armed", 5, 10, {{1, State::Claimed}}, true, 15, {}},
      {"nothing while the final bonus waits", 310, 50, {{31, State::Claim}}, false, 310, {31}},
      {"negative points take nothing away", 40, -30, {}, true, 40, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use();
    // The states live in the save, not in the pass, so marks from the case before would leak into
    // this one without the reset. The case's own states go in afterwards.
    for (int i = 0; i < n; ++i) QuestPassManager::SetState(i, State::Normal);
    for (auto [i, s] : c.states) QuestPassManager::SetState(i, s);
    pass->Points(c.before);
    EXPECT_EQ(pass->AddPoints(c.add), c.added);
    // Reads the stored number itself, since Points() keeps its result within the track and would
    // hide a value stored out of range.
    EXPECT_EQ(PlayerPrefsBridge::GetInt("QuestPassPoints"), c.after);
    EXPECT_EQ(Claimable(), c.claimable);
  }
}

TEST_F(QuestPassTest, StoredPointsReadWithinTheTrack) {
  Use();
  for (auto [stored, read] : {std::pair{-5, 0}, {0, 0}, {120, 120}, {310, 310}, {99999, 310}}) {
    PlayerPrefsBridge::SetInt("QuestPassPoints", stored);
    EXPECT_EQ(pass->Points(), read) << stored;
  }
  EXPECT_EQ(pass->GetTotalPointsNeededForCheckpoint(-1), 0);
  EXPECT_EQ(pass->GetTotalPointsNeededForCheckpoint(40), 310) << "nothing is read past the end";
}

TEST_F(QuestPassTest, AClaimPaysOnceAndOnlyTheSecondToLastCompletesThePass) {
  Use({0, 1, 2});  // coins, gems, fuel in turn
  q.data->SetCurrentFuel(0);
  for (int i = 0; i < n; ++i) QuestPassManager::SetState(i, State::Claim);
  pass->Points(310);
  struct Case {
    int index;
    int coins, gems, fuel;
  };
  // Checkpoint i pays 5 + i.
  const Case cases[] = {{0, 5, 0, 0}, {1, 5, 6, 0}, {2, 5, 6, 7}, {30, 5 + 35, 6, 7}};
  // The expected amounts are running totals, because the claims share one wallet: checkpoint 30
  // pays coins again (30 % 3 = 0), so 5 becomes 40 while gems and fuel stand still.
  for (const Case& c : cases) {
    EXPECT_TRUE(pass->Claim(c.index)) << c.index;
    EXPECT_FALSE(pass->Claim(c.index)) << "a second claim of " << c.index << " pays nothing";
    EXPECT_EQ(QuestPassManager::GetState(c.index), State::Claimed);
    EXPECT_EQ(BalanceManager::coins, c.coins);
    EXPECT_EQ(BalanceManager::gems, c.gems);
    EXPECT_EQ(q.data->CurrentFuel(), c.fuel);
    EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), c.coins) << "the wallet is saved";
  }
  // Four checkpoints were claimed, but only 30, the second-to-last of 32, reports completion, and
  // its refused second claim adds no event.
  EXPECT_EQ(EventCount("questpass_complete"), 1);
  EXPECT_FALSE(pass->Claim(-5)) << "no checkpoint there";
  EXPECT_FALSE(pass->Claim(n));
}

TEST_F(QuestPassTest, TheFinalBonusRewindsCountsItselfAndCanBeEarnedAgain) {
  Use();
  pass->Points(310);
  QuestPassManager::SetState(31, State::Claim);
  int counted = -1;
  // The callback runs between two state changes: 31 is already Claimed when it counts and turns
  // Normal only after it returns.
  EXPECT_TRUE(pass->Claim(31, [&] { counted = QuestPassManager::ClaimedCount(); }));
  EXPECT_EQ(counted, 1) << "the count made during the claim includes it";
  EXPECT_EQ(QuestPassManager::GetState(31), State::Normal);
  EXPECT_EQ(pass->Points(), 300);
  EXPECT_EQ(EventCount("questpass_complete"), 0);
  // 309 is still short of Total(31) = 310; the next point lands on it exactly and marks 31 again.
  pass->AddPoints(9);
  EXPECT_EQ(QuestPassManager::GetState(31), State::Normal);
  pass->AddPoints(1);
  EXPECT_EQ(QuestPassManager::GetState(31), State::Claim);
}

TEST_F(QuestPassTest, FuelFillsTheTankOnlyToItsCapacity) {
  Use({2});
  int capacity = q.data->GetTankCapacity();
  // Leaves room for 2 while checkpoint 4 pays 5 + 4 = 9, so 7 of it must be dropped.
  q.data->SetCurrentFuel(capacity - 2);
  QuestPassManager::SetState(4, State::Claim);
  ASSERT_TRUE(pass->Claim(4));
  EXPECT_EQ(q.data->CurrentFuel(), capacity);
}

TEST_F(QuestPassTest, BoxesGoToTheBoxScreenAndWaitWhenThereIsNone) {
  Use({3, 4, 5});
  std::vector<std::string> opened;
  int afterClaims = 0;
  QuestPassManager::checkpointClaimed = [&] { ++afterClaims; };
  for (int i : {0, 1, 2}) QuestPassManager::SetState(i, State::Claim);
  LogCapture log;
  // No box screen is set yet, so the claim must be refused before the state changes; otherwise the
  // box would be lost.
  EXPECT_FALSE(pass->Claim(0));
  EXPECT_EQ(QuestPassManager::GetState(0), State::Claim) << "a box with no screen stays to be claimed";
  EXPECT_TRUE(log.Contains("no box screen"));
  QuestPassManager::openBox = [&](const std::string& id) { opened.push_back(id); };
  for (int i : {0, 1, 2}) EXPECT_TRUE(pass->Claim(i));
  EXPECT_EQ(opened, (std::vector<std::string>{"box_small", "box_big", "mega_box"}));
  // Three and not four: the refused claim of checkpoint 0 reported nothing.
  EXPECT_EQ(afterClaims, 3);
}

TEST_F(QuestPassTest, ANewPassStartsOverOnceAndAFreshInstallCanClaimTheFirstAtOnce) {
  Use();
  EXPECT_EQ(QuestPassManager::LastPassMonth(), -1);
  // Old progress that the reset has to wipe. The stored month is still -1 and the pass is of month
  // 3, so the next call sees a new pass.
  pass->Points(150);
  QuestPassManager::SetState(7, State::Claimed);
  EXPECT_TRUE(pass->StartNewPassIfChanged());
  EXPECT_EQ(pass->Points(), 0);
  EXPECT_EQ(Claimable(), std::set<int>{0});
  EXPECT_EQ(QuestPassManager::GetState(7), State::Normal);
  EXPECT_EQ(QuestPassManager::LastPassMonth(), 3);
  // Month 3 is stored by now, so a second call must leave the progress made since alone.
  QuestPassManager::SetState(5, State::Claimed);
  EXPECT_FALSE(pass->StartNewPassIfChanged());
  EXPECT_EQ(QuestPassManager::GetState(5), State::Claimed);
}

TEST_F(QuestPassTest, ThePassOfTheMonthIsChosenElseTheLast) {
  std::string text = Passes({Pass(1), Pass(2), Pass(7, {0}, 40)});
  // No pass has month 11, so the last in the list, 7, is used; it brings 40 checkpoints and is cut
  // to 32.
  for (auto [month, chosen] : {std::pair{2, 2}, {1, 1}, {7, 7}, {11, 7}}) {
    pass->UsePasses(text, month);
    EXPECT_EQ(pass->Data.month, chosen) << month;
    EXPECT_EQ(pass->Data.checkpoints.size(), static_cast<size_t>(n)) << "only 32 are used";
  }
}

TEST_F(QuestPassTest, AnUnusableRemotePassIsRejectedWholeForTheBuiltInOnes) {
  // Damages one field of the month 3 pass and puts a good month 1 pass before it. One bad entry
  // must discard the good pass too, not just its own.
  auto withCheckpoint = [](int index, const char* field, int value) {
    nlohmann::json p = Pass(3);
    p["checkpoints"][static_cast<size_t>(index)][field] = value;
    return Passes({Pass(1), p});
  };
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{\"questPasses\": [ {"},
      {"no list", "{\"questPasses\": 5}"},
      {"no pass", Passes({})},
      {"31 checkpoints", Passes({Pass(1), Pass(3, {0}, 31)})},
      {"a first checkpoint asking points", withCheckpoint(0, "questPoints", 5)},
      {"negative points", withCheckpoint(9, "questPoints", -10)},
      {"a reward type above 5", withCheckpoint(4, "rewardType", 6)},
      {"a negative reward type", withCheckpoint(4, "rewardType", -1)},
      {"a checkpoint without points",
       [] {
         nlohmann::json p = Pass(3);
         p["checkpoints"][3].erase("questPoints");
         return Passes({p});
       }()},
  };
  QuestPassesJSON builtIn = *QuestPassesJSON::Parse(BuiltInQuestPasses());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    pass->UsePasses(c.text, 3);
    EXPECT_TRUE(log.Contains("Remote questPasses rejected"));
    ASSERT_EQ(pass->Data.checkpoints.size(), static_cast<size_t>(n));
    EXPECT_EQ(pass->Data.checkpoints[5].questPoints, builtIn.Choose(3).checkpoints[5].questPoints);
  }
}

TEST(BuiltInQuestPasses, EveryMonthHasAPassThatTakesAMonthOfPlayAndMixesItsRewards) {
  auto passes = QuestPassesJSON::Parse(BuiltInQuestPasses());
  ASSERT_TRUE(passes);
  std::set<int> months;
  for (const QuestPassData& p : passes->questPasses) {
    SCOPED_TRACE(p.month);
    months.insert(p.month);
    ASSERT_GE(p.checkpoints.size(), static_cast<size_t>(n));
    EXPECT_EQ(p.checkpoints[0].questPoints, 0);
    // Both start at 0, so checkpoint 1 may be free. The loop starts at 1, so the reward of
    // checkpoint 0 does not count towards the kinds.
    int total = 0, previous = 0;
    std::set<int> kinds;
    for (int i = 1; i < n; ++i) {
      const auto& c = p.checkpoints[static_cast<size_t>(i)];
      total += c.questPoints;
      EXPECT_GE(c.questPoints, previous) << "points rise along the track, at " << i;
      previous = c.questPoints;
      kinds.insert(c.rewardType);
      if (c.rewardType <= 2) {
        EXPECT_GT(c.rewardQuantity, 0) << i;
      }
    }
    // Eight slots of 10 to 80 points with 3 to 24 hour cool-downs give some 100
    // to 200 points on a day of regular play.
    EXPECT_GE(total, 3000);
    EXPECT_LE(total, 6000);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5}));
  }
  EXPECT_EQ(months.size(), 12u);
}

}  // namespace
