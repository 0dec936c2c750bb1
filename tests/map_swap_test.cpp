// The swap between the garage and the stage map, and the car the map unlocked
// dropping into the garage: only the selected car drops, once per menu, still
// until it is let go, with the back key held off meanwhile; a second landing
// is quiet. Bad progress records still draw the map.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/physics/ui_rigidbody2d.h"
#include "map_world.h"

namespace {

using map_testing::WriteProgress;

// Each test stores a progress, opens the real menu and moves simulated time on between the garage
// and the map, because both the fade and the car's drop are timed. Swap owns that world and keeps
// raw pointers to the two controllers, which are valid only while it lives.
// MenuController::dropCar names the car waiting to drop and is set before MapIn; MapOut then
// decides whether the car picture is lifted. The tests read the picture's height, its rigid body
// and the input block to tell a drop from a car left standing.
struct Swap {
  menu_testing::MenuWorld m;
  MenuController* menu = nullptr;
  MapController* map = nullptr;
  explicit Swap(int level, int section = 1) {
    // The store has to be filled before OpenMenu, since the map is built from it there. The
    // controller pointers can only be fetched afterwards.
    WriteProgress(level, section);
    PlayerPrefsX::SetBool("completedMapTutorial", true);
    m.OpenMenu();
    menu = MenuController::I.get();
    map = MapController::I.get();
  }
  float BodyY() const { return menu->GarageCarPicture()->carBody->rectTransform().anchoredPosition().y; }
  // False also when the car picture carries no rigid body, so an expected false alone doesn't
  // prove that a body exists.
  bool BodySimulated() const {
    auto* rb = menu->GarageCarPicture()->carBody->gameObject().GetComponent<engine::ui::UiRigidbody2D>();
    return rb && rb->simulated();
  }
};

TEST(MapSwap, TheMapButtonAndTheGarageButtonSwapTheViewsBehindTheFader) {
  Swap f(2);
  f.menu->GarageMapBtnClicked();
  f.m.RunSeconds(0.1f);
  EXPECT_FALSE(f.map->IsShown()) << "behind the fader first";
  f.m.RunSeconds(0.5f);
  EXPECT_TRUE(f.map->IsShown());
  EXPECT_TRUE(f.map->mapGarageBtn->interactable());
  EXPECT_FALSE(f.menu->menuFader->gameObject().activeSelf());
  f.map->mapGarageBtn->onClick.Invoke();
  f.m.RunSeconds(0.6f);
  EXPECT_FALSE(f.map->IsShown());
  EXPECT_EQ(f.menu->topbar->transform().parent(), &f.menu->topbarContainer->transform()) << "the top bar is home";

  // A static that outlives this world, hence the reset at the end: left on, it would keep the map
  // shut in later tests.
  GameDataManager::ShowTutorial = true;
  f.menu->GarageMapBtnClicked();
  f.m.RunSeconds(0.6f);
  EXPECT_FALSE(f.map->IsShown()) << "not while the garage tutorial is pending";
  GameDataManager::ShowTutorial = false;
}

TEST(MapSwap, TheUnlockedCarDropsInStillUntilLetGoWithTheBackKeyHeldOff) {
  Swap f(4);
  // Stage 4-1 belongs to car 3, as cars count from 0 and stages from 1, so the waiting car is the
  // selected one and may drop.
  MenuController::dropCar = 3;
  f.menu->MapIn();
  f.m.RunSeconds(0.6f);
  const float rest = f.BodyY();
  f.menu->MapOut();
  EXPECT_EQ(f.BodyY(), 1200) << "lifted above the garage";
  f.m.RunSeconds(1);  // the fade was out after 0.4 s; the drop comes 0.9 s later
  EXPECT_FALSE(f.BodySimulated()) << "held still up there";
  EXPECT_EQ(f.BodyY(), 1200);
  EXPECT_TRUE(f.menu->DropBlockHeld());
  EXPECT_TRUE(engine::InputSystem::Get().blocked()) << "no press and no back key";
  // Now 1.35 s after MapOut: past the drop at 0.4 + 0.9 = 1.3 s, but short of the block's end at
  // 0.4 + 1 = 1.4 s. The next step, to 1.6 s, passes that too.
  f.m.RunSeconds(0.35f);
  EXPECT_EQ(MenuController::dropCar, -1);
  EXPECT_TRUE(f.menu->hasFallenAlready);
  EXPECT_TRUE(f.BodySimulated());
  EXPECT_TRUE(f.menu->DropBlockHeld()) << "for a second after the fade";
  f.m.RunSeconds(0.25f);
  EXPECT_FALSE(f.menu->DropBlockHeld());
  EXPECT_FALSE(engine::InputSystem::Get().blocked());
  f.m.RunSeconds(3);
  EXPECT_LT(f.BodyY(), 600) << "it fell";
  EXPECT_FALSE(f.menu->canShakeCamOnFall) << "the landing shook the garage";
  (void)rest;

  // A second contact with the floor is quiet.
  f.m.RunSeconds(2);
  // Taken after two more seconds so the first landing's shake has died down. The comparison below
  // is exact, so any leftover swing would show as a difference.
  const float still = f.menu->garageBG->localRotation();
  f.menu->OnCarFallen();
  f.m.RunSeconds(0.3f);
  EXPECT_EQ(f.menu->garageBG->localRotation(), still);
}

TEST(MapSwap, AnotherCarSelectedOnTheMapForgetsTheDrop) {
  Swap f(4);
  MenuController::dropCar = 3;
  f.menu->MapIn();
  f.m.RunSeconds(0.6f);
  // Index 6 is stage 6 / 3 + 1 = 3, section 6 % 3 + 1 = 1. The selected car is then 2 while
  // dropCar still says 3.
  f.map->checkpointUIObjects[6]->OnClick();  // 3-1: car 2
  ASSERT_EQ(GameDataManager::I->CarID(), 2);
  // Read after the click, so it is the height of the newly selected car's picture.
  const float rest = f.BodyY();
  f.menu->MapOut();
  f.m.RunSeconds(2.5f);
  EXPECT_EQ(MenuController::dropCar, -1);
  EXPECT_FALSE(f.menu->hasFallenAlready);
  EXPECT_EQ(f.BodyY(), rest) << "nothing dropped";
  EXPECT_FALSE(engine::InputSystem::Get().blocked());
}

TEST(MapSwap, AMenuThatDroppedACarAlreadyLeavesTheNextOneStanding) {
  Swap f(4);
  f.menu->hasFallenAlready = true;
  MenuController::dropCar = 3;
  f.menu->MapIn();
  f.m.RunSeconds(0.6f);
  const float rest = f.BodyY();
  f.menu->MapOut();
  // Checked before any time runs: the lift would happen inside MapOut itself, as the 1200 in the
  // drop test shows.
  EXPECT_EQ(f.BodyY(), rest) << "not lifted out of view for a drop that will not come";
  f.m.RunSeconds(2.5f);
  EXPECT_EQ(f.BodyY(), rest);
  EXPECT_FALSE(engine::InputSystem::Get().blocked());
}

TEST(MapBadInput, AGapInTheUnlocksAndADropFlagOfALockedCarStillDrawTheMap) {
  menu_testing::MenuWorld m;
  WriteProgress(2, 1);
  // Checkpoint indexes run (stage - 1) * 3 + section - 1, so 2-2 is index 4 and 2-3 is index 5.
  PlayerPrefsX::SetBool("level_2_3unlocked", true);  // 2-3 open, 2-2 not
  PlayerPrefsX::SetBool("DroppedCar5", true);        // a car never unlocked
  m.OpenMenu();
  MapController& map = *MapController::I;
  ASSERT_TRUE(map.built());
  ASSERT_EQ(map.checkpointUIObjects.size(), 48u);
  EXPECT_FALSE(map.checkpointUIObjects[4]->checkpointButton->interactable());
  EXPECT_TRUE(map.checkpointUIObjects[5]->checkpointButton->interactable());
  // The highest open checkpoint counts, not the end of the unbroken run, which would be 3 for
  // stage 2-1.
  EXPECT_EQ(map.LastUnlockedIdx(), 5);
  EXPECT_TRUE(map.GetMapCarUIObject(5)->lockParentCG->gameObject().activeSelf()) << "car 5 stays locked";
  // Nothing stored was changed by drawing it.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("level_2_2unlocked", -1), -1);
  // The flag was written through SetBool and is read back as the integer 1.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("DroppedCar5"), 1);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("actualStageId"), 2);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("actualSectionId"), 1);
}

}  // namespace
