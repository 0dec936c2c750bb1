// The quest window in the menu as the player meets it: a claimed quest's points
// reach a checkpoint whose claim pays once (also across a restart), the strip's
// drawing, the edge marker, the garage's quest button, and the window drawn in
// English, German and Russian (kept with HILLHORDE_KEEP_SHOTS) with every label
// fitting its box.
#include "progression/quests/quest_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/save/save_manager.h"
#include "core/ui/ui_animation.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_writer.h"
#include "engine/testing/log_capture.h"
#include "menu_world.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quest_pass_manager.h"
#include "progression/quests/quest_window_garage_ui.h"
#include "progression/quests/quests_data.h"

namespace {

using State = QuestPassManager::CheckpointState;
constexpr int n = QuestPassManager::n;

// 10 points a step; checkpoint 1 pays 123 coins, the others cycle coins, gems,
// fuel and the three boxes, the second-to-last a mega box.
std::string TestPasses() {
  nlohmann::json cps = nlohmann::json::array();
  for (int i = 0; i < n; ++i) {
    int type = i == 1 ? 0 : i == n - 2 ? 5 : i % 6;
    cps.push_back({{"questPoints", i == 0 ? 0 : 10}, {"rewardQuantity", i == 1 ? 123 : 20 + i}, {"rewardType", type}});
  }
  return nlohmann::json{{"questPasses", {{{"month", 5}, {"checkpoints", cps}}}}}.dump();
}

// The stored int of a key in the save file on disk.
std::optional<int> SavedInt(const std::string& key) {
  std::ifstream in(SaveManager::SavePath());
  auto save = nlohmann::json::parse(in, nullptr, false);
  if (!save.is_object()) return std::nullopt;
  const auto& keys = save["ints"]["_keys"];
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return save["ints"]["_values"][i].get<int>();
  }
  return std::nullopt;
}

class QuestWindowMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    QuestPassManager::I = nullptr;
    auto& object = m.world.CreateGameObject("QuestPassManager");
    engine::DontDestroyOnLoad(object);
    pass = &object.AddComponent<QuestPassManager>();
    pass->UsePasses(TestPasses(), 5);
  }
  void TearDown() override {
    m.Language(0);
    QuestPassManager::openBox = nullptr;
    QuestPassManager::checkpointClaimed = nullptr;
  }
  QuestWindow& Open() {
    m.OpenMenu();
    return *QuestWindow::I;
  }
  // Completes slot `slot`'s quest and claims it from its item.
  void ClaimQuest(QuestWindow& w, int slot) {
    auto record = QuestManager::GetQuestSavedData(slot);
    const QuestStaticData* def = QuestManager::GetQuestStaticData(record);
    ASSERT_NE(def, nullptr) << slot;
    record[QuestManager::QuestDataMember_PROGRESS] = def->GetGoal(slot);
    QuestManager::SetQuestSavedData(slot, record);
    w.UpdateItems(true);
    w.questItems[static_cast<size_t>(slot)]->Clicked();
  }
  QuestPassCheckpoint& Checkpoint(QuestWindow& w, int i) { return *w.checkpoints[static_cast<size_t>(i)]; }
  static void Fits(const engine::Ref<engine::ui::Text>& t) {
    if (t && t->gameObject().activeInHierarchy() && t->enabled()) {
      EXPECT_FALSE(t->isTextOverflowing()) << t->text();
    }
  }

  menu_testing::MenuWorld m;
  QuestPassManager* pass = nullptr;
};

TEST_F(QuestWindowMenu, AClaimedQuestReachesCheckpointOneWhoseClaimPaysOnceAcrossARestart) {
  QuestWindow& w = Open();
  EXPECT_EQ(QuestPassManager::GetState(0), State::Claim) << "a fresh install can claim the first at once";
  EXPECT_EQ(QuestPassManager::LastPassMonth(), 5);
  w.ShowWindow();
  m.RunSeconds(0.6f);
  ClaimQuest(w, 0);
  // The points and the crossed checkpoint are stored at once; the bar only shows them.
  EXPECT_EQ(pass->Points(), 10);
  EXPECT_EQ(QuestPassManager::GetState(1), State::Claim);
  m.RunSeconds(0.6f);
  EXPECT_EQ(w.progressBarPoints, 10);
  int coins = BalanceManager::coins;
  Checkpoint(w, 1).Clicked();
  Checkpoint(w, 1).Clicked();
  EXPECT_EQ(BalanceManager::coins, coins + 123) << "paid once";
  m.RunSeconds(2);
  ASSERT_TRUE(SaveManager::Instance->SaveToDisk());
  engine::platform::WaitForWrites();
  EXPECT_EQ(SavedInt("QuestPassPoints"), 10);
  EXPECT_EQ(SavedInt("QuestPassCheckpoint_1"), 2);
  EXPECT_EQ(SavedInt("coins"), coins + 123);

  SaveManager::Instance->LoadFromDisk();
  BalanceManager::LoadBalance();
  Checkpoint(w, 1).Clicked();
  EXPECT_EQ(BalanceManager::coins, coins + 123) << "a restart does not pay it again";
}

TEST_F(QuestWindowMenu, AKilledCountUpLeavesTheCrossedCheckpointsMarked) {
  QuestWindow& w = Open();
  pass->Points(5);
  w.JumpToStoredPoints();
  w.AddPoints(40);
  WTween::KillAll();
  m.RunSeconds(0.6f);
  for (int i : {1, 2, 3, 4}) EXPECT_EQ(QuestPassManager::GetState(i), State::Claim) << i;
  EXPECT_EQ(QuestPassManager::GetState(5), State::Normal);
  EXPECT_EQ(pass->Points(), 45);
}

TEST_F(QuestWindowMenu, TheStripShowsTheNextCheckpointsProgressAndTheClaimedOnes) {
  QuestWindow& w = Open();
  struct Case {
    const char* what;
    int points;
    int wide;  // the checkpoint with the wide box, -1 for none
    std::string wideText;
  };
  const Case cases[] = {
      {"before any progress", 0, 1, "<color=#ffffff>0<color=#949494>/10"},
      {"exactly at a total", 30, 4, "<color=#ffffff>0<color=#949494>/10"},
      {"inside a step", 37, 4, "<color=#ffffff>7<color=#949494>/10"},
      {"at the end", 310, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pass->Points(c.points);
    w.JumpToStoredPoints();
    for (int i = 0; i < n; ++i) {
      auto& box = *Checkpoint(w, i).progressBarBox;
      bool wide = box.panel_wide->gameObject().activeSelf();
      EXPECT_EQ(wide, i == c.wide) << i;
      if (i == c.wide) {
        EXPECT_EQ(box.text_wide->text(), c.wideText);
      }
    }
  }
  QuestPassManager::SetState(2, State::Claimed);
  w.UpdateCheckpoints();
  EXPECT_TRUE(Checkpoint(w, 2).checkmark->activeSelf());
  EXPECT_EQ(Checkpoint(w, 2).panel->sprite, w._uiDataCollection.spriteCheckpointPanelClaimed);
  EXPECT_FALSE(Checkpoint(w, 3).checkmark->activeSelf());
}

TEST_F(QuestWindowMenu, TheAchievementHearsTheClaimedCountWhenItRisesNotEveryFrame) {
  engine::testing::LogCapture log;
  QuestWindow& w = Open();
  size_t before = log.Count("Setting quest pass progress");
  w.AddPoints(40);
  m.RunSeconds(0.6f);
  EXPECT_EQ(log.Count("Setting quest pass progress"), before) << "nothing was claimed";
  Checkpoint(w, 0).Clicked();
  EXPECT_TRUE(log.Contains("Setting quest pass progress to 1."));
}

TEST_F(QuestWindowMenu, AFailingSlotGetsANewQuestAndTheOthersKeepTheirs) {
  QuestWindow& w = Open();
  // Slot 0 asks for the chests of level 6, whose count fails to come.
  const QuestManager::Record broken = {12, 0, 2, 5};
  QuestManager::SetQuestSavedData(0, broken);
  QuestManager::sectionTotalChests = [](int level, int) -> int {
    if (level == 6) throw std::runtime_error("no chest counts");
    return 3;
  };
  std::vector<QuestManager::Record> before;
  for (int s = 0; s < QuestManager::QUEST_COUNT; ++s) before.push_back(QuestManager::GetQuestSavedData(s));
  engine::testing::LogCapture log;
  w.UpdateItems(true);
  QuestManager::sectionTotalChests = nullptr;
  EXPECT_TRUE(log.Contains("Quest slot 0 failed to refresh: no chest counts; a new quest is drawn for it"));
  EXPECT_NE(QuestManager::GetQuestSavedData(0), broken);
  for (int s = 1; s < QuestManager::QUEST_COUNT; ++s) {
    EXPECT_EQ(QuestManager::GetQuestSavedData(s), before[static_cast<size_t>(s)]) << s;
  }
}

TEST_F(QuestWindowMenu, TheNextCarLabelsShowForFourOrTwoLockedSlots) {
  QuestWindow& w = Open();
  QuestWindowGarageUI& g = *w.garageUI;
  for (auto [locked, four, two] :
       {std::tuple{4, true, false}, {3, false, false}, {2, false, true}, {0, false, false}}) {
    g.ToggleReachNextCarText(locked);
    EXPECT_EQ(g.reachNextCarText_4->gameObject().activeSelf(), four) << locked;
    EXPECT_EQ(g.reachNextCarText_2->gameObject().activeSelf(), two) << locked;
  }
}

TEST_F(QuestWindowMenu, TheWindowAndTheQuestButtonInThreeLanguages) {
  for (auto [language, code] : {std::pair{0, "en"}, {1, "de"}, {6, "ru"}}) {
    SCOPED_TRACE(code);
    m.Language(language);
    QuestWindow& w = Open();
    QuestWindowGarageUI::Quests_Activated(true);
    pass->Points(37);
    QuestPassManager::SetState(0, State::Claimed);
    QuestPassManager::SetState(1, State::Claimed);
    QuestPassManager::SetState(2, State::Claim);
    w.JumpToStoredPoints();
    w.UpdateItems(true);
    m.RunSeconds(2.5f);
    EXPECT_TRUE(w.garageUI->panel->activeSelf());
    Fits(w.garageUI->text);
    m.Shot(std::string("quest_button_") + code + ".png");

    w.ShowWindow();
    m.RunSeconds(1);
    w.passScrollRect->horizontalNormalizedPosition(1);
    m.RunSeconds(1);
    EXPECT_TRUE(w.marker->markerEnabled) << "checkpoint 4 lies off the left edge";
    for (auto& cp : w.checkpoints) {
      Fits(cp->text);
      Fits(cp->progressBarBox->text_wide);
    }
    Fits(w.finalBonusText);
    m.Shot(std::string("quest_window_end_") + code + ".png");
    w.passScrollRect->horizontalNormalizedPosition(0);
    m.RunSeconds(1);
    EXPECT_FALSE(w.marker->markerEnabled);
    m.Shot(std::string("quest_window_") + code + ".png");
  }
}

}  // namespace
