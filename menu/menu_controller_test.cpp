/*
 * Drives a real menu controller through its start-up, opening and garage displays, with test
 * callbacks standing in for the panels, map and survivors that other areas build. The function
 * passed to the fixture's Build fills in the references and hooks a case needs; the test then
 * steps the fixture's world by frames or seconds, or calls the controller directly, and reads back
 * texts, sprites, flags and call counts. Much of the input is static state (the run flags, wallet,
 * drop car and player record), which reaches past a single controller, so table tests build a new
 * fixture for each row and set the values that row depends on.
 */
#include "menu/menu_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/platform/platform.h"
#include "engine/testing/log_capture.h"
#include "menu/testing/menu_fixture.h"
#include "services/local_analytics.h"

namespace {

using menu_testing::MenuFixture;

// The two parts that report by themselves; the start-up routine is the third.
struct ReadyParts {
  // Both stay empty until the menu's start-up calls the matching hook, so a test has to run some
  // frames before it may call them.
  std::function<void()> panel, map;
};

// Holds back the readiness of the panel and the map: the hooks store the ready calls instead of
// making them, and the test decides when each part reports. The hooks refer to the fixture and the
// parts by reference, so both must still exist whenever the menu calls a hook.
MenuController& BuildWithParts(MenuFixture& f, ReadyParts& parts) {
  return f.Build([&](MenuController& m) {
    m.garage.initUpgradePanel = [&](std::function<void()> ready) { parts.panel = std::move(ready); };
    m.map.init = [&](std::function<void()> ready) { parts.map = std::move(ready); };
    // Runs the action at once, as with no chest to collect. The count doubles as a measure of how
    // often the menu opened, since the garage opening passes through this hook.
    m.map.startChestOnboardingOrInvokeAction = [&f](std::function<void()> action) {
      ++f.calls["onboarding"];
      action();
    };
  });
}

TEST(MenuHandshake, TheMenuOpensOnceWhenTheLastOfItsThreePartsReportsInAnyOrder) {
  // Each order of the three reports: P the upgrade panel, M the map, S the menu's own start-up.
  const std::array<const char*, 6> orders = {"PMS", "MPS", "PSM", "MSP", "SPM", "SMP"};
  for (const char* order : orders) {
    MenuFixture f;
    ReadyParts parts;
    MenuController& menu = BuildWithParts(f, parts);
    // Ten frames must be enough for both hooks to be called, yet too few for the routine to
    // finish; otherwise the third report would already be in, and "PMS" would open before its S.
    f.ui.world.RunFrames(10);  // the routine has handed out the ready calls
    ASSERT_TRUE(parts.panel && parts.map) << order;
    for (const char* part = order; *part; ++part) {
      // Checked ahead of each report, so the last round proves that two reports are not enough,
      // whichever two they are.
      EXPECT_TRUE(menu.opening().empty()) << order << " before " << *part;
      if (*part == 'P') parts.panel();
      if (*part == 'M') parts.map();
      // The start-up has no callback to call, so its report comes from letting time pass. In "SPM"
      // the routine has therefore ended before the panel and the map report.
      if (*part == 'S') f.RunSeconds(0.5f);  // the routine's own end
    }
    EXPECT_EQ(menu.opening(), "garage") << order;
    // Reports are counted per part, not per call: a repeat must neither raise the count above 3
    // nor run the opening a second time.
    parts.panel();  // a second report of a part changes nothing
    f.RunSeconds(1);
    EXPECT_EQ(menu.elementsInited, 3) << order;
    EXPECT_EQ(f.calls["onboarding"], 1) << order;
    EXPECT_FALSE(menu.topFader->gameObject().activeSelf()) << order << ": the fader is out";
  }
}

// The first half sets no hooks, so the menu can't wait for either part. The second half lets the
// panel report after 1 s and never lets the map report in time, which leaves the 5 s limit to open
// the garage.
TEST(MenuHandshake, AnAbsentPanelOrMapCountsAsReadyAndOneThatNeverReportsIsNamedAfterFiveSeconds) {
  {
    MenuFixture f;
    MenuController& menu = f.Build();
    EXPECT_TRUE(f.RunToOpening(60));
    EXPECT_EQ(menu.opening(), "garage");
  }
  MenuFixture f;
  ReadyParts parts;
  engine::testing::LogCapture log;
  MenuController& menu = BuildWithParts(f, parts);
  f.RunSeconds(1);
  parts.panel();
  f.RunSeconds(3.5f);
  // 1 s and 3.5 s have been run, so this looks at 4.5 s, just short of the limit.
  EXPECT_TRUE(menu.opening().empty()) << "the map still builds";
  EXPECT_TRUE(f.RunToOpening(60));
  EXPECT_NEAR(f.ui.world.time().realtimeSinceStartup, MenuController::kReadyTimeout, 0.1);
  EXPECT_EQ(menu.opening(), "garage");
  // The message lists the parts still outstanding; the panel reported in time and so must not be
  // named.
  EXPECT_TRUE(log.Contains("[MenuController] Not ready after 5 s: the map; the garage opens without them"))
      << log.Joined();
  // The opening by timeout has already used the one onboarding call, so a late report that opened
  // the menu again would show up as a count of 2.
  parts.map();  // late: the menu is open already
  f.RunSeconds(0.5f);
  EXPECT_EQ(f.calls["onboarding"], 1);
}

TEST(MenuOpening, TheLastRunDecidesBetweenTheLevelUpTheMapAndTheGarage) {
  // The first three fields are the state the last run left behind. Of the rest, animated means the
  // map's level-up animation hook ran, and mapFlagAfter is what justShowMap holds once the menu
  // has opened.
  struct Case {
    bool levelUp, justShowMap, tutorial;
    const char* opening;
    bool mapShown, animated, mapFlagAfter;
  };
  // The rows also fix the priority: with both flags set the level-up wins over the plain map, and
  // a pending tutorial wins over the map request, which stays set for later.
  const Case cases[] = {
      {true, true, false, "level-up", true, true, true},  // the map animation clears the flag, not the opening
      {false, true, false, "map", true, false, false},
      {false, true, true, "garage", false, false, true},  // a pending tutorial keeps the garage
      {false, false, false, "garage", false, false, false},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    // These flags are static and survive the previous row, so every row writes them, including the
    // false ones.
    GameController::isLevelUp = c.levelUp;
    GameController::justShowMap = c.justShowMap;
    bool mapShown = false;
    std::vector<std::string> steps;
    MenuController& menu = f.Build([&](MenuController& m) {
      m.map.showMap = [&](bool shown) { mapShown = shown; };
      m.map.setMapBeforeAnimation = [&] { steps.push_back("before"); };
      m.map.animateMap = [&] { steps.push_back("animate"); };
      m.map.startChestOnboardingOrInvokeAction = [&](std::function<void()> action) {
        steps.push_back("onboarding");
        action();
      };
      m.garage.startTutorial = [&] { steps.push_back("tutorial"); };
    });
    // Has to be set before the opening runs, because that is where the tutorial is weighed against
    // the map.
    GameDataManager::ShowTutorial = c.tutorial;
    ASSERT_TRUE(f.RunToOpening()) << c.opening;
    EXPECT_EQ(menu.opening(), c.opening);
    EXPECT_EQ(mapShown, c.mapShown) << c.opening;
    f.RunSeconds(0.3f);  // the fader has gone
    // Looked up only after the fader's time has passed; the steps recorded by the moment of
    // opening may not include the animation yet.
    const bool animated = std::find(steps.begin(), steps.end(), "animate") != steps.end();
    EXPECT_EQ(animated, c.animated) << c.opening;
    if (c.animated) {
      // The chest first, then the unlock.
      EXPECT_EQ(steps, (std::vector<std::string>{"before", "onboarding", "animate"}));
    }
    EXPECT_EQ(GameController::justShowMap, c.mapFlagAfter) << c.opening;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "tutorial"), c.tutorial ? 1 : 0) << c.opening;
  }
}

TEST(MenuOpening, ACarAddedByAnUpdateDropsInOnceAndIsRememberedAsDropped) {
  MenuFixture f;
  GameDataManager& gdm = f.Record();
  gdm.SetCarID(4);
  gdm.hasNewCarFromUpdate = true;
  f.Build([&](MenuController& m) {
    m.map.prepareForCarDrop = f.Count("prepare");
    m.map.dropCar = f.Count("drop");
  });
  ASSERT_TRUE(f.RunToOpening());
  EXPECT_EQ(f.calls["prepare"], 1);
  EXPECT_EQ(f.calls["drop"], 1);
  EXPECT_FALSE(gdm.hasNewCarFromUpdate);
  // The key ends in the car's id, so the drop is remembered for each car separately.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("DroppedCar4"), 1);

  // At the next start the record's load voids a drop still pending for that car.
  MenuController::ListenToStartUp();
  // The pending drop is static and can outlive a menu. The load clears it to -1 because car 4 is
  // already marked as dropped, and it reaches this state through the listener registered just
  // above.
  MenuController::dropCar = 4;
  gdm.LoadGameData();
  EXPECT_EQ(MenuController::dropCar, -1);
}

// The stage is sent as ten times the level plus the section, so 5-2 becomes "52" and 1-1 becomes
// "11". The last two rows pin the boundary: on 1-1 a tank of 3 is reported and a tank of 4 is not,
// so fuel equal to the cost counts as enough.
TEST(MenuOpening, AnEmptyTankIsReportedOnceWithTheStageAsANumber) {
  struct Case {
    int level, section, fuel;
    bool sent;
  };
  const Case cases[] = {{5, 2, 0, true}, {1, 1, 100, false}, {1, 1, 3, true}, {1, 1, 4, false}};
  for (const Case& c : cases) {
    MenuFixture f;
    GameDataManager& gdm = f.Record();
    gdm.SetActualLevelID(c.level);
    gdm.SetActualSectionID(c.section);
    gdm.SetCurrentFuel(c.fuel);
    // The costs come from the game's own data. If they change, this stops the test with a clear
    // reason instead of a misleading analytics failure.
    ASSERT_EQ(gdm.GetCurrentLevelFuelCost() > c.fuel, c.sent) << "the case's premise";
    engine::testing::LogCapture log;
    f.Build();
    ASSERT_TRUE(f.RunToOpening());
    int sent = 0;
    for (auto& line : services::AnalyticsLog::ReadAll()) {
      if (line["event"] != "fuel_empty") continue;
      ++sent;
      EXPECT_EQ(line["params"]["levelID"], std::to_string(10 * c.level + c.section));
    }
    EXPECT_EQ(sent, c.sent ? 1 : 0) << c.level << "-" << c.section << " fuel " << c.fuel;
  }
}

TEST(MenuGarage, ThePlayButtonsSurvivorsBadgeFollowsTheSectionsState) {
  struct Case {
    bool seen;
    int state;
    double remaining;
    const char* text;  // nullptr: no text shown
    bool check, section, becameEaten;
  };
  // The countdown shows whole minutes and seconds without hours: 75 * 60 + 5.7 is 4505.7 s, the
  // fraction is dropped, and "75:05" remains. A waiting section whose time is negative turns into
  // state 3 and shows the red zero.
  const Case cases[] = {
      {false, 1, 600, nullptr, false, false, false},  // never met a survivor: no section at all
      {true, 0, 600, "-- : --", false, true, false},        {true, 1, 75 * 60 + 5.7, "75:05", false, true, false},
      {true, 1, -1, "<color=red>00:00", false, true, true}, {true, 2, 0, nullptr, true, true, false},
      {true, 3, 0, "<color=red>00:00", false, true, false},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    // Stays at -1 until the menu stores a state. From then on getState returns the stored value,
    // so the menu reads back its own change as it would from a real store.
    int stored = -1;
    MenuController& menu = f.Build([&](MenuController& m) {
      m.playBtnSurvivorsSection = &f.ui.Box("Section", {}, {10, 10}).gameObject();
      m.playBtnSurvivors_Checkmark = &f.ui.Box("Check", {}, {10, 10}).gameObject();
      m.playBtnSurvivors_Text = f.ui.Box("Timer", {}, {10, 10}).gameObject().AddComponent<engine::ui::Text>();
      m.survivors.hasSeenPopup = [&] { return c.seen; };
      m.survivors.getState = [&](int, int) { return stored >= 0 ? stored : c.state; };
      m.survivors.remainingSeconds = [&](int, int) { return c.remaining; };
      m.survivors.setState = [&](int, int, int s) { stored = s; };
    });
    f.ui.world.RunFrames(12);  // a tenth frame has written the countdown
    EXPECT_EQ(menu.playBtnSurvivorsSection->activeSelf(), c.section) << c.state;
    // With the section hidden its children don't matter, so the row's remaining columns are not
    // compared.
    if (!c.section) continue;
    const bool textShown = menu.playBtnSurvivors_Text->gameObject().activeSelf();
    EXPECT_EQ(textShown, c.text != nullptr) << c.state << " " << c.remaining;
    if (c.text && textShown) {
      EXPECT_EQ(menu.playBtnSurvivors_Text->text(), c.text) << c.state;
    }
    EXPECT_EQ(menu.playBtnSurvivors_Checkmark->activeSelf(), c.check) << c.state;
    EXPECT_EQ(stored == 3, c.becameEaten) << c.state;
  }
}

// The bar's fill is the best distance divided by the section's length: half the length gives 0.5,
// and twice the length gives 2, since the fill is not capped at 1. The sprite turns green once the
// full length is reached.
TEST(MenuGarage, StageBarAndMapButtonShowTheSelectedStage) {
  MenuFixture f;
  GameDataManager& gdm = f.Record();
  gdm.SetActualLevelID(2);
  gdm.SetActualSectionID(3);
  const float length = gdm.gameData.GetSectionDistance(2, 3);
  // The two sprites serve as identities to compare; their names and contents play no part in the
  // checks.
  auto green = engine::render::Sprite::Create(nullptr, {}, {}, 100, "green");
  auto yellow = engine::render::Sprite::Create(nullptr, {}, {}, 100, "yellow");
  int claimable = 0;
  MenuController& menu = f.Build([&](MenuController& m) {
    m.stageText = f.ui.Box("Stage", {}, {400, 80}).gameObject().AddComponent<engine::ui::Text>();
    m.stageProgressProgressBar = f.ui.Picture("Bar", {}, {400, 40});
    m.stageProgressProgressBarSprite_Green = green;
    m.stageProgressProgressBarSprite_Yellow = yellow;
    m.mapBtn = f.ui.Picture("Map", {}, {100, 100}).gameObject().AddComponent<engine::ui::Button>();
    m.mapBtnSprite_Regular = green;
    m.mapBtnSprite_Yellow = yellow;
    auto& badge = f.ui.Box("Badge", {}, {40, 40});
    m.mapBtnNotifIcon = badge.gameObject().AddComponent<NotifIcon>();
    m.mapBtnNotifIcon->text = f.ui.Box("Count", {}, {40, 40}, &badge).gameObject().AddComponent<engine::ui::Text>();
    m.map.isAnyChestPanelClaimable = [&] { return claimable > 0; };
    m.map.claimableChestCount = [&] { return claimable; };
  });
  TextManager::stageText = "STAGE";
  struct Case {
    float best;
    float fill;
    bool green;
  };
  for (Case c : {Case{0, 0, false}, Case{length / 2, 0.5f, false}, Case{length, 1, true}, Case{length * 2, 2, true}}) {
    gdm.SetBestDistance(c.best, 2, 3);
    menu.UpdateStageProgressBar();
    EXPECT_FLOAT_EQ(menu.stageProgressProgressBar->fillAmount, c.fill);
    EXPECT_EQ(menu.stageProgressProgressBar->sprite, c.green ? green : yellow) << c.best;
  }
  menu.SetStageName();
  EXPECT_EQ(menu.stageText->text(), "STAGE 2-3");
  auto* mapImage = menu.mapBtn->gameObject().GetComponent<engine::ui::Image>();
  // Going from 2 to 0 also proves the way back: the button must return to its regular sprite and
  // the badge must hide again.
  for (int count : {2, 0}) {
    claimable = count;
    menu.UpdateMapBtn();
    EXPECT_EQ(mapImage->sprite, count ? yellow : green);
    EXPECT_EQ(menu.mapBtnNotifIcon->gameObject().activeSelf(), count > 0);
    if (count) {
      EXPECT_EQ(menu.mapBtnNotifIcon->GetText(), "2");
    }
  }
}

TEST(MenuGarage, TheGamepadShowsItsCursorAndHidesTheSystemOne) {
  MenuFixture f;
  MenuController& menu = f.Build([&](MenuController& m) {
    m.objVirtualCursor = &f.ui.Box("Cursor", {}, {50, 50}).gameObject();
    m.objVirtualCursor->SetActive(false);
  });
  f.ui.world.RunFrames(1);
  engine::SyntheticInput pad(engine::InputSystem::Get());
  struct Step {
    bool gamepad;
    bool cursor, systemCursor;
  };
  // Input is scheduled by frame number, so it starts at the next frame to run. Each step presses
  // on one frame and releases on the following one; running two frames and advancing by two keeps
  // the schedule in step with the world.
  long frame = f.ui.world.time().frameCount + 1;
  // Returning to the gamepad in the third step shows that the switch works in both directions, not
  // just once.
  for (Step s : {Step{true, true, false}, Step{false, false, true}, Step{true, true, false}}) {
    if (s.gamepad) {
      pad.Gamepad(frame, engine::GamepadButton::North, true).Gamepad(frame + 1, engine::GamepadButton::North, false);
    } else {
      pad.Mouse(frame, engine::MouseButton::Right, true, {5, 5})
          .Mouse(frame + 1, engine::MouseButton::Right, false, {5, 5});
    }
    f.ui.world.RunFrames(2);
    frame += 2;
    EXPECT_EQ(menu.objVirtualCursor->activeSelf(), s.cursor);
    EXPECT_EQ(engine::platform::systemCursorVisible(), s.systemCursor);
  }
  // The system cursor belongs to the platform and not to the fixture, so a hidden cursor would
  // carry over into later tests.
  engine::platform::ShowSystemCursor(true);
}

// The pad's input ends with the inner scope, before the menu is built. No new event can tell the
// controller about the device, so it has to ask for the one last used when it starts.
TEST(MenuGarage, AMenuOpenedWhileThePadIsInUseShowsItsCursorAtOnce) {
  MenuFixture f;
  {
    // The pad was used before the menu was there (on the stage that led here).
    engine::SyntheticInput pad(engine::InputSystem::Get());
    const long frame = f.ui.world.time().frameCount + 1;
    pad.Gamepad(frame, engine::GamepadButton::South, true).Gamepad(frame + 1, engine::GamepadButton::South, false);
    f.ui.world.RunFrames(3);
  }
  MenuController& menu = f.Build([&](MenuController& m) {
    m.objVirtualCursor = &f.ui.Box("Cursor", {}, {50, 50}).gameObject();
    m.objVirtualCursor->SetActive(false);
  });
  f.ui.world.RunFrames(1);
  EXPECT_TRUE(menu.objVirtualCursor->activeSelf());
  EXPECT_FALSE(engine::platform::systemCursorVisible());
  engine::platform::ShowSystemCursor(true);
}

// The ratios are 1.78, 1.3, 1.6 and 1.4: 16:10 itself still gets the change, while anything wider,
// or narrower than 4:3, keeps its layout. Inside the range the car's canvas matches width fully
// (0), the bars almost (0.1), and the ground and car pictures move down by 100.
TEST(MenuGarage, ScreensBetweenFourByThreeAndSixteenByTenMatchTheirWidthAndLowerTheCar) {
  struct Case {
    int width, height;
    bool changed;
  };
  for (Case c : {Case{1920, 1080, false}, Case{1300, 1000, false}, Case{1600, 1000, true}, Case{1400, 1000, true}}) {
    MenuFixture f(c.width, c.height);
    engine::ui::Canvas* car = nullptr;
    engine::ui::Canvas* bars = nullptr;
    MenuController& menu = f.Build([&](MenuController& m) {
      car = &f.ui.world.CreateGameObject("CarCanvas").AddComponent<engine::ui::Canvas>();
      bars = &f.ui.world.CreateGameObject("Bars").AddComponent<engine::ui::Canvas>();
      m.carCanvas = car;
      m.topBottomAndBottomBarCanvas = bars;
      m.carGround = f.ui.Box("Ground", {0, -300}, {600, 80});
      m.carUIObjects.push_back(f.ui.Box("Car0", {0, -200}, {400, 200}));
    });
    f.ui.world.RunFrames(1);
    EXPECT_EQ(car->matchWidthOrHeight, c.changed ? 0.f : 0.5f) << c.width;
    EXPECT_EQ(bars->matchWidthOrHeight, c.changed ? 0.1f : 0.5f) << c.width;
    EXPECT_FLOAT_EQ(menu.carGround->anchoredPosition().y, c.changed ? -400.f : -300.f) << c.width;
    EXPECT_FLOAT_EQ(menu.carUIObjects[0]->anchoredPosition().y, c.changed ? -300.f : -200.f) << c.width;
  }
}

}  // namespace

namespace {

TEST(MenuTopBar, ShowsTheWalletAndTankAndRecoloursPricesOnlyWhileTheMenuLives) {
  MenuFixture f;
  MenuController& menu = f.Build([&](MenuController& m) {
    auto& rt = f.ui.Box("TopBar", {0, 480}, {1920, 110});
    auto& bar = rt.gameObject().AddComponent<TopBar>();
    for (auto* text : {&bar.coinsText, &bar.gemsText, &bar.fuelText}) {
      *text = f.ui.Box("Value", {}, {300, 60}, &rt).gameObject().AddComponent<engine::ui::Text>();
    }
    m.topbar = bar;
    m.garage.updatePanels = f.Count("prices");
  });
  ASSERT_TRUE(f.RunToOpening());
  BalanceManager::coins = 1234567;
  BalanceManager::gems = 87;
  GameDataManager::I->SetCurrentFuel(85);
  // Opening the menu may already have recoloured the prices, so the later checks count from here.
  const int pricesBefore = f.calls["prices"];
  menu.UpdateTopBarValues();
  EXPECT_EQ(menu.topbar->coinsText->text(), "1 234 567");
  EXPECT_EQ(menu.topbar->gemsText->text(), "87");
  EXPECT_EQ(menu.topbar->fuelText->text(), "85/100");
  EXPECT_EQ(f.calls["prices"], pricesBefore + 1);

  // Forced values are display only and are not limited by the tank, hence "120/100". They don't
  // recolour prices either: the total of 3 below is one from the update above and one for each of
  // the two wallet changes.
  menu.ForceSetTopBarValues(5, 6, 120);  // a reward shown before it is claimed
  EXPECT_EQ(menu.topbar->coinsText->text(), "5");
  EXPECT_EQ(menu.topbar->gemsText->text(), "6");
  EXPECT_EQ(menu.topbar->fuelText->text(), "120/100");

  BalanceManager::AddCoins(10);
  BalanceManager::SpendGems(1);
  EXPECT_EQ(f.calls["prices"], pricesBefore + 3) << "every change of the wallet recolours the prices";

  // Loading another scene destroys the menu, which must empty both static references. The wallet
  // lives on, so a later change of coins must no longer reach the old controller's hooks.
  f.ui.world.LoadScene("elsewhere", [](engine::Scene&) {});
  EXPECT_FALSE(MenuController::I);
  EXPECT_FALSE(MenuShell::I);
  BalanceManager::AddCoins(10);  // no menu: nothing to recolour, nothing touched
  EXPECT_EQ(f.calls["prices"], pricesBefore + 3);
}

}  // namespace
