// The HUD's display on a real stage: the canvas on 4:3 screens, the section
// bar and its marks, the gauges, the counters, the lights and the warning banner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "stage/hud/dashboard_controller.h"
#include "tests/hud_rig.h"

namespace stagetest {
namespace {

using engine::ui::CanvasGroup;
using engine::ui::RectTransform;

float StartX() { return LevelController::I->startPosition->transform().position().x; }

// Puts the car at `dx` past the start line, a little above the road there.
void PlaceCar(HudRig& rig, float dx) {
  CarController& car = *rig.car();
  float x = StartX() + dx;
  engine::Vec2 at{x, car.transform().position().y + 1};
  // Body and transform are set together, so that neither brings the old place back when physics
  // next syncs them.
  car._rigidbody2D->position(at);
  car.transform().position(at);
}

// The ratio must lie strictly between 1.3 and 1.4: 1024/768 is 1.333 and matches by width, while
// 1300/1000 and 1400/1000 sit on the limits and don't. A height of 0 has no ratio and must give
// false.
TEST(StageHud, TheCanvasMatchesTheWidthOnlyOnScreensStrictlyBetween1_3And1_4) {
  struct Case {
    float w, h;
    bool byWidth;
  };
  for (Case c : {Case{1024, 768, true}, Case{1330, 1000, true}, Case{1300, 1000, false}, Case{1400, 1000, false},
                 Case{1280, 720, false}, Case{640, 0, false}}) {
    EXPECT_EQ(LevelUIController::MatchesWidth(c.w, c.h), c.byWidth) << c.w << "x" << c.h;
  }
  for (Case c : {Case{1024, 768, true}, Case{1280, 720, false}}) {
    HudRig rig("lvl_1_1");
    // Set before Start(), so the canvas picks its match value for this screen: 0 follows the width
    // alone, 0.5 weighs width and height equally.
    engine::render::RenderSystem::Get().UseHeadless(static_cast<int>(c.w), static_cast<int>(c.h));
    LevelUIController& hud = rig.Start();
    EXPECT_EQ(hud.canvas->matchWidthOrHeight, c.byWidth ? 0.f : 0.5f) << c.w << "x" << c.h;
  }
}

TEST(StageHud, TheBarFollowsTheCarAndTheBestMarkSitsAtTheBestDistance) {
  struct Case {
    const char* what;
    float best, carDx;
    float fill;
    bool bestShown;
    float bestAt;  // of the bar's width
    bool skullGreen;
  };
  // The numbers fit a section about 500 long: 50 past the start fills 0.1, and a best of 250 sits
  // at half. The car at -8 or 520 is outside the section and its fill is held to 0 or 1; a best of
  // 9999 is held to the bar's right end. Only that last case turns the skull green.
  const Case cases[] = {
      {"never driven", 0, 50, 0.1f, false, 0, false},
      {"behind the start, best halfway", 250, -8, 0, true, 0.5f, false},
      {"past the finish, best beyond the section", 9999, 520, 1, true, 1, true},
  };
  for (const Case& c : cases) {
    HudRig rig("lvl_1_1");
    rig.record->SetBestDistance(c.best, 1, 1);
    LevelUIController& hud = rig.Start();
    ASSERT_EQ(hud.sectionLength, rig.record->gameData.GetSectionDistance(1, 1)) << c.what;
    PlaceCar(rig, c.carDx);
    rig.Seconds(0.2f);
    EXPECT_NEAR(hud.currentDistanceBarFill->fillAmount, c.fill, 0.01f) << c.what;
    EXPECT_EQ(hud.bestDistanceMarker->gameObject().activeSelf(), c.bestShown) << c.what;
    engine::Rect bar = hud.currentDistanceBar->GetComponent<RectTransform>()->screenBounds();
    if (c.bestShown) {
      EXPECT_NEAR(hud.bestDistanceMarker->transform().position().x, bar.x + bar.width * c.bestAt, 1) << c.what;
    }
    // Allows 6 pixels where the best mark gets 1, because the car goes on moving under physics
    // during the 0.2 s.
    EXPECT_NEAR(hud.currentDistanceMarker->transform().position().x, bar.x + bar.width * c.fill, 6) << c.what;
    engine::ui::Image& skull = *hud.distanceBarSkulls[0];
    EXPECT_EQ(skull.color == hud.COLOR_GREEN, c.skullGreen) << c.what;
    EXPECT_EQ(skull.GetComponent<CanvasGroup>()->enabled(), c.skullGreen) << c.what;
  }
}

TEST(StageHud, ASectionOfNoLengthLeavesTheBarEmptyWithNeitherMark) {
  HudRig rig("lvl_1_1");
  // A share of the bar is distance over length, which has no value for a length of 0. The car at
  // 60 and the stored best of 120 would both have a mark in a normal section, so hidden marks here
  // come from the length alone.
  rig.record->gameData.sectionDistances[static_cast<size_t>(GameData::checkpointIdx(1, 1))] = 0;
  rig.record->SetBestDistance(120, 1, 1);
  LevelUIController& hud = rig.Start();
  PlaceCar(rig, 60);
  rig.Seconds(0.3f);
  EXPECT_EQ(hud.currentDistanceBarFill->fillAmount, 0);
  EXPECT_FALSE(hud.bestDistanceMarker->gameObject().activeSelf());
  EXPECT_FALSE(hud.currentDistanceMarker->gameObject().activeSelf());
}

TEST(StageHud, LaterSectionsShowTheFinishedOnesFullAndGreen) {
  HudRig rig("lvl_2_3");
  LevelUIController& hud = rig.Start();
  // In section 3 the indexes 0 and 1 are the finished sections and 2 is the current one. Finished
  // bars are also dimmer, with an alpha of 0.15 against 0.5.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(hud.distanceBarFills[i]->fillAmount, 1) << i;
    EXPECT_EQ(hud.distanceBarSkulls[i]->color, hud.COLOR_GREEN) << i;
    EXPECT_EQ(hud.distanceBarCGs[i]->alpha, 0.15f) << i;
  }
  EXPECT_EQ(hud.currentDistanceBar.get(), hud.distanceBars[2].get());
  EXPECT_EQ(hud.currentDistanceBarFill->fillAmount, 0);
  EXPECT_EQ(hud.distanceBarCGs[2]->alpha, 0.5f);
  EXPECT_EQ(hud.distanceBarSkulls[2]->color, engine::Color::white());
}

// A car with a turbo shows its button and a full turbo needle; one without keeps
// the button hidden and the needle at empty for the whole run.
TEST(StageHud, TheGaugesAndCountersFollowTheCarsParts) {
  for (bool full : {false, true}) {
    HudRig rig("lvl_1_1", full, true);  // the car's add-ons come with its pictures
    LevelUIController& hud = rig.Start();
    DashboardController& dash = *hud.dashboardController;
    CarController& car = *rig.car();
    EXPECT_EQ(hud.turboButton->gameObject().activeSelf(), full);
    EXPECT_EQ(hud.bulletCounter->activeSelf(), full);
    EXPECT_EQ(hud.bulletCounterText->text(), std::to_string(car.bullets));
    // Index 0 of an angle pair is empty and index 1 is full. The empty angle is the larger number,
    // so a needle falling toward empty has a growing rotation, and the checks below ask for more
    // than the full angle.
    EXPECT_EQ(dash.fuelHand->transform().localRotation(), dash.fuelHandLeftRightAngle[1]);
    hud.GasDown();
    if (full) hud.TurboDown();
    rig.Seconds(3);
    float turbo = dash.turboHand->transform().localRotation();
    if (full) {
      EXPECT_GT(turbo, dash.turboHandLeftRightAngle[1]) << "turbo burnt, the needle moved toward empty";
      // The event carries the bullets left and the text follows that number: with 10 bullets it
      // passes 9, and 9 is shown.
      car.onShot.Invoke(car.bullets - 1);
      EXPECT_EQ(hud.bulletCounterText->text(), std::to_string(car.bullets - 1));
    } else {
      EXPECT_EQ(turbo, dash.turboHandLeftRightAngle[0]);
    }
    // Three seconds of gas burn part of the tank, so the needle must be strictly between its two
    // ends.
    float fuel = dash.fuelHand->transform().localRotation();
    EXPECT_GT(fuel, dash.fuelHandLeftRightAngle[1]);
    EXPECT_LT(fuel, dash.fuelHandLeftRightAngle[0]);
  }
}

TEST(StageHud, TheLowFuelAndLowTurboLightsComeOnOnceAndStay) {
  HudRig rig("lvl_1_1", true);
  LevelUIController& hud = rig.Start();
  EXPECT_EQ(hud.warningLightFuel->alpha, 0);
  // Both signals repeat 0.2 s apart, fuel through the level and turbo through the car's event. An
  // alpha of exactly 1 after 5 more seconds means no repeat left a light half faded or off.
  for (int i = 0; i < 3; ++i) {
    LevelController::I->ShowLowFuelLight();
    rig.car()->onLowTurbo.Invoke();
    rig.Seconds(0.2f);
  }
  rig.Seconds(5);
  EXPECT_TRUE(LevelController::I->showingLowFuel);
  EXPECT_EQ(hud.warningLightFuel->alpha, 1);
  EXPECT_EQ(hud.warningLightTurbo->alpha, 1);
}

TEST(StageHud, TheBannerShowsOneWarningAtATimeAndOutOfFuelStaysForTheRun) {
  enum Event { TooSlow, FastAgain, NoTurbo, NoFuel, Wait, Lose };
  struct Case {
    const char* what;
    std::vector<Event> steps;
    // Points at the TextManager string, so its words are read when compared, after the rig has
    // started, and not when the table is built.
    const std::string* shown;  // null: no banner
  };
  // A Wait is 0.9 s. Three of them, 2.7 s, are enough for the out-of-turbo banner to leave and
  // make room for the next. The out-of-fuel case waits 3.6 s after its last event, so a banner
  // that timed out in the same way would fail it.
  const Case cases[] = {
      {"out of turbo while too slow shows", {TooSlow, Wait, NoTurbo, Wait}, &TextManager::tooSlowText},
      {"nothing after out of fuel",
       {NoFuel, Wait, TooSlow, NoTurbo, Wait, Wait, Wait, Wait},
       &TextManager::outOfFuelText},
      {"too slow goes when fast again", {TooSlow, Wait, FastAgain}, nullptr},
      {"out of turbo goes by itself, then too slow shows",
       {NoTurbo, Wait, Wait, Wait, TooSlow, Wait},
       &TextManager::tooSlowText},
      {"none once the run is over", {Lose, TooSlow, NoFuel, Wait}, nullptr},
  };
  for (const Case& c : cases) {
    HudRig rig("lvl_1_1", true);
    LevelUIController& hud = rig.Start();
    CarController& car = *rig.car();
    for (Event e : c.steps) {
      switch (e) {
        case TooSlow:
          car.onTooSlow.Invoke();
          break;
        case FastAgain:
          car.onFastAgain.Invoke();
          break;
        case NoTurbo:
          car.onNoTurbo.Invoke();
          break;
        case NoFuel:
          car.onNoFuel.Invoke();
          break;
        case Wait:
          rig.Seconds(0.9f);
          break;
        case Lose:
          LevelController::gameLost = true;
          break;
      }
    }
    // The case ending on FastAgain has no Wait after it, so this 0.1 s is all the time its banner
    // gets to hide.
    rig.Seconds(0.1f);
    bool up = hud.warningText->gameObject().activeInHierarchy();
    EXPECT_EQ(up, c.shown != nullptr) << c.what;
    if (c.shown && up) {
      EXPECT_EQ(hud.warningText->text(), *c.shown) << c.what;
    }
  }
}

// Hits come at 0, 1.0 and 1.4 s, so the second arrives while the first chest is still showing. The
// text may lag behind the hits but must not lose one.
TEST(StageHud, ChestsBrokenInQuickSuccessionEndAtTheRightCount) {
  HudRig rig("lvl_2_2");
  LevelUIController& hud = rig.Start();
  ASSERT_EQ(hud.chestsCollectedTextRight->text(), "/" + std::to_string(hud.chestsGoal));
  LevelController::I->ChestHit();
  rig.Seconds(0.5f);
  // The count waits for the chest to land on it.
  EXPECT_EQ(hud.chestsCollectedTextLeft->text(), "0");
  EXPECT_FALSE(hud.chestForAnimation->gameObject().activeSelf());
  rig.Seconds(0.5f);
  EXPECT_TRUE(hud.chestForAnimation->gameObject().activeSelf());
  LevelController::I->ChestHit();
  // The second hit has just been made, yet the text still shows only the first.
  EXPECT_EQ(hud.chestsCollectedTextLeft->text(), "1");
  rig.Seconds(0.4f);
  LevelController::I->ChestHit();
  // Long enough for the waiting chests to play out, after which the text equals chestsHit and both
  // animation objects are off.
  rig.Seconds(4);
  EXPECT_EQ(LevelController::chestsHit, 3);
  EXPECT_EQ(hud.chestsCollectedTextLeft->text(), "3");
  EXPECT_FALSE(hud.chestForAnimation->gameObject().activeSelf());
  EXPECT_FALSE(hud.chestsCollectedGhostText->gameObject().activeSelf());
}

}  // namespace
}  // namespace stagetest
