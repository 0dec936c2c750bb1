// The quest items, the quest dialog and the result screen's quest rows in the
// development scenes: drawn in English, German and Russian (kept with
// HILLHORDE_KEEP_SHOTS), and what a player would check on them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/text/text_manager.h"
#include "engine/render/render_system.h"
#include "progression/quests/quest_dialog_window.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/quest_item_host.h"
#include "progression/quests/testing/quest_world.h"
#include "scenes/scene_registry.h"

namespace {

using namespace quest_testing;

class QuestViews : public ::testing::Test {
 protected:
  void SetUp() override {
    rs.UseHeadless(1280, 720);
    scenes::RegisterAll(q.world.scenes());
  }
  void TearDown() override {
    TextManager::languageIdx = 0;
    TextManager::ChangeLanguage(0);
  }
  void Open(const std::string& scene, int language) {
    TextManager::languageIdx = language;
    TextManager::ChangeLanguage(language);
    q.world.LoadScene(scene);
    q.world.RunFrames(80);
  }
  void Shot(const std::string& name) {
    auto path = q.world.dataDir() / (name + ".png");
    rs.RequestScreenshot(path.string());
    q.world.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
      std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  QuestItem& Item(int slot) { return *QuestItemHost::I->QuestItems()[static_cast<size_t>(slot)]; }

  QuestWorld q;
  engine::render::RenderSystem& rs = engine::render::RenderSystem::Get();
};

TEST_F(QuestViews, EveryLookAndBothDialogsInThreeLanguagesWithTitlesThatFit) {
  const char* scenes[] = {"questsdemo", "questsdemo_reroll", "questsdemo_getitnow", "questsdemo_result"};
  const std::pair<int, const char*> languages[] = {{0, "en"}, {1, "de"}, {6, "ru"}};
  for (auto [language, code] : languages) {
    for (const char* scene : scenes) {
      SCOPED_TRACE(std::string(scene) + " " + code);
      Open(scene, language);
      if (std::string(scene) == "questsdemo") {
        for (int slot = 0; slot < QuestManager::QUEST_COUNT; ++slot) {
          QuestItem& item = Item(slot);
          if (!item.goalText || !item.mainContent->gameObject().activeSelf()) continue;
          EXPECT_EQ(item.goalText->text().find("(x)"), std::string::npos) << slot;
          EXPECT_FALSE(item.goalText->isTextOverflowing()) << item.goalText->text();
          EXPECT_FALSE(item.progressBarText->isTextOverflowing()) << item.progressBarText->text();
        }
      }
      if (std::string(scene) != "questsdemo" && std::string(scene) != "questsdemo_result") {
        ASSERT_TRUE(QuestDialogWindow::I);
        EXPECT_TRUE(QuestDialogWindow::I->opened);
        EXPECT_FALSE(QuestDialogWindow::I->titleText->isTextOverflowing());
        EXPECT_FALSE(QuestDialogWindow::I->mainText->isTextOverflowing());
      }
      Shot(std::string(scene) + "_" + code);
    }
  }
}

TEST_F(QuestViews, EachSlotShowsItsState) {
  Open("questsdemo", 0);
  EXPECT_EQ(Item(0).state, QuestItem::State::Normal);
  EXPECT_EQ(Item(0).progressBarText->text(), "350/1000");
  EXPECT_EQ(Item(0).goalText->text(), "Drive 1000 m");
  EXPECT_FALSE(Item(0).carImage->gameObject().activeSelf()) << "an any-car quest shows no car";
  EXPECT_EQ(Item(1).state, QuestItem::State::Claimable);
  EXPECT_TRUE(Item(1).claimText->gameObject().activeSelf());
  EXPECT_FALSE(Item(1).progressBar->activeSelf());
  EXPECT_TRUE(Item(1).carImage->gameObject().activeSelf());
  EXPECT_TRUE(Item(2).notifIcon->gameObject().activeSelf()) << "an unseen quest is NEW";
  EXPECT_FALSE(Item(0).notifIcon->gameObject().activeSelf());
  EXPECT_EQ(Item(3).state, QuestItem::State::Cooldown);
  EXPECT_EQ(Item(3).nextQuestText->text(), "Next quest:<br>02 : 14 : 00");
  EXPECT_FALSE(Item(5).refreshIcon->activeSelf()) << "an empty slot has nothing to replace";
  EXPECT_FALSE(Item(5).mainContent->gameObject().activeSelf());
  // The countdown counts on the window.
  engine::Clock::AdvanceTestTime(std::chrono::seconds(5));
  q.world.RunFrames(130);
  EXPECT_EQ(Item(3).nextQuestText->text(), "Next quest:<br>02 : 13 : 55");
}

}  // namespace
