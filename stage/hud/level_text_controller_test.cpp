/*
 * Runs Init on a handful of real labels and compares their texts with the chosen language, the
 * balance data and the tutorial flag. The fixture gives each test a fresh world with a record and
 * a controller. Language and ShowTutorial are static and outlive that world, so TearDown puts them
 * back.
 */
#include "stage/hud/level_text_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data/game_data_manager.h"
#include "core/save/testing/started_save.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/text.h"

namespace {

using engine::ui::Text;

class StageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    save_testing::StartSaveManager(world);
    record = &world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
    auto& go = world.CreateGameObject("texts");
    texts = &go.AddComponent<LevelTextController>();
    auto label = [&](LevelTextController::Label& field) {
      Text& t = world.CreateGameObject("label").AddComponent<Text>();
      // A marker text that Init does not write, so an untouched label can be told from a written
      // one.
      t.text("scene text");
      field = t;
    };
    // The remaining labels stay unbound, so every Init here also runs through the skip for missing
    // labels.
    for (auto* f : {&texts->pauseText, &texts->resumeText, &texts->garageText, &texts->gasHoldText,
                    &texts->chestWindowTitle, &texts->musicText, &texts->resultTenTimesCostText1}) {
      label(*f);
    }
  }
  void TearDown() override {
    // Left false, the flag would carry into the next test, where Init would no longer write the
    // tutorial labels.
    GameDataManager::ShowTutorial = true;
    TextManager::ChangeLanguage(0);
  }
  engine::testing::HeadlessWorld world;
  GameDataManager* record = nullptr;
  LevelTextController* texts = nullptr;
};

TEST_F(StageTexts, TheLabelsReadTheChosenLanguage) {
  struct Case {
    int language;
    const char *pause, *resume, *music;
  };
  // The same labels go through all three languages, so each Init must overwrite the previous one's
  // text. The pause word is the same in the first two cases; the resume and music words show that
  // the switch took place.
  for (Case c : {Case{0, "PAUSE", "RESUME", "MUSIC"}, Case{1, "PAUSE", "WEITER", "MUSIK"},
                 Case{6, "ПАУЗА", "ПРОДОЛЖИТЬ", "МУЗЫКА"}}) {
    TextManager::ChangeLanguage(c.language);
    texts->Init();
    EXPECT_EQ(texts->pauseText->text(), c.pause) << c.language;
    EXPECT_EQ(texts->resumeText->text(), c.resume) << c.language;
    EXPECT_EQ(texts->musicText->text(), c.music) << c.language;
    EXPECT_EQ(texts->garageText->text(), TextManager::garageText) << c.language;
    EXPECT_EQ(texts->resultTenTimesCostText1->text(), "COST") << c.language;
  }
}

TEST_F(StageTexts, TheChestWindowCountsEveryChestOfTheBalanceAsset) {
  // 1 + 2 + 3 and 4 make 10. The -2 counts as 0; if it were subtracted the total would be 8.
  record->gameData.chestsCounts = {{1, 2, 3}, {0, 4, 0}, {-2, 0, 0}};
  TextManager::ChangeLanguage(1);
  texts->Init();
  EXPECT_EQ(texts->chestWindowTitle->text(), TextManager::CHESTS_FOUND + "   <size=130%>1/10");
}

TEST_F(StageTexts, TheHoldHintsAreWrittenOnlyWhileTheTutorialIsPending) {
  TextManager::ChangeLanguage(0);
  // The false case goes first: once "HOLD" has been written, a skipped write could no longer be
  // recognised.
  GameDataManager::ShowTutorial = false;
  texts->Init();
  EXPECT_EQ(texts->gasHoldText->text(), "scene text");
  GameDataManager::ShowTutorial = true;
  texts->Init();
  EXPECT_EQ(texts->gasHoldText->text(), "HOLD");
}

}  // namespace
