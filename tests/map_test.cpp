// The stage map in the menu: its sixteen cards and 48 checkpoints in stage
// order, the road's fill and the strip's scroll for the current stage, and
// what a click on a checkpoint changes.
#include <gtest/gtest.h>

#include "core/text/menu_text_controller.h"
#include "map_world.h"
#include "progression/passes/steel_pass_manager.h"

namespace {

using map_testing::WriteProgress;

// Progress is written to the store, the menu is opened on it, and the built map is compared with
// the stage and section that went in. Checkpoints are addressed by one running index, (stage - 1)
// * 3 + section - 1, which ties together the cards, the road's points and the fill. Tests that
// need one menu use this fixture, whose Open must come before any look at the map; those that walk
// through several cases build a fresh world for each. Clicks are judged by the game data, the
// stored values and the garage behind the map.
class MapMenu : public ::testing::Test {
 protected:
  // Runs even when a test stops at a failed ASSERT, so the next test starts from language 0.
  void TearDown() override { m.Language(0); }
  MapController& Open(int level, int section, bool finished = false) {
    WriteProgress(level, section, finished);
    m.OpenMenu();
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function
    // returning void.
    EXPECT_TRUE(MapController::I && MapController::I->built());
    return *MapController::I;
  }
  menu_testing::MenuWorld m;
};

TEST_F(MapMenu, TheBuiltMapHasSixteenCardsOfThreeCheckpointsInStageOrder) {
  MapController& map = Open(1, 1);
  ASSERT_EQ(map.mapCardUIObjects.size(), 16u);
  ASSERT_EQ(map.checkpointUIObjects.size(), 48u);
  // Index 7, for example, has to be stage 7 / 3 + 1 = 3 and section 7 % 3 + 1 = 2, and
  // CheckpointIdx(3, 2) has to lead back to 7.
  for (int idx = 0; idx < 48; ++idx) {
    const auto& cp = map.checkpointUIObjects[static_cast<size_t>(idx)];
    EXPECT_EQ(cp->levelId, idx / 3 + 1) << idx;
    EXPECT_EQ(cp->sectionId, idx % 3 + 1) << idx;
    EXPECT_EQ(MapController::CheckpointIdx(cp->levelId, cp->sectionId), idx);
  }
  for (const auto& card : map.mapCardUIObjects) {
    for (const auto& marker : card->checkpointMarkers) EXPECT_FALSE(marker->gameObject().activeSelf());
  }
  // The road runs left to right through every checkpoint.
  ASSERT_EQ(map.roadLR->points.size(), 48u);
  // Strictly greater, so two checkpoints sharing an x would fail as well.
  for (size_t i = 1; i < 48; ++i) EXPECT_GT(map.roadLR->points[i].x, map.roadLR->points[i - 1].x) << i;
  EXPECT_GT(map.roadLR->resolution, 0);
  EXPECT_FALSE(map.IsShown()) << "the build ends hidden";
  EXPECT_FALSE(MapController::isUnlockAnimationPlaying);
}

TEST(MapFill, TheFillReachesTheLastOpenCheckpointAndCoversAFinishedGame) {
  struct Case {
    int level, section;
    bool finished;
    int filledTo;  // -1: the whole road
  };
  // Stage 3-2 gives (3 - 1) * 3 + 1 = 7 and 1-1 gives 0. A finished game stands on 16-3, index 47,
  // yet its fill must run beyond that checkpoint instead of stopping there.
  for (const Case c : {Case{1, 1, false, 0}, Case{3, 2, false, 7}, Case{16, 3, true, -1}}) {
    menu_testing::MenuWorld world;
    WriteProgress(c.level, c.section, c.finished);
    world.OpenMenu();
    MapController& map = *MapController::I;
    const float width = map.roadFill->sizeDelta.x;
    if (c.filledTo < 0) {
      EXPECT_TRUE(GameDataManager::I->GameFinished());
      const float end = map.leftSidePoint->ScreenToLocal(map_testing::CheckpointAt(map, 47)).x;
      EXPECT_GE(width, 10000);
      EXPECT_GT(width, end) << "the whole road";
      continue;
    }
    // The checkpoint's screen position is brought into the local space of the road's left end, so
    // its x can be compared directly with the fill's width.
    const float x = map.leftSidePoint->ScreenToLocal(map_testing::CheckpointAt(map, c.filledTo)).x;
    EXPECT_NEAR(width, x, 0.5f) << c.level << "-" << c.section;
    // Matters for 1-1: even the first checkpoint has a stretch of filled road before it.
    EXPECT_GT(width, 0);
    // The marker sits on the current stage.
    const auto& cp = map.checkpointUIObjects[static_cast<size_t>(c.filledTo)];
    EXPECT_EQ(map.actualCheckpointMarker->anchoredPosition(), cp->rectTransform->anchoredPosition());
  }
}

TEST(MapScroll, TheCurrentCarsCardIsInViewAndTheStripNeverRunsPastItsEnd) {
  struct Case {
    int car;
    int firstCardInView;
  };
  // Cars 0 and 1 start the strip; car 15 shows the last three cards, 13 widths in.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{5, 4}, Case{14, 13}, Case{15, 13}, Case{-3, 0}, Case{40, 13}}) {
    EXPECT_FLOAT_EQ(MapController::ScrollXFor(c.car, 640, 16, 3), -640.f * static_cast<float>(c.firstCardInView))
        << "car " << c.car;
  }
}

TEST_F(MapMenu, TheStripOpensOnTheCurrentCar) {
  MapController& map = Open(6, 2);
  // Stage 6 is car 5, so card 4 leads the strip, as in the table for ScrollXFor.
  EXPECT_NEAR(map.mapCardsScrollRect->content->anchoredPosition().x, -4 * 640, 0.5f);
}

TEST_F(MapMenu, AClickOnAnOpenCheckpointSelectsItsStageAndTheGarageFollows) {
  MapController& map = Open(3, 2);
  GameDataManager& gdm = *GameDataManager::I;
  // Goes through the button's own event, so the link from button to handler is tested along with
  // the handler.
  map.checkpointUIObjects[4]->checkpointButton->onClick.Invoke();  // 2-2
  EXPECT_EQ(gdm.LevelID(), 2);
  EXPECT_EQ(gdm.SectionID(), 2);
  EXPECT_EQ(gdm.CarID(), 1);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("actualStageId"), 2);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("actualSectionId"), 2);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("actualCarIndex"), 1);
  EXPECT_EQ(SteelPassManager::I->lastSelectedLevelID, 3) << "the level before the click";
  EXPECT_EQ(map.actualCheckpointMarker->anchoredPosition(),
            map.checkpointUIObjects[4]->rectTransform->anchoredPosition());
  EXPECT_TRUE(MenuController::I->carUIObjects[1]->gameObject().activeSelf()) << "the garage shows car 1";
  EXPECT_FALSE(MenuController::I->carUIObjects[2]->gameObject().activeSelf());
}

TEST_F(MapMenu, LockedCheckpointsAndClicksDuringTheLevelUpChangeNothing) {
  MapController& map = Open(3, 2);
  GameDataManager& gdm = *GameDataManager::I;
  // Index 8 is stage 3, section 3, one past the current 3-2. A stage's third section has its own
  // locked sprite, 4; index 9 is 4-1, a first section, and takes sprite 3.
  const auto& locked = map.checkpointUIObjects[8];  // 3-3
  EXPECT_FALSE(locked->checkpointButton->interactable());
  EXPECT_EQ(locked->checkpointImg->sprite, locked->checkpointSprites[4]) << "the locked finish";
  EXPECT_EQ(map.checkpointUIObjects[9]->checkpointImg->sprite, map.checkpointUIObjects[9]->checkpointSprites[3]);
  // Called directly, past the button that is not interactable: the handler itself has to refuse a
  // locked checkpoint.
  locked->OnClick();
  EXPECT_EQ(gdm.LevelID(), 3);
  EXPECT_EQ(gdm.SectionID(), 2);
  // Checkpoint 0 is open, so only this flag can stop the click. It is static and must be put back,
  // or clicks in later tests would be ignored too.
  MapController::isUnlockAnimationPlaying = true;
  map.checkpointUIObjects[0]->OnClick();
  EXPECT_EQ(gdm.LevelID(), 3);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("actualStageId"), 3);
  MapController::isUnlockAnimationPlaying = false;
}

TEST(MapLook, TheMapDrawsInEnglishGermanAndRussian) {
  struct Case {
    int language;
    int level, section;
    bool finished;
    const char* shot;
  };
  const Case cases[] = {{0, 1, 1, false, "map_car0_en.png"},
                        {1, 8, 2, false, "map_car7_de.png"},
                        {6, 16, 3, true, "map_finished_ru.png"}};
  for (const Case& c : cases) {
    menu_testing::MenuWorld world;
    WriteProgress(c.level, c.section, c.finished);
    world.Language(c.language);
    world.OpenMenu();
    // The map is built hidden, so it has to be faded in before labels are active and the picture
    // shows it. One second outlasts the fade.
    MenuController::I->MapIn();
    world.RunSeconds(1);
    ASSERT_TRUE(MapController::I->IsShown());
    for (const auto& t : MenuTextController::I->mapStageTexts) {
      // Labels that are not on display are skipped; only what the player can see is measured.
      if (t->gameObject().activeInHierarchy()) {
        EXPECT_FALSE(t->isTextOverflowing()) << t->text();
      }
    }
    EXPECT_FALSE(MenuTextController::I->mapGarageText->isTextOverflowing());
    world.Shot(c.shot);
    world.Language(0);
  }
}

}  // namespace
