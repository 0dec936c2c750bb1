// The result screen's quest rows on a real stage: which slots get a row, where
// each row starts counting, and the catcher that jumps every row to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/testing/quest_world.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/scene_registry.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/hud/result_quest_controller.h"
#include "stage/hud/result_screen_controller.h"
#include "stage/run/result_screen_data.h"

namespace {

using namespace quest_testing;

int DriveDefinition() {
  for (const auto& d : QuestManager::Definitions().questDataItems) {
    if (d.type == Types::Drive) return d.ID;
  }
  return -2;
}

std::string Shown(const QuestItem& row) { return row.progressBarText ? row.progressBarText->text() : ""; }

TEST(ResultQuestRows, TheFirstFourMovedSlotsCountFromBeforeTheRunAndTheCatcherEndsThem) {
  QuestWorld q;
  engine::render::RenderSystem::Get().UseHeadless(1280, 720);
  Layers::RegisterNames();
  // Stored progress per slot, and what the run added: slot 0 gained more than it holds.
  const int stored[] = {5, 300, 40, 6000, 120};
  const int gained[] = {10, 150, 0, 5000, 99};
  for (int s = 0; s < 5; ++s) q.Slot(s, {DriveDefinition(), stored[s], 0, -1});
  scenes::RegisterAll(q.world.scenes());
  q.world.LoadScene("lvl_1_1");
  q.world.RunFrames(1);
  ResultQuestController* rows = ResultQuestController::I.get();
  ASSERT_NE(rows, nullptr);
  q.quests->questProgressesThisRun = {};
  q.quests->questProgressesThisRun[4] = 7;  // a fifth slot: no row is left for it
  for (int s = 0; s < 5; ++s) {
    if (s != 4) q.quests->questProgressesThisRun[static_cast<size_t>(s)] = gained[s];
  }
  q.quests->questProgressesThisRun[5] = 1;
  rows->PrepareForAnimation();
  EXPECT_EQ(rows->ShowableQuestsCount(), 4);
  rows->ShowQuestsAnimated();
  const int expectedSlots[] = {0, 1, 3, 4};
  const int startsAt[] = {0, 150, 1000, 113};
  for (int r = 0; r < 4; ++r) {
    const QuestItem& row = *rows->questItems[static_cast<size_t>(r)];
    EXPECT_EQ(row.index, expectedSlots[r]) << r;
    EXPECT_EQ(row.temporaryProgress, startsAt[r]) << r;
  }
  q.world.RunFrames(30);  // slid in, still waiting to count
  ASSERT_TRUE(rows->inputCatcher->activeSelf());
  std::string before[4];
  for (int r = 0; r < 4; ++r) before[r] = Shown(*rows->questItems[static_cast<size_t>(r)]);
  EXPECT_EQ(before[1].rfind("150/", 0), 0u) << before[1];
  rows->InputCatcherClicked();
  EXPECT_FALSE(rows->inputCatcher->activeSelf());
  EXPECT_FALSE(ResultQuestController::questCounting);
  for (int r = 0; r < 4; ++r) {
    QuestItem& row = *rows->questItems[static_cast<size_t>(r)];
    const std::string atTheEnd = Shown(row);
    row.UpdateUI_ResultScreen(-1);
    EXPECT_EQ(atTheEnd, Shown(row)) << "row " << r << " shows its stored progress";
  }
  EXPECT_NE(before[1], Shown(*rows->questItems[1]));
}

// Pictures to look at (HILLHORDE_KEEP_SHOTS=DIR keeps them): a lost run that
// moved three quests, its rows beside the window while they count.
TEST(ResultQuestRowsLook, RowsCountBesideTheWindowInEnglishAndGerman) {
  const std::pair<int, const char*> languages[] = {{0, "en"}, {1, "de"}};
  for (auto [language, code] : languages) {
    SCOPED_TRACE(code);
    QuestWorld q;
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    Layers::RegisterNames();
    TextManager::languageIdx = language;
    TextManager::ChangeLanguage(language);
    q.quests->LoadQuestTitles();
    const auto& defs = QuestManager::Definitions().questDataItems;
    ASSERT_GE(defs.size(), 3u);
    // The first row counts from 100 to 400 while the picture is taken; the third has reached its goal.
    const int stored[] = {400, 12, 10}, gained[] = {300, 8, 4};
    for (int s = 0; s < 3; ++s) q.Slot(s, {defs[static_cast<size_t>(s)].ID, stored[s], 0, -1});
    ResultScreenController::delay = 0;
    scenes::RegisterAll(q.world.scenes());
    q.world.LoadScene("lvl_1_1");
    q.world.RunFrames(1);
    q.quests->questProgressesThisRun = {};
    for (int s = 0; s < 3; ++s) q.quests->questProgressesThisRun[static_cast<size_t>(s)] = gained[s];
    ResultScreenData d;
    d.sectionLength = 500;
    d.distance = d.bestDistance = 200;
    d.zombiesHit = 4;
    d.distanceCoins = 40;
    d.zombieCoins = 20;
    d.totalCoins = 60;
    LevelUIController::I->ShowGameLostRS(d);
    // Dimmed, in, aside, the rows in and the first one counting.
    q.world.RunFrames(static_cast<int>((0.2f + 0.4f + 0.4f + 0.5f + 0.9f) * 60));
    ResultQuestController* rows = ResultQuestController::I.get();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->inputCatcher->activeSelf()) << "still counting";
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(rows->questItems[static_cast<size_t>(r)]->gameObject().activeSelf()) << r;
    EXPECT_FALSE(rows->questItems[3]->gameObject().activeSelf());
    const auto path = q.world.dataDir() / (std::string("result_quest_rows_") + code + ".png");
    engine::render::RenderSystem::Get().RequestScreenshot(path.string());
    q.world.RunFrames(1);
    EXPECT_TRUE(std::filesystem::exists(path));
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS"))
      std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    ResultScreenController::delay = 0;
    TextManager::languageIdx = 0;
    TextManager::ChangeLanguage(0);
  }
}

}  // namespace
