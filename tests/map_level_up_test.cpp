// The stage map after a run that opened a stage: the map drawn as before the
// run, the checkpoint popping open, the road filling, the marker gliding, a
// new level's car unlocked and queued to drop into the garage once, the review
// prompt after some stages; a level-up cut short by leaving the menu.
#include <gtest/gtest.h>

#include "core/ui/rate_us_window.h"
#include "map_world.h"
#include "stage/run/game_controller.h"

namespace {

using map_testing::WriteProgress;

// The menu open in the garage at a stage just unlocked, the map shown and
// drawn as before the run; the level-up waits for the test to call it.
struct LevelUp {
  menu_testing::MenuWorld m;
  MapController* map = nullptr;
  // Index of the checkpoint that just opened; the marker starts on idx - 1 and ends here.
  int idx = 0;
  LevelUp(int level, int section, int clickedRateUs = 0) {
    // Progress and flags are written before the menu opens, because the menu and map read them
    // while starting.
    WriteProgress(level, section);
    PlayerPrefsBridge::SetInt("ClickedRateUs", clickedRateUs);
    PlayerPrefsX::SetBool("completedMapTutorial", true);
    m.OpenMenu();
    map = MapController::I.get();
    MenuController::I->MapIn();
    m.RunSeconds(0.6f);
    idx = MapController::CheckpointIdx(level, section);
    map->SetMapBeforeAnimation();
    // Set only after the menu has opened. If it were set earlier, the menu would play the level-up
    // by itself, as the last test shows.
    GameController::isLevelUp = true;
  }
  bool MarkerOn(int checkpoint) const {
    auto at = map->checkpointUIObjects[static_cast<size_t>(checkpoint)]->rectTransform->anchoredPosition();
    // Positions are compared within half a unit, so a rounding remainder at the end of the glide
    // still counts as arrived.
    return (map->actualCheckpointMarker->anchoredPosition() - at).magnitude() < 0.5f;
  }
};

TEST(MapLevelUp, TheMarkerArrivesAfterTwoPointEightSecondsAndANewLevelsCarFollows) {
  // Section 1 opens a new level, and its car has the index level - 1: level 4 brings car 3.
  LevelUp f(4, 1);
  MapController& map = *f.map;
  EXPECT_TRUE(f.MarkerOn(f.idx - 1)) << "drawn as before the run";
  const auto& cp = map.checkpointUIObjects[static_cast<size_t>(f.idx)];
  EXPECT_EQ(cp->checkpointImg->sprite, cp->checkpointSprites[3]);
  EXPECT_FALSE(map.mapGarageBtn->gameObject().activeSelf()) << "a new level hides the way back";
  // Kept from before the animation, since the road is only checked for growth and not for a fixed
  // width.
  const float filledBefore = map.roadFill->sizeDelta.x;

  map.AnimateMap(0.5f);
  EXPECT_FALSE(GameController::isLevelUp);
  EXPECT_TRUE(MapController::isUnlockAnimationPlaying);
  // The waits add up from the AnimateMap call. At 2.7 s the marker is still on its way and at 2.85
  // s it has arrived. The car is due 0.6 s after 2.8 s, at 3.4 s, so it is missing at 3.35 s and
  // queued at 3.45 s.
  f.m.RunSeconds(2.7f);
  EXPECT_FALSE(f.MarkerOn(f.idx));
  EXPECT_GT(map.roadFill->sizeDelta.x, filledBefore);
  EXPECT_EQ(cp->checkpointImg->sprite, cp->checkpointSprites[0]) << "popped open";
  f.m.RunSeconds(0.15f);
  EXPECT_TRUE(f.MarkerOn(f.idx)) << "2.8 s after the call";
  EXPECT_EQ(MenuController::dropCar, -1);
  f.m.RunSeconds(0.5f);
  EXPECT_EQ(MenuController::dropCar, -1) << "the car waits 0.6 s";
  f.m.RunSeconds(0.1f);
  EXPECT_EQ(MenuController::dropCar, 3);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("DroppedCar3"), 1);
  EXPECT_TRUE(MapController::isUnlockAnimationPlaying) << "while the padlock breaks";
  f.m.RunSeconds(8);
  EXPECT_FALSE(MapController::isUnlockAnimationPlaying);
  EXPECT_TRUE(map.mapGarageBtn->gameObject().activeSelf());
  EXPECT_TRUE(map.mapGarageBtn->interactable());
  EXPECT_FALSE(map.GetMapCarUIObject(3)->lockParentCG->gameObject().activeSelf()) << "the padlock is gone";
}

TEST(MapLevelUp, ACarIsQueuedToDropOnceEver) {
  LevelUp f(4, 1);
  // Written after the menu is open and still respected, so the flag is read when the car is due.
  // The 4 s wait goes past the 3.4 s at which it would be queued.
  PlayerPrefsX::SetBool("DroppedCar3", true);
  f.map->AnimateMap(0.5f);
  f.m.RunSeconds(4);
  EXPECT_EQ(MenuController::dropCar, -1) << "dropped before: not queued again";
}

TEST(MapLevelUp, ASecondSectionOpensWithoutACarOrAPrompt) {
  // Section 2 belongs to a level that is already open, so no car follows and the map is free again
  // within 3.5 s.
  LevelUp f(3, 2);
  f.map->AnimateMap(0.5f);
  f.m.RunSeconds(3.5f);
  EXPECT_TRUE(f.MarkerOn(f.idx));
  EXPECT_EQ(MenuController::dropCar, -1);
  EXPECT_FALSE(MapController::isUnlockAnimationPlaying);
  EXPECT_TRUE(f.map->mapGarageBtn->interactable());
  EXPECT_FALSE(RateUsWindow::I->window->gameObject().activeSelf());
}

TEST(MapLevelUp, TheReviewPromptFollowsSomeUnlocksUnlessThePlayerRated) {
  struct Case {
    int level, section, clickedRateUs;
    bool opens;
  };
  // Finishing the unlock of 1-3 or 3-3 brings the prompt and 2-3 does not; a player who has rated
  // never sees it in these cases. Each case gets its own world, so one prompt can't leak into the
  // next.
  for (const Case c :
       {Case{1, 3, 0, true}, Case{3, 3, 0, true}, Case{2, 3, 0, false}, Case{3, 3, 1, false}, Case{1, 3, 1, false}}) {
    LevelUp f(c.level, c.section, c.clickedRateUs);
    f.map->AnimateMap(0.5f);
    f.m.RunSeconds(3.6f);
    EXPECT_EQ(RateUsWindow::I->window->gameObject().activeSelf(), c.opens)
        << c.level << "-" << c.section << " rated " << c.clickedRateUs;
  }
}

TEST(MapLevelUp, WithoutTheFlagOrAfterTheLastLevelTheMapOnlyClearsItsFlags) {
  LevelUp f(5, 2);
  GameController::isLevelUp = false;
  f.map->AnimateMap(0.5f);
  f.m.RunSeconds(3.5f);
  EXPECT_FALSE(f.MarkerOn(f.idx)) << "nothing moves without a level-up";
  EXPECT_TRUE(f.map->mapGarageBtn->interactable());

  // With the game finished even a set flag plays nothing: the checks follow with no frame in
  // between, so AnimateMap has to clear everything before it returns.
  GameDataManager::I->FinishGame(true);
  GameController::isLevelUp = true;
  f.map->AnimateMap(0.5f);
  EXPECT_FALSE(GameController::isLevelUp);
  EXPECT_FALSE(MapController::isUnlockAnimationPlaying);
  EXPECT_TRUE(f.map->mapGarageBtn->interactable());
}

TEST(MapLevelUp, ALevelUpCutShortByLeavingTheMenuLeavesNothingBehind) {
  LevelUp f(4, 1);
  f.map->AnimateMap(0.5f);
  // Between the marker's arrival at 2.8 s and the car at 3.4 s, so the delayed step is still
  // waiting when the scene is replaced.
  f.m.RunSeconds(3.1f);  // the car's delayed unlock is pending
  ASSERT_TRUE(MapController::isUnlockAnimationPlaying);
  f.m.world.LoadScene("menu");
  ASSERT_TRUE(f.m.world.RunUntil([] { return MapController::I && MapController::I->built(); }, 600));
  // The flag is static and outlives the scene, so it has to be cleared when the map goes or is
  // rebuilt.
  EXPECT_FALSE(MapController::isUnlockAnimationPlaying) << "the new menu's clicks are not held";
  f.m.RunSeconds(3);
  EXPECT_EQ(MenuController::dropCar, -1) << "the gone map's delayed step did not run";
  EXPECT_TRUE(MapController::I->checkpointUIObjects[0]->checkpointButton->interactable());
}

TEST(MapLevelUp, TheMenuOpensOnTheLevelUpAfterARun) {
  menu_testing::MenuWorld m;
  WriteProgress(2, 1);
  PlayerPrefsX::SetBool("completedMapTutorial", true);
  // Here the flag is set before the menu opens, so the menu itself picks the level-up and nobody
  // calls AnimateMap.
  GameController::isLevelUp = true;
  m.OpenMenu();
  EXPECT_EQ(MenuController::I->opening(), "level-up");
  EXPECT_TRUE(MapController::I->IsShown());
  m.RunSeconds(4);
  EXPECT_EQ(MenuController::dropCar, 1);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("DroppedCar1"), 1);
}

}  // namespace
