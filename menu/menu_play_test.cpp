/*
 * Checks what a press on Play does to the fuel, the play button, the input block and the scene.
 * Each test builds its own PlayWorld, opens the menu through it, presses Play and, where loading
 * matters, runs time on to see whether the loading scene comes up. Fuel is set before the menu
 * opens, the tutorial flag after it.
 */
#include <gtest/gtest.h>

#include "core/startup/scene_controller.h"
#include "engine/testing/log_capture.h"
#include "menu/menu_controller.h"
#include "menu/testing/menu_fixture.h"
#include "services/local_analytics.h"

namespace {

using menu_testing::MenuFixture;

// A menu that can open a stage's loading screen, its shop offer counted.
struct PlayWorld {
  // The loading scene is registered with an empty builder, so it can open without content. The
  // name of the stage to load is static and is cleared, or one left by an earlier test could
  // satisfy a check.
  PlayWorld() {
    f.ui.world.scenes().Register("menuToGameLoadingScene", [](engine::Scene&) {});
    SceneController::sceneToLoad.clear();
  }
  MenuController& Open() {
    MenuController& menu = f.Build([this](MenuController& m) { m.shop.openNotEnoughFuel = f.Count("notEnough"); });
    EXPECT_TRUE(f.RunToOpening());
    return menu;
  }
  // Counts over the whole log, so a test has to compare the numbers before and after its presses.
  static int PlayCoinsEvents() {
    int n = 0;
    for (auto& line : services::AnalyticsLog::ReadAll()) n += line["event"] == "play_coins" ? 1 : 0;
    return n;
  }
  bool Loading() { return f.ui.world.scene().name() == "menuToGameLoadingScene"; }

  MenuFixture f;
};

// The event is sent before the fuel is compared, so two presses without enough fuel send two,
// while after a payment the second press returns before sending.
TEST(Play, PaysTheStagesFuelOnceOrOpensTheShopsOfferWhenShort) {
  struct Case {
    const char* what;
    int fuel, tankLevel;
    int left;  // -1: not paid
  };
  // The cost is 4: 150 leaves 146 and 180 leaves 176, while 3 is too little and stays 3.
  const Case cases[] = {
      {"exactly the cost", 4, 0, 0},
      {"above the tank after a bought pack", 150, 0, 146},
      {"one short", 3, 0, -1},
      {"a bigger tank", 180, 2, 176},
  };
  for (const Case& c : cases) {
    PlayWorld w;
    MenuFixture& f = w.f;
    GameDataManager& gdm = f.Record();
    PlayerPrefsBridge::SetInt("TankLevel", c.tankLevel);
    gdm.SetCurrentFuel(c.fuel, true);
    // Every expected rest below is worked out from this cost, so the test stops here if it
    // differs.
    ASSERT_EQ(gdm.GetCurrentLevelFuelCost(), 4) << "stage 1-1's cost in the balance asset";
    MenuController& menu = w.Open();
    const int eventsBefore = PlayWorld::PlayCoinsEvents();
    menu.PlayButtonPressed();
    menu.PlayButtonPressed();  // a second press before the fade pays nothing more
    EXPECT_EQ(PlayWorld::PlayCoinsEvents() - eventsBefore, c.left < 0 ? 2 : 1) << c.what;
    if (c.left < 0) {
      EXPECT_EQ(gdm.CurrentFuel(), c.fuel) << c.what;
      EXPECT_EQ(f.calls["notEnough"], 2) << c.what;
      EXPECT_TRUE(menu.playBtn->interactable()) << c.what;
      // Time runs on to show that no load starts late either.
      f.RunSeconds(1);
      EXPECT_FALSE(w.Loading()) << c.what;
    } else {
      EXPECT_EQ(PlayerPrefsBridge::GetInt("CurrentFuel", -1), c.left) << c.what;
      EXPECT_FALSE(menu.playBtn->interactable()) << c.what;
      EXPECT_EQ(f.calls["notEnough"], 0) << c.what;
      f.RunSeconds(0.5f);  // the fade, then the stage through its loading screen
      EXPECT_TRUE(w.Loading()) << c.what;
      EXPECT_EQ(SceneController::sceneToLoad, "lvl_1_1") << c.what;
      EXPECT_EQ(PlayerPrefsBridge::GetInt("CurrentFuel", -1), c.left) << c.what;
    }
  }
}

// The tutorial flag is raised after the menu has opened, in memory and in the store, so that both
// can be seen to change at the press itself.
TEST(Play, TheFirstPlayAfterTheTutorialStoresItDoneBeforeTheFadeAndOpensTheRealStage) {
  PlayWorld w;
  MenuController& menu = w.Open();
  GameDataManager::ShowTutorial = true;
  PlayerPrefsX::SetBool("showTutorial", true);
  engine::testing::LogCapture log;
  menu.PlayButtonPressed();
  EXPECT_FALSE(GameDataManager::ShowTutorial);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("showTutorial", -1), 0) << "stored before the fade ends";
  EXPECT_TRUE(menu.topFader->gameObject().activeSelf());
  EXPECT_FALSE(w.Loading());
  EXPECT_TRUE(log.Contains("Attribution: the tutorial is complete"));
  w.f.RunSeconds(0.5f);
  EXPECT_EQ(SceneController::sceneToLoad, "lvl_1_1");
}

// The back key's method is called directly, past the input system; BackKeyHeld finds the input
// blocked, so the quit window must stay closed.
TEST(Play, AfterPlayThePointerAndTheBackKeyCanNoLongerReachTheMenu) {
  PlayWorld w;
  MenuController& menu = w.Open();
  EXPECT_FALSE(engine::InputSystem::Get().blocked()) << "open: the menu takes presses";
  menu.PlayButtonPressed();
  EXPECT_TRUE(engine::InputSystem::Get().blocked());
  menu.BackButtonClicked();
  w.f.ui.world.RunFrames(2);
  EXPECT_FALSE(menu.quitWindow->gameObject().activeSelf());
}

}  // namespace
