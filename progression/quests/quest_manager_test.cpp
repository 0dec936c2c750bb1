// The quest slots: what reports reach, what a run remembers, and how damaged
// stored values read.
#include "progression/quests/quest_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/testing/log_capture.h"
#include "progression/quests/testing/quest_world.h"

namespace {

using namespace quest_testing;
using engine::testing::LogCapture;

// Zombies_all, Crates and a Zombies_all that only car 2 advances.
QuestsData ReportDefs() {
  // The position in this list is the id that records put first. The first row of numbers holds the
  // goals when any car counts, the second when the record names one car: at tier 2, quest 0 asks
  // for 100 from any car but 80 from a single one.
  return Defs({Def(Types::Zombies_all, {25, 50, 100, 200}, {20, 40, 80, 160}),
               Def(Types::Crates, {10, 20, 40, 80}, {8, 16, 32, 64}),
               Def(Types::Zombies_all, {25, 50, 100, 200}, {20, 40, 80, 160}, {2})});
}

TEST(QuestReports, ReachOnlyActiveSlotsOfTheirTypeCarAndLevel) {
  struct Case {
    const char* what;
    // In order: quest id, stored progress, tier and car. Car -1 takes reports from any car, and id
    // -1 marks a slot whose quest has been collected.
    Record record;
    int coolingHours = 0;
    int car = 0;
    bool tutorial = false;
    int amount = 1;
    // Stored progress stops at the goal while the run count does not: 20 of 25 plus a report of 10
    // stores 25 but remembers 10.
    int stored, run;
  };
  const Case cases[] = {
      {"any car takes it", {0, 3, 0, -1}, 0, 5, false, 4, 7, 4},
      {"capped at the goal, the run still counts all", {0, 20, 0, -1}, 0, 0, false, 10, 25, 10},
      {"a cooling slot takes nothing", {0, 3, 0, -1}, 2, 0, false, 4, 3, 0},
      {"another car's quest takes nothing", {0, 3, 2, 1}, 0, 0, false, 4, 3, 0},
      {"its own car's quest takes it", {0, 3, 2, 1}, 0, 1, false, 4, 7, 4},
      {"another type takes nothing", {1, 3, 0, -1}, 0, 0, false, 4, 3, 0},
      {"a quest of car 2 only moves with car 2", {2, 3, 0, -1}, 0, 0, false, 4, 3, 0},
      {"a quest of car 2 moves with car 2", {2, 3, 0, -1}, 0, 2, false, 4, 7, 4},
      {"nothing while the tutorial is pending", {0, 3, 0, -1}, 0, 0, true, 4, 3, 0},
      {"a collected slot takes nothing", {-1, 0, 0, -1}, 0, 0, false, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuestWorld q(ReportDefs());
    q.Unlock(3);
    q.ClearSlots();
    q.Slot(3, c.record, c.coolingHours);
    q.Drive(c.car);
    GameDataManager::ShowTutorial = c.tutorial;
    q.quests->PotentionallyProgressedInQuest(c.amount, {Types::Zombies_all});
    EXPECT_EQ(q.Progress(3), c.stored);
    EXPECT_EQ(q.quests->questProgressesThisRun[3], c.run);
  }
}

TEST(QuestReports, OneReportAdvancesEverySlotOfItsTypeAndTheRunListsThem) {
  QuestWorld q(ReportDefs());
  q.ClearSlots();
  q.Slot(1, {0, 0, 0, -1});
  q.Slot(4, {0, 18, 2, 0});
  q.Slot(6, {1, 0, 3, 0});
  q.quests->PotentionallyProgressedInQuest(5, {Types::Zombies_all});
  // Both slots pass their goal here: slot 1 would reach 95 of 25 and slot 4 would reach 113 of 80.
  // The Crates quest in slot 6 matches neither report and so gets no row.
  q.quests->PotentionallyProgressedInQuest(90, {Types::Zombies_all});
  auto rows = q.quests->ProgressedQuestsThisRun();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].slot, 1);
  // The start is the capped progress minus the run count, 25 - 95, held at 0. Slot 4 really began
  // at 18, but 80 - 95 also ends at 0.
  EXPECT_EQ(rows[0].progressBefore, 0);
  EXPECT_EQ(rows[0].progress, 25);
  EXPECT_EQ(rows[1].slot, 4);
  EXPECT_EQ(rows[1].progressBefore, 0) << "95 reported on 80: the start is clamped at 0";
  EXPECT_EQ(rows[1].progress, 80);
  q.quests->ResetProgressedQuestsThisRun();
  EXPECT_TRUE(q.quests->ProgressedQuestsThisRun().empty());
}

TEST(QuestReports, SetReportsRememberOnlyTheChangeTheyMade) {
  QuestWorld q(Defs({Def(Types::Upgrade_max, {10, 20, 30, 40}, {10, 20, 30, 40})}));
  q.ClearSlots();
  // Tier 1 asks for 20, so the total of 12 is stored uncapped. The report replaces the value
  // instead of adding to it, and the run keeps the difference: 12 - 5 = 7.
  q.Slot(2, {0, 5, 1, 0});
  q.data->SetUpgradeLevels(0, {2, 1, 1, 1, 2, 1, 2, 2});  // 12
  q.quests->CheckForAllUpgradesQuest();
  EXPECT_EQ(q.Progress(2), 12);
  EXPECT_EQ(q.quests->questProgressesThisRun[2], 7);
  q.quests->CheckForAllUpgradesQuest();
  EXPECT_EQ(q.quests->questProgressesThisRun[2], 7) << "an unchanged value adds nothing, so the result screen skips it";
}

// Walking the cars in turn left an any-car quest on the last car's total: 12, 30, 7 gave 7.
TEST(QuestReports, AnAnyCarUpgradeQuestFollowsTheBestCarAndNeverFalls) {
  QuestWorld q(Defs({Def(Types::Upgrade_max, {10, 20, 40, 40}, {10, 20, 40, 40})}));
  q.Unlock(3);
  q.ClearSlots();
  q.Slot(4, {0, 0, 2, -1});
  q.Slot(5, {0, 0, 2, 2});
  q.data->SetUpgradeLevels(0, {2, 1, 1, 1, 2, 1, 2, 2});  // 12
  q.data->SetUpgradeLevels(1, {6, 3, 3, 3, 6, 3, 3, 3});  // 30
  q.data->SetUpgradeLevels(2, {1, 1, 1, 1, 1, 1, 1, 0});  // 7
  q.quests->CheckForAllUpgradesQuest();
  EXPECT_EQ(q.Progress(4), 30);
  EXPECT_EQ(q.Progress(5), 7) << "a one-car quest takes its own car's total";
}

TEST(QuestReports, TheAllChestsQuestCountsItsCarsLevel) {
  // The ones in the table are not what the player must reach: this quest's goal is summed from the
  // chest counts of the level's sections.
  QuestWorld q(Defs({Def(Types::Chests_all, {0, 0, 0, 0}, {0, 0, 1, 1})}));
  q.Unlock(5);
  q.ClearSlots();
  // Car 4 stands for level 5 here, since cars count from 0 and levels from 1.
  q.Slot(6, {0, 0, 3, 4});
  // Level 5 of the balance asset: 2 + 2 + 3 chests.
  EXPECT_EQ(q.defs->questDataItems[0].GetGoal(6), 7);
  // The key gives level, section and chest, with sections from 1 and chests from 0: 5_3_2 is the
  // third chest in the third section of level 5.
  PlayerPrefsBridge::SetInt("ChestLevelDestroyed5_1_0", 1);
  PlayerPrefsBridge::SetInt("ChestLevelDestroyed5_3_2", 1);
  PlayerPrefsBridge::SetInt("ChestLevelDestroyed4_1_0", 1);  // another level's
  q.quests->CheckForAllChestsQuest();
  EXPECT_EQ(q.Progress(6), 2);
  // The counts follow whoever provides them.
  QuestManager::sectionTotalChests = [](int, int) { return 1; };
  EXPECT_EQ(q.defs->questDataItems[0].GetGoal(6), 3);
}

TEST(QuestSlots, DamagedRecordsReadAsNotReachableAndSaySo) {
  struct Case {
    const char* what;
    std::vector<int> stored;
  };
  const Case cases[] = {
      {"empty", {}},
      {"short", {0, 3}},
      {"unknown id", {9, 0, 0, -1}},
      {"id below -2", {-7, 0, 0, -1}},
      {"no such car", {0, 0, 0, 16}},
      {"car below -1", {0, 0, 0, -3}},
      {"tier above 3", {0, 0, 4, -1}},
      {"tier below 0", {-1, 0, -1, -1}},
      {"a tier the quest doesn't offer", {1, 0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Crates has a goal at tier 1 alone. A zero goal means the tier is not offered, which is what
    // the last case relies on.
    QuestWorld q(Defs({Def(Types::Drive, {100, 200, 300, 400}, {100, 200, 300, 400}),
                       Def(Types::Crates, {0, 5, 0, 0}, {0, 5, 0, 0})}));
    LogCapture log;
    PlayerPrefsX::SetIntArray("QUEST_2022_5", c.stored);
    EXPECT_EQ(QuestManager::GetQuestSavedData(5), (Record{-2, 0, 0, 0}));
    EXPECT_EQ(QuestManager::GetQuestSavedData(5), (Record{-2, 0, 0, 0}));
    EXPECT_EQ(log.Count("Slot 5"), 1u) << "logged once, not at every read";
    q.quests->PotentionallyProgressedInQuest(50, {Types::Drive, Types::Crates});
    EXPECT_EQ(QuestManager::GetCompletedQuestsCount(), 0);
  }
  QuestWorld q;
  LogCapture log;
  EXPECT_EQ(QuestManager::GetQuestSavedData(2), (Record{-2, 0, 0, 0})) << "nothing drawn yet";
  EXPECT_EQ(QuestManager::CountOfLockedQuests(), 0) << "a slot with no record is not counted as locked";
  // A slot that was never written is normal and stays silent, while the undecodable text below is
  // damage and is logged.
  EXPECT_FALSE(log.Contains("Slot 2"));
  PlayerPrefsBridge::SetString("QUEST_2022_2", "not base64 at all");
  EXPECT_EQ(QuestManager::GetQuestSavedData(2), (Record{-2, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("Slot 2"));
}

TEST(QuestSlots, ANextQuestTimeThatDoesntReadHasNoCooldown) {
  QuestWorld q;
  LogCapture log;
  // The stored form needs a real calendar day, a four-digit year and seconds; the first three
  // texts each break one of these.
  for (const char* text : {"13/45/2026 1:00:00", "06/15/26 14:00:00", "06/15/2026 14:00", ""}) {
    SCOPED_TRACE(text);
    PlayerPrefsBridge::SetString("NEXT_QUEST_TIME_2022_1", text);
    EXPECT_EQ(QuestManager::GetNextQuestTime(1), QuestManager::minDate());
    EXPECT_FALSE(QuestManager::IsQuestOnCooldown(1));
  }
  EXPECT_EQ(log.Count("Slot 1"), 4u);
  PlayerPrefsBridge::SetString("NEXT_QUEST_TIME_2022_1", "06/15/2026 14:00:00");
  EXPECT_TRUE(QuestManager::IsQuestOnCooldown(1)) << "the four-digit-year text two hours ahead";
}

// A clock set back a month would leave a 3-hour cool-down waiting for a month.
TEST(QuestSlots, ACooldownNeverLastsLongerThanItsTier) {
  QuestWorld q(Defs({Def(Types::Drive, {100, 200, 300, 400}, {100, 200, 300, 400})}));
  // The tier of the collected record decides the longest wait, 3 hours for tier 0 and 24 for tier
  // 3, so both slots need a record before their times are read.
  q.Slot(0, {-1, 0, 0, -1});
  q.Slot(6, {-1, 0, 3, -1});
  auto now = engine::Clock::LocalNow();
  QuestManager::SetNextQuestTime(0, now + std::chrono::hours(24 * 30));
  QuestManager::SetNextQuestTime(6, now + std::chrono::hours(20));
  auto cut = QuestManager::GetNextQuestTime(0);
  EXPECT_LE(cut - now, std::chrono::hours(3));
  // The stored text holds whole seconds, so the cut time may fall just short of three hours; two
  // seconds leave room for that.
  EXPECT_GT(cut - now, std::chrono::hours(3) - std::chrono::seconds(2));
  EXPECT_EQ(PlayerPrefsBridge::GetString("NEXT_QUEST_TIME_2022_0"), DateText::FormatLong(cut)) << "stored so";
  EXPECT_EQ(QuestManager::GetNextQuestTime(6), DateText::ParseLong(DateText::FormatLong(now + std::chrono::hours(20))))
      << "within its 24 hours: untouched";
}

TEST(QuestSlots, CountsSkipWhatTheySay) {
  QuestWorld q(Defs({Def(Types::Drive, {100, 200, 300, 400}, {100, 200, 300, 400}),
                     Def(Types::Chests_all, {0, 0, 0, 0}, {0, 0, 1, 1})}));
  // Level 2 gets no chests and other levels one per section, so slot 4 on car 1 has goal 0 and
  // slot 6 on car 0 has goal 3.
  QuestManager::sectionTotalChests = [](int level, int) { return level == 2 ? 0 : 1; };
  q.ClearSlots();
  q.Slot(0, {0, 100, 0, -1});    // completed
  q.Slot(1, {0, 150, 0, 0}, 2);  // completed, but cooling
  q.Slot(2, {0, 10, 1, -1});     // some progress
  q.Slot(4, {1, 0, 2, 1});       // a level with no chests: goal 0, never completed
  q.Slot(6, {1, 3, 3, 0});       // 3 of 3 chests
  // Slots 0 and 6. Slot 1 has 150 of 100 but is cooling, and 0 of 0 in slot 4 does not count as
  // done.
  EXPECT_EQ(QuestManager::GetCompletedQuestsCount(), 2);
  // Slots 0, 2 and 6: the cooling slot 1 is left out here too.
  EXPECT_EQ(QuestManager::CountOfQuestsWithAnyProgress(), 3);
  // Slots 3, 5 and 7, which still hold the record ClearSlots gave them.
  EXPECT_EQ(QuestManager::CountOfLockedQuests(), 3);
}

TEST(QuestSlots, TheStartUpStepFillsTheTimesOncePerInstall) {
  QuestWorld q;
  LogCapture log;
  q.quests->LoadQuests();
  EXPECT_EQ(PlayerPrefsBridge::GetString("NEXT_QUEST_TIME_2022_7"), QuestManager::minDateStr);
  // Filling again would put the minimum date back and end this two-hour wait, which is how the
  // next check tells the two apart.
  QuestManager::SetNextQuestTime(7, engine::Clock::LocalNow() + std::chrono::hours(2));
  q.quests->LoadQuests();
  EXPECT_TRUE(QuestManager::IsQuestOnCooldown(7)) << "the second start leaves the times alone";
  EXPECT_EQ(log.Count("Autofilled quest data"), 1u);
}

TEST(QuestSlots, ARecordChangedBehindTheCacheIsReadAfresh) {
  QuestWorld q(ReportDefs());
  q.ClearSlots();
  q.Slot(0, {0, 4, 0, -1});
  // This read puts the record in the cache, without which the next write would prove nothing.
  EXPECT_EQ(q.Progress(0), 4);
  PlayerPrefsX::SetIntArray("QUEST_2022_0", std::vector<int>{1, 9, 0, -1});  // as a cloud copy would
  EXPECT_EQ(q.SlotRecord(0), (Record{1, 9, 0, -1}));
  PlayerPrefsBridge::DeleteAll();
  EXPECT_EQ(q.SlotRecord(0), (Record{-2, 0, 0, 0}));
}

}  // namespace
