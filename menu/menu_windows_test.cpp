/*
 * Drives a menu controller built by MenuFixture and checks what the player would see after each
 * press. The BackKey tests feed it a row of stub windows and boolean flags through its hooks,
 * press back, and read off which stub was closed, which counted hook ran and whether the quit
 * window came up. The Settings tests cover the volume switches, the language arrows, the progress
 * reset and the connection banner. Time moves only when a test runs frames, so a press is followed
 * by enough of them for a slide to start or finish. Hooks are set inside Build, before the
 * controller starts.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ui/coin_animator.h"
#include "core/ui/rate_us_window.h"
#include "core/ui/ui_animation.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/testing/log_capture.h"
#include "menu/menu_controller.h"
#include "menu/testing/menu_fixture.h"

namespace {

using menu_testing::MenuFixture;

// A window of another area as the back key sees it.
struct StubWindow {
  // Slot hands out lambdas that hold this stub's address, so a stub must stay where it is once
  // wired. Resetting it by assignment is fine, since that keeps the address.
  bool shown = false, moving = false;
  int closed = 0;
  BackKeyWindow Slot() {
    return {[this] { return shown; }, [this] { return moving; }, [this] { ++closed; }};
  }
};

// Puts the whole window order under the test's control. The hooks read the fixture's flags at the
// time of the press, so a test changes a flag and presses again without building a new menu.
class BackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    menu = &f.Build([this](MenuController& m) {
      // The slot index is the MenuWindow value, the same mapping that Stub and Closed use.
      for (size_t i = 0; i < stubs.size(); ++i) m.windows[i] = stubs[i].Slot();
      m.garage.upgradeWindowOpen = [this] { return upgradeOpen; };
      m.garage.hideUpgradeWindow = f.Count("hideUpgrade");
      m.map.isShown = [this] { return mapShown; };
      m.map.mapOut = f.Count("mapOut");
      m.map.tutorialInProgress = [this] { return mapTutorial; };
      m.map.busy = [this] { return mapBusy; };
      m.progression.steelPassWindowShown = [this] { return steelPass; };
      m.progression.hideSteelPassWindow = f.Count("hideSteelPass");
    });
    // Waits for the menu's opening before any press. A menu that does not open within the
    // fixture's 120 frames stops the test here instead of failing later checks for the wrong
    // reason.
    ASSERT_TRUE(f.RunToOpening());
  }
  StubWindow& Stub(MenuWindow w) { return stubs[static_cast<size_t>(w)]; }
  /// Which stubs were closed, by their kind.
  std::set<int> Closed() {
    // The result holds enum values as plain numbers, so the expected sets below depend on the
    // order of MenuWindow. A stub closed twice still appears once.
    std::set<int> out;
    for (size_t i = 0; i < stubs.size(); ++i) {
      if (stubs[i].closed) out.insert(static_cast<int>(i));
    }
    return out;
  }
  bool QuitShown() { return menu->quitWindow->gameObject().activeSelf(); }

  MenuFixture f;
  MenuController* menu = nullptr;
  std::array<StubWindow, static_cast<size_t>(MenuWindow::Count)> stubs;
  bool upgradeOpen = false, mapShown = false, mapTutorial = false, mapBusy = false, steelPass = false;
};

// Each row opens some stubs, presses back once and names the one window that may close. The
// numbers in the closed column are MenuWindow values: 3 is NotEnoughDialog, 4 ConfirmationDialog,
// 0 CrossPromo, 9 QuestDialog, 10 QuestWindow and 1 WelcomeOffer.
TEST_F(BackKey, ClosesTheFirstOpenWindowOfItsOrderAndLeavesMovingOnesAlone) {
  using W = MenuWindow;
  struct Case {
    const char* what;
    std::vector<W> open, moving;
    std::set<int> closed;
    bool quit;
  };
  // The row that brings up the quit window stands last because the loop resets the stubs but not
  // the menu. A row after it would start with the quit window still up.
  const Case cases[] = {
      {"the shop and its not-enough dialog: the dialog first", {W::Shop, W::NotEnoughDialog}, {}, {3}, false},
      {"the confirmation before the shop", {W::Shop, W::ConfirmationDialog}, {}, {4}, false},
      {"a shop still sliding is left, and nothing else closes", {W::Shop, W::QuestWindow}, {W::Shop}, {}, false},
      {"the cross-promotion closes even while it moves", {W::CrossPromo, W::Shop}, {W::CrossPromo}, {0}, false},
      {"the quest dialog before the quest window", {W::QuestDialog, W::QuestWindow}, {}, {9}, false},
      {"the quest window closes while it moves", {W::QuestWindow}, {W::QuestWindow}, {10}, false},
      {"welcome offer before the collection", {W::WelcomeOffer, W::Collection}, {}, {1}, false},
      {"nothing open: the quit window", {}, {}, {}, true},
  };
  for (const Case& c : cases) {
    // Assignment clears the flags and the close count in place, so the hooks wired in SetUp keep
    // pointing at live stubs.
    for (auto& s : stubs) s = {};
    for (W w : c.open) Stub(w).shown = true;
    for (W w : c.moving) Stub(w).moving = true;
    menu->BackButtonClicked();
    f.ui.world.RunFrames(1);  // a window shows when its slide starts
    EXPECT_EQ(Closed(), c.closed) << c.what;
    EXPECT_EQ(QuitShown(), c.quit) << c.what;
  }
}

// Half a second is 30 frames in RunSeconds, enough for the quit window and its fader to finish
// sliding either way before they are checked.
TEST_F(BackKey, TheQuitWindowTogglesAndTheOwnWindowsCloseFirst) {
  menu->BackButtonClicked();
  f.RunSeconds(0.5f);
  EXPECT_TRUE(QuitShown());
  EXPECT_TRUE(menu->windowFader->gameObject().activeSelf());
  menu->BackButtonClicked();
  f.RunSeconds(0.5f);
  EXPECT_FALSE(QuitShown());
  EXPECT_FALSE(menu->windowFader->gameObject().activeSelf());

  // The settings close before anything below them in the order; the upgrade window stops the search.
  Stub(MenuWindow::QuestWindow).shown = true;
  menu->SettingsWindowIn();
  // Two frames start the slide of the settings without finishing it, so the press below meets a
  // window in motion.
  f.ui.world.RunFrames(2);
  menu->BackButtonClicked();  // still sliding in: the settings have no moving test
  f.RunSeconds(0.5f);
  EXPECT_FALSE(menu->settingsWindow->gameObject().activeSelf());
  EXPECT_EQ(Stub(MenuWindow::QuestWindow).closed, 0);
  // The hook only counts and leaves upgradeOpen true. The quest stub is still shown as well, so
  // its count staying at 0 proves that the upgrade window ended the search.
  upgradeOpen = true;
  menu->BackButtonClicked();
  EXPECT_EQ(f.calls["hideUpgrade"], 1);
  EXPECT_EQ(Stub(MenuWindow::QuestWindow).closed, 0);
}

// Uses a real RateUsWindow, because the controller is given no stub for it. At rest it takes the
// press without letting the quest window close or the quit window open; once it moves, the search
// goes on to the quest window.
TEST_F(BackKey, RestingRateUsStopsTheSearchAndAMovingOneIsPassedBy) {
  auto& window = f.ui.Box("RateUs", {0, 0}, {600, 400});
  auto& rate = f.ui.world.CreateGameObject("RateUsWindow").AddComponent<RateUsWindow>();
  rate.window = window;
  Stub(MenuWindow::QuestWindow).shown = true;
  menu->BackButtonClicked();
  EXPECT_EQ(Stub(MenuWindow::QuestWindow).closed, 0) << "at rest it holds the back key";
  EXPECT_FALSE(QuitShown());
  // Starts a real move on the window's transform, and the single frame after it leaves that move
  // under way when the search runs.
  UIAnimation::MoveInRectTransform(window, {0, -10});
  f.ui.world.RunFrames(1);
  menu->CloseActualWindow();  // the guard of the back key itself waits for the move
  EXPECT_EQ(Stub(MenuWindow::QuestWindow).closed, 1);
}

// The three presses share one map that stays shown, since mapOut is only a counter here. The first
// closes the steel pass and leaves mapOut at 0, the second raises it to 1, and the third finds the
// tutorial running and leaves it at 1.
TEST_F(BackKey, OnTheMapItClosesTheSteelPassFirstThenGoesBackToTheGarage) {
  mapShown = true;
  steelPass = true;
  menu->BackButtonClicked();
  EXPECT_EQ(f.calls["hideSteelPass"], 1);
  EXPECT_EQ(f.calls["mapOut"], 0);
  steelPass = false;
  menu->BackButtonClicked();
  EXPECT_EQ(f.calls["mapOut"], 1);
  mapTutorial = true;
  menu->BackButtonClicked();
  EXPECT_EQ(f.calls["mapOut"], 1) << "the map tutorial keeps the map";
  EXPECT_FALSE(QuitShown());
}

// Each case switches on one blocking condition, presses back, and expects no quit window. With no
// stub shown, an unblocked press would bring that window up, so its absence shows that the press
// was ignored.
TEST_F(BackKey, DoesNothingWhileATutorialAnAnimationOrTheInputBlockRuns) {
  struct Case {
    const char* what;
    std::function<void()> hold, release;
  };
  // Declared outside the table because two lambdas and the escape key part share it. The block
  // lasts from the assignment until Release.
  engine::InputBlock block;
  menu->questsBtn = f.ui.Picture("Quests", {}, {100, 100}).gameObject().AddComponent<engine::ui::Button>();
  auto& flights = f.ui.Box("Flights", {}, {1920, 1080});
  auto& animator = flights.gameObject().AddComponent<CoinAnimator>();
  animator.coinsHolder = flights;
  // The animator needs a way to make coins, so this builds a plain 40 by 40 object under the
  // holder it is given.
  animator.coinTemplate = [](engine::ui::RectTransform& holder) -> engine::ui::RectTransform& {
    return engine::ui::CreateUIObject("Coin", holder, {40, 40});
  };
  auto& counter = f.ui.Box("Counter", {0, 400}, {200, 60}).gameObject().AddComponent<engine::ui::Text>();
  const Case cases[] = {
      {"the first-run tutorial", [] { GameDataManager::ShowTutorial = true; },
       [] { GameDataManager::ShowTutorial = false; }},
      {"the quests onboarding", [] { GameDataManager::I->QuestsMenuOnboardingFinished(false); },
       [] { GameDataManager::I->QuestsMenuOnboardingFinished(true); }},
      {"a map animation", [this] { mapBusy = true; }, [this] { mapBusy = false; }},
      {"a reward flying to the top bar",
       [&] {
         animator.AnimateFromPositionToPosition({0, 0}, {500, 500}, counter, 40, 40, 100, 200);
       },
       [&] { f.RunSeconds(2); }},
      {"the input block", [&] { block = engine::InputSystem::Get().Block(); }, [&] { block.Release(); }},
  };
  for (const Case& c : cases) {
    c.hold();
    menu->BackButtonClicked();
    // Gives a wrongly accepted press 30 frames to show its window, so a late slide would be caught
    // too.
    f.RunSeconds(0.5f);
    EXPECT_FALSE(QuitShown()) << c.what;
    c.release();
  }
  // The escape key reaches the menu through its action, which the block silences too.
  engine::SyntheticInput keys(engine::InputSystem::Get());
  // Taps are scheduled by frame number, and the next frame is the earliest one that RunSeconds
  // will still play.
  long next = f.ui.world.time().frameCount + 1;
  block = engine::InputSystem::Get().Block();
  keys.Tap(next, engine::Key::Escape);
  f.RunSeconds(0.5f);
  EXPECT_FALSE(QuitShown());
  block.Release();
  // The same key without the block must open the quit window. This shows that the silence above
  // came from the block and not from a key that never reached the menu.
  keys.Tap(f.ui.world.time().frameCount + 1, engine::Key::Escape);
  f.RunSeconds(0.5f);
  EXPECT_TRUE(QuitShown());
}

// The panel leaves upward to y 900 and is switched off there, then returns to the y of 0 at which
// the fixture built it. With a delay of 0.2 seconds it is still off after 0.1, and 0.6 seconds
// more cover the rest of the delay and the slide.
TEST_F(BackKey, TheHangingPanelsMakeRoomAndComeBackAndQuitEndsTheGameAfterATenthOfASecond) {
  menu->HangingPanelsOut(0);
  f.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(menu->playBtnBg->anchoredPosition().y, 900);
  EXPECT_FALSE(menu->playBtnBg->gameObject().activeSelf());
  menu->HangingPanelsIn(0.2f);
  f.RunSeconds(0.1f);
  EXPECT_FALSE(menu->playBtnBg->gameObject().activeSelf()) << "it waits for its delay";
  f.RunSeconds(0.6f);
  EXPECT_TRUE(menu->playBtnBg->gameObject().activeSelf());
  EXPECT_NEAR(menu->playBtnBg->anchoredPosition().y, 0, 0.01f);

  menu->QuitGame();
  // Three frames are 0.05 seconds at 60 frames a second, short of the tenth. The 0.1 seconds below
  // add six more, which makes 0.15 and passes it.
  f.ui.world.RunFrames(3);
  EXPECT_FALSE(engine::Engine::Current().quitRequested());
  f.RunSeconds(0.1f);
  EXPECT_TRUE(engine::Engine::Current().quitRequested());
}

// Adds the sliders, off marks and reset button that the settings code works on. SetUp does not run
// to the opening, so a test that needs the opened menu does that itself.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    menu = &f.Build([this](MenuController& m) {
      for (auto* slider : {&m.musicSlider, &m.soundSlider}) {
        auto& track = f.ui.Box("Slider", {}, {400, 40});
        *slider = track.gameObject().AddComponent<engine::ui::Slider>();
      }
      // Connects the sliders to the controller as a scene would, so setting a slider's value in a
      // test also reaches the handlers.
      m.musicSlider->onValueChanged.AddListener([&m](float v) { m.SettingsSliderChangedMusic(v); });
      m.soundSlider->onValueChanged.AddListener([&m](float v) { m.SettingsSliderChangedSound(v); });
      m.musicBtnOff = &f.ui.Box("MusicOff", {}, {10, 10}).gameObject();
      m.soundBtnOff = &f.ui.Box("SoundOff", {}, {10, 10}).gameObject();
      m.musicBtnOff->SetActive(false);
      m.soundBtnOff->SetActive(false);
      m.resetProgressBtn = f.ui.Picture("Reset", {}, {200, 80}).gameObject().AddComponent<engine::ui::Button>();
      m.garage.setUpgradeUIObjects = f.Count("upgrades");
      m.map.resetMap = f.Count("resetMap");
      m.progression.setSteelPassItems = f.Count("steelPass");
      m.progression.updateChestsUI = f.Count("chestLabel");
      m.garage.setCar = [this](int car) { shownCar = car; };
    });
  }
  MenuFixture f;
  MenuController* menu = nullptr;
  // Starts at -1 so that a call with car 0 can be told from no call at all.
  int shownCar = -1;
};

// Switching off stores the current volume and switching on brings it back. From 0.6 the first
// press gives volume 0 and a stored 0.6, and the second gives 0.6 again. From 0 with 0.3 stored,
// one press gives 0.3; with nothing stored it gives full volume, 1.
TEST_F(Settings, TheSwitchesRememberTheVolumeTheyTurnedOff) {
  struct Case {
    bool music;
    float before;
    float stored;  // -1: nothing stored
    float after;
  };
  const Case cases[] = {
      {true, 0.6f, -1, 0.6f}, {true, 0, -1, 1}, {true, 0, 0.3f, 0.3f}, {false, 0.4f, -1, 0.4f}, {false, 0, -1, 1}};
  for (const Case& c : cases) {
    auto& slider = c.music ? menu->musicSlider : menu->soundSlider;
    slider->value(c.before);
    // Cleared after the slider is set, so neither an earlier case nor the slider change can leave
    // a remembered volume behind.
    PlayerPrefsBridge::DeleteKey("oldMusicSlider");
    PlayerPrefsBridge::DeleteKey("oldSoundSlider");
    if (c.stored >= 0) PlayerPrefsBridge::SetFloat(c.music ? "oldMusicSlider" : "oldSoundSlider", c.stored);
    auto press = [&] { c.music ? menu->MusicButtonPressed(true) : menu->SoundButtonPressed(true); };
    auto volume = [&] { return c.music ? SoundManager::musicVolume : SoundManager::soundVolume; };
    auto offMark = [&] { return (c.music ? menu->musicBtnOff : menu->soundBtnOff)->activeSelf(); };
    // A slider at 0 already counts as off, so those cases skip this press and go straight to
    // switching on.
    if (c.before > 0) {
      press();  // off
      EXPECT_EQ(volume(), 0);
      EXPECT_TRUE(offMark());
      EXPECT_FLOAT_EQ(PlayerPrefsBridge::GetFloat(c.music ? "oldMusicSlider" : "oldSoundSlider"), c.before);
    }
    press();  // on
    EXPECT_FLOAT_EQ(volume(), c.after) << (c.music ? "music " : "sound ") << c.before << " " << c.stored;
    EXPECT_FLOAT_EQ(PlayerPrefsBridge::GetFloat(c.music ? "musicVolume" : "soundVolume"), c.after);
    EXPECT_FALSE(offMark());
  }
}

// The index wraps at both ends: left from 0 gives 7 and right from 7 gives 0. The other two steps
// stay inside the range. Only the sign of step matters, as it picks the arrow.
TEST_F(Settings, TheArrowsStepThroughTheEightLanguagesAndRelabel) {
  struct Step {
    int from, step, to;
    const char* stage;
  };
  for (Step s : {Step{0, -1, 7, "BÖLÜM 1-1"}, Step{7, 1, 0, "STAGE 1-1"}, Step{0, 1, 1, "ETAPPE 1-1"},
                 Step{6, 1, 7, "BÖLÜM 1-1"}}) {
    TextManager::languageIdx = s.from;
    if (s.step < 0) {
      menu->RollLanguageLeft();
    } else {
      menu->RollLanguageRight();
    }
    EXPECT_EQ(TextManager::languageIdx, s.to);
    EXPECT_EQ(PlayerPrefsBridge::GetInt("languageIdx", -1), s.to);
    // A new label for each step starts without the text of the previous language, so the text
    // checked below was written for this one.
    menu->stageText = f.ui.Box("Stage", {}, {400, 80}).gameObject().AddComponent<engine::ui::Text>();
    menu->LanguageChanged();
    EXPECT_EQ(menu->stageText->text(), s.stage);
  }
  // One refresh for each of the four steps is the least expected; further ones are allowed.
  EXPECT_GE(f.calls["chestLabel"], 4);
  // The language is static and outlives this test, so it is put back for the tests that follow.
  TextManager::languageIdx = 0;
  TextManager::ChangeLanguage(0);
}

TEST_F(Settings, TheResetAsksFirstIsOnlyOpenAfterTheGameAndRefreshesTheGarage) {
  ASSERT_TRUE(f.RunToOpening());
  GameDataManager& gdm = *GameDataManager::I;
  EXPECT_FALSE(menu->resetProgressBtn->interactable()) << "before the game is finished";
  // Calls the handler directly, past the disabled button, to check that the handler refuses as
  // well.
  menu->ResetProgressPressed();
  f.RunSeconds(0.5f);
  EXPECT_FALSE(menu->resetWindow->gameObject().activeSelf());

  gdm.FinishGame(true);
  // Level 9 and car 8 differ from the starting values 1 and 0, so the checks can tell a reset from
  // no change.
  gdm.SetActualLevelID(9);
  gdm.SetCarID(8);
  // The button follows the finished flag only when the settings are set up again, hence this call
  // after FinishGame.
  menu->InitSettingsWindow();
  EXPECT_TRUE(menu->resetProgressBtn->interactable());
  menu->SettingsWindowIn();
  f.RunSeconds(0.5f);
  menu->ResetProgressPressed();
  f.RunSeconds(0.5f);
  EXPECT_TRUE(menu->resetWindow->gameObject().activeSelf()) << "the question comes first";
  EXPECT_EQ(gdm.LevelID(), 9);
  menu->BackButtonClicked();  // the back key takes the question back, the settings stay
  f.RunSeconds(0.5f);
  EXPECT_FALSE(menu->resetWindow->gameObject().activeSelf());
  EXPECT_TRUE(menu->settingsWindow->gameObject().activeSelf());
  EXPECT_EQ(gdm.LevelID(), 9);

  // Stands for the confirmed answer. The hook counts of exactly 1 below also show that nothing
  // earlier in the test refreshed these parts.
  menu->ResetProgress();
  EXPECT_EQ(gdm.LevelID(), 1);
  EXPECT_EQ(gdm.CarID(), 0);
  EXPECT_FALSE(gdm.GameFinished());
  EXPECT_EQ(shownCar, 0) << "the garage shows the first car again";
  EXPECT_EQ(f.calls["upgrades"], 1);
  EXPECT_EQ(f.calls["resetMap"], 1);
  EXPECT_EQ(f.calls["steelPass"], 1);
  EXPECT_FALSE(menu->resetProgressBtn->interactable());
}

#ifdef HH_DEV_TOOLS
TEST_F(Settings, TheDevelopersCheatGivesCoinsAndEveryStageAndRefreshesTheGarage) {
  ASSERT_TRUE(f.RunToOpening());
  GameDataManager& gdm = *GameDataManager::I;
  // Starts below the level the cheat sets, so the jump from 14 to 16 is visible.
  gdm.SetActualLevelID(14);
  menu->HAX();
  EXPECT_EQ(BalanceManager::coins, 694200);
  EXPECT_EQ(gdm.LevelID(), 16);
  EXPECT_EQ(gdm.CarID(), 15);
  EXPECT_TRUE(gdm.IsCarUnlocked(15));
  EXPECT_TRUE(gdm.GameFinished());
  EXPECT_EQ(shownCar, 15);
  EXPECT_GE(f.calls["resetMap"], 2);
  EXPECT_TRUE(menu->resetProgressBtn->interactable());
}
#endif

// The banner rests at y 1550, where the fixture built it, and shows at y -200. With the second
// argument true, the connection flag changes but the menu's banner stays at -200; the call without
// it sends the banner back.
TEST_F(Settings, TheNoInternetBannerFollowsThePurchaseService) {
  bool shopScreen = false;
  menu->shop.noInternetChanged = [&](bool noInternet) { shopScreen = noInternet; };
  // Must exist before the first toggle, or the line that call logs would be missed.
  engine::testing::LogCapture log;
  menu->ToggleNoInternetWindows(true);
  f.RunSeconds(0.5f);
  EXPECT_FALSE(menu->hasInternet);
  EXPECT_TRUE(shopScreen);
  EXPECT_FLOAT_EQ(menu->noInternetWindow->anchoredPosition().y, -200);
  EXPECT_TRUE(log.Contains("ToggleNoInternetWindows:True"));
  menu->ToggleNoInternetWindows(false, true);  // the shop's only
  f.RunSeconds(0.5f);
  EXPECT_TRUE(menu->hasInternet);
  EXPECT_FLOAT_EQ(menu->noInternetWindow->anchoredPosition().y, -200);
  menu->ToggleNoInternetWindows(false);
  f.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(menu->noInternetWindow->anchoredPosition().y, 1550);
  EXPECT_TRUE(log.Contains("ToggleNoInternetWindows:False"));
}

}  // namespace
