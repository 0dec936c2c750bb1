// The stage's windows and keys on a real stage: which key opens or closes what
// in every state, focus loss, the pause menu's volume switches, its ways out
// (restart and garage), the tutorial's hints and slow motion, and the driving
// buttons pressed by keys, pads, fingers and the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/audio/level_music_controller.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/startup/scene_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_elements.h"
#include "stage/run/i_parallax.h"
#include "stage/run/parallax.h"
#include "stage/run/stage_triggers.h"
#include "tests/hud_rig.h"

namespace stagetest {
namespace {

using engine::GamepadButton;
using engine::Key;

// A stand-in result screen: a window with a garage button on the HUD's canvas.
struct FakeResultScreen {
  // Stays null until Attach runs. The garageButton hook hands out this pointer, so the HUD gets
  // the button made there.
  engine::ui::Button* garage = nullptr;
  int clicks = 0;
  // Inverted by the countedAllMinorValues hook: while this is true, the HUD is told that the
  // values have not all been counted.
  bool counting = false;
  int skips = 0;

  // The listener and three of the hooks capture this object, so it must stay at the same address
  // for as long as the HUD may call them. The fourth, windowOpen, answers true from here on: once
  // attached, the result screen counts as open for the rest of the test.
  void Attach(LevelUIController& hud) {
    auto& root = *hud.GetComponent<engine::ui::RectTransform>();
    auto& rt = engine::ui::Element("ResultGarage", root, {0.5f, 0.5f}, {0, -300}, {300, 120});
    auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
    img.raycastTarget = true;
    garage = &rt.gameObject().AddComponent<engine::ui::Button>();
    garage->onClick.AddListener([this] { ++clicks; });
    hud.resultScreen.windowOpen = [] { return true; };
    hud.resultScreen.garageButton = [this] { return garage; };
    hud.resultScreen.countedAllMinorValues = [this] { return !counting; };
    hud.resultScreen.SkipResultScreenAnimation = [this] { ++skips; };
  }
};

class WindowRig : public HudRig {
 public:
  using HudRig::HudRig;
  engine::SyntheticInput input{engine::InputSystem::Get()};
  // Events are scheduled by frame number, so they are aimed at the first frame that has not run
  // yet: at frameCount 300 this gives 301.
  long Next() const { return world.time().frameCount + 1; }
  void TapKey(Key k) { input.Tap(Next(), k, 2); }
  // No frame runs between the two calls, so both see the same Next(): at frameCount 300 the button
  // goes down in frame 301 and up in frame 303.
  void TapPad(GamepadButton b) {
    input.Gamepad(Next(), b, true);
    input.Gamepad(Next() + 2, b, false);
  }
  // Focus goes and returns with no frame in between, so what a test sees afterwards was caused by
  // the change itself and has outlasted the return of focus.
  void LoseFocus() {
    world.engine().SetApplicationFocus(false);
    world.engine().SetApplicationFocus(true);
  }
};

// Each row starts a stage of its own, brings it into one state, sends one press and then compares
// the windows, the time scale and the garage clicks.
TEST(StageWindows, WhatEachKeyDoesInEveryState) {
  enum class State { Driving, Paused, ChestWindow, TurboWindow, ResultScreen };
  enum class Press { Escape, PadBack, PadStart, FocusLoss };
  struct Case {
    State state;
    Press press;
    // The fields from here on are what must hold after the press, not before it.
    bool paused, chest, turbo;
    float timeScale;
    int garageClicks;
  };
  // Example: the chest window with pad Start expects {false, true, false, 0, 0}, so the chest
  // stays open, no pause menu joins it and time stays frozen. The turbo window leaves time
  // running, hence its time scale of 1. Pad back closes the pause menu but does not open it, while
  // Start does both.
  const Case cases[] = {
      {State::Driving, Press::Escape, true, false, false, 0, 0},
      {State::Driving, Press::PadBack, false, false, false, 1, 0},
      {State::Driving, Press::PadStart, true, false, false, 0, 0},
      {State::Driving, Press::FocusLoss, true, false, false, 0, 0},
      {State::Paused, Press::Escape, false, false, false, 1, 0},
      {State::Paused, Press::PadBack, false, false, false, 1, 0},
      {State::Paused, Press::PadStart, false, false, false, 1, 0},
      {State::Paused, Press::FocusLoss, true, false, false, 0, 0},
      {State::ChestWindow, Press::Escape, false, false, false, 1, 0},
      {State::ChestWindow, Press::PadStart, false, true, false, 0, 0},
      {State::ChestWindow, Press::FocusLoss, false, true, false, 0, 0},
      {State::TurboWindow, Press::Escape, false, false, false, 1, 0},
      {State::TurboWindow, Press::PadStart, false, false, true, 1, 0},
      {State::TurboWindow, Press::FocusLoss, false, false, true, 1, 0},
      {State::ResultScreen, Press::Escape, false, false, false, 1, 1},
      {State::ResultScreen, Press::PadStart, false, false, false, 1, 0},
      {State::ResultScreen, Press::FocusLoss, false, false, false, 1, 0},
  };
  // Counted from 0 in table order, so a failure traced as "row 8" is the chest window with Escape.
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(row++));
    WindowRig rig("lvl_1_1");
    LevelUIController& hud = rig.Start();
    // Lets the opening fade pass, as a pause in the middle of it is a case of its own further
    // down.
    rig.Seconds(2.5f);
    // Declared for every row but attached in the result screen rows alone. Elsewhere clicks stays
    // 0, so the last check can run for all rows.
    FakeResultScreen result;
    switch (c.state) {
      case State::Driving:
        break;
      case State::Paused:
        hud.CallPauseMenu();
        break;
      case State::ChestWindow:
        hud.OpenChestWindow();
        break;
      case State::TurboWindow:
        hud.OpenTurboTutorialWindow();
        break;
      case State::ResultScreen:
        result.Attach(hud);
        break;
    }
    // The window has to finish opening before the press, or the row would test a window in motion.
    rig.Seconds(2);
    switch (c.press) {
      case Press::Escape:
        rig.TapKey(Key::Escape);
        break;
      case Press::PadBack:
        rig.TapPad(GamepadButton::East);
        break;
      case Press::PadStart:
        rig.TapPad(GamepadButton::Start);
        break;
      case Press::FocusLoss:
        rig.LoseFocus();
        break;
    }
    // A closing pause window still reports itself open while it slides out, so the flags are read
    // after the slide.
    rig.Seconds(1.5f);
    EXPECT_EQ(hud.PauseWindowOpen(), c.paused);
    EXPECT_EQ(hud.ChestWindowOpen(), c.chest);
    EXPECT_EQ(hud.TurboWindowOpen(), c.turbo);
    EXPECT_FLOAT_EQ(engine::time().timeScale, c.timeScale);
    // In the result screen Escape works by clicking the garage button, which the listener from
    // Attach counts.
    EXPECT_EQ(result.clicks, c.garageClicks);
  }
}

// ContinuePlay does not close the window at once: it stays open, with time frozen, until it has
// slid out. A focus loss in that gap must neither start a second menu nor stop the first from
// closing.
TEST(StageWindows, FocusLossWhileThePauseWindowSlidesOutOpensNoSecondMenu) {
  WindowRig rig("lvl_1_1");
  LevelUIController& hud = rig.Start();
  // Subscribed before the first pause, so the counts cover the whole run, including the regular
  // opening and closing.
  int opened = 0, closed = 0;
  LevelUIController::PauseMenuOpened.Subscribe(hud, [&opened] { ++opened; });
  LevelUIController::PauseMenuClosed.Subscribe(hud, [&closed] { ++closed; });
  rig.Seconds(2.5f);
  hud.CallPauseMenu();
  rig.Seconds(1);
  hud.ContinuePlay();
  // Times after ContinuePlay: at 0.15 s the window is still open and focus is lost, at 0.25 s time
  // is still frozen, and by 0.75 s the window is gone and time runs again.
  rig.Seconds(0.15f);
  ASSERT_TRUE(hud.PauseWindowOpen()) << "still sliding out";
  rig.LoseFocus();
  rig.Seconds(0.1f);
  EXPECT_EQ(engine::time().timeScale, 0) << "frozen until the window has left";
  rig.Seconds(0.5f);
  EXPECT_FALSE(hud.PauseWindowOpen());
  EXPECT_EQ(engine::time().timeScale, 1);
  // One event of each kind keeps listeners balanced; a second opening hidden behind the slide
  // would show up here.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 1);
}

// The opening fade and the pause dimmer share hud.fader. If the fade ran on after the pause, it
// would clear or switch off the dimmer, so the check comes 3 seconds later.
TEST(StageWindows, APauseDuringTheOpeningFadeKeepsItsDimmer) {
  WindowRig rig("lvl_1_1");
  LevelUIController& hud = rig.Start();
  rig.Seconds(0.5f);
  hud.CallPauseMenu();
  rig.Seconds(3);
  ASSERT_TRUE(hud.PauseWindowOpen());
  EXPECT_TRUE(hud.fader->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(hud.fader->color.a, LevelUIController::kHudDimmerAlpha);
}

// A row with sound mutes and then unmutes; a row that starts at 0 goes straight to unmuting. Both
// end with the volume in restored.
TEST(StageWindows, MutingKeepsTheLastVolumeAndUnmutingBringsItBack) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    bool music;
    float volume;  // before the first press
    bool stored;   // a stored volume to bring back, when the first press unmutes
    float storedValue;
    float restored;
  };
  // A stored value comes back when it is a usable volume, as 0.25 is. With 0, 5, NaN or nothing
  // stored, the volume becomes 1, so unmuting can't leave the player in silence or out of range.
  const Case cases[] = {
      {"music at 0.4", true, 0.4f, false, 0, 0.4f},
      {"sound at 0.3", false, 0.3f, false, 0, 0.3f},
      {"music muted with nothing stored", true, 0, false, 0, 1},
      {"music muted with 0 stored", true, 0, true, 0, 1},
      {"sound muted with 5 stored", false, 0, true, 5, 1},
      {"music muted with no number stored", true, 0, true, kNaN, 1},
      {"sound muted with 0.25 stored", false, 0, true, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    HudRig rig("lvl_1_1");
    const char* key = c.music ? "oldMusicSlider" : "oldSoundSlider";
    // Stored value and volumes are in place before Start, because the HUD sets its buttons from
    // them: a row at volume 0 must show the off picture before any press.
    if (c.stored) PlayerPrefsBridge::SetFloat(key, c.storedValue);
    // The volume not under test gets a number of its own, 0.7 for music or 0.6 for sound, so a
    // press that touches the wrong one is caught by the last check.
    SoundManager::MusicVolume(c.music ? c.volume : 0.7f);
    SoundManager::SoundVolume(c.music ? 0.6f : c.volume);
    LevelUIController& hud = rig.Start();
    auto volume = [&c] { return c.music ? SoundManager::musicVolume : SoundManager::soundVolume; };
    auto press = [&] { c.music ? hud.MusicButtonPressed() : hud.SoundButtonPressed(); };
    engine::GameObject& off = c.music ? *hud.musicBtnOff : *hud.soundBtnOff;
    // For the row at 0.4 the first press sets the volume to 0 and leaves 0.4 under the key, which
    // the next press reads back.
    if (c.volume > 0) {
      press();
      EXPECT_EQ(volume(), 0) << c.what;
      EXPECT_TRUE(off.activeSelf()) << c.what;
      EXPECT_FLOAT_EQ(PlayerPrefsBridge::GetFloat(key), c.volume) << c.what;
    }
    // Both kinds of row meet here muted, so the press below is an unmuting for each of them.
    EXPECT_TRUE(off.activeSelf()) << c.what;
    press();
    EXPECT_FLOAT_EQ(volume(), c.restored) << c.what;
    EXPECT_FALSE(off.activeSelf()) << c.what;
    // The other volume is left alone.
    EXPECT_FLOAT_EQ(c.music ? SoundManager::soundVolume : SoundManager::musicVolume, c.music ? 0.6f : 0.7f) << c.what;
  }
}

TEST(StageWindows, MutingTheMusicIsKeptInTheSaveFile) {
  HudRig rig("lvl_1_1");
  SoundManager::MusicVolume(0.4f);
  LevelUIController& hud = rig.Start();
  // Moved away from the starting 0.4, so that finding 0.55 later proves the slider's latest
  // position was kept.
  hud.musicSlider->value(0.55f);
  hud.MusicButtonPressed();
  SaveManager::Instance->SaveToDisk();
  // The file may be written in the background; reading before the writes are done could find it
  // absent or incomplete.
  engine::platform::WaitForWrites();
  std::ifstream f(rig.world.dataDir() / "savedata.json");
  std::string text((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(text.find("\"oldMusicSlider\""), std::string::npos);
  EXPECT_FLOAT_EQ(PlayerPrefsBridge::GetFloat("oldMusicSlider"), 0.55f);
}

// Counts the components that implement IParallax. The search asks for plain components and the
// cast picks out the bands; passing true takes in inactive objects as well, so a switched-off band
// still counts.
int Bands(engine::Scene& scene) {
  std::vector<engine::Component*> all;
  scene.FindObjectsOfType(all, true);
  return static_cast<int>(std::count_if(all.begin(), all.end(),
                                        [](engine::Component* c) { return dynamic_cast<IParallax*>(c) != nullptr; }));
}

// Restarts out of the pause menu, then compares the static list of bands with the bands found in
// the new scene. A band left over or registered twice would make the list longer than the count.
TEST(StageWindows, ARestartReplaysTheStageWithEachBandInitialisedOnce) {
  HudRig rig("lvl_1_1", false, true);
  LevelUIController& first = rig.Start();
  int closed = 0;
  LevelUIController::PauseMenuClosed.Subscribe(first, [&closed] { ++closed; });
  rig.Seconds(2.5f);
  first.CallPauseMenu();
  rig.Seconds(1);
  // Kept for comparing addresses and not to be dereferenced after the restart, when its controller
  // belongs to a stage that has been left.
  LevelController* before = LevelController::I.get();
  first.RestartGame();
  ASSERT_TRUE(rig.world.RunUntil([&] { return LevelController::I && LevelController::I.get() != before; }, 120));
  rig.Seconds(0.5f);
  EXPECT_EQ(rig.world.scene().name(), "lvl_1_1");
  EXPECT_EQ(closed, 1);
  // The restart began with time frozen by the pause menu, so the new stage must have been given
  // its normal speed back.
  EXPECT_EQ(engine::time().timeScale, 1);
  int bands = Bands(rig.world.scene());
  ASSERT_GT(bands, 0);
  EXPECT_EQ(static_cast<int>(LevelController::parallaxes.size()), bands);
  // The owner is checked before it is used, and its scene must be the current one. The inited
  // check covers the Parallax type alone, as a band may be another implementation of IParallax.
  for (auto& entry : LevelController::parallaxes) {
    ASSERT_TRUE(entry.owner) << "a band of the stage that was left";
    EXPECT_EQ(&entry.owner->gameObject().scene(), &rig.world.scene());
    if (auto* band = dynamic_cast<Parallax*>(entry.band)) {
      EXPECT_TRUE(band->inited);
    }
  }
  EXPECT_FALSE(LevelUIController::I->PauseWindowOpen());
}

// The loading scene itself (and the menu after it) are the boot flow's tests' business.
TEST(StageWindows, TheGarageButtonLeavesForTheMenuThroughTheLoadingScene) {
  HudRig rig("lvl_1_1");
  // An empty scene under the loading scene's name lets the switch complete without building
  // anything, and must be registered before the garage button asks for it.
  rig.world.scenes().Register(SceneController::gameToMenuLoadingScene, [](engine::Scene&) {});
  LevelUIController& hud = rig.Start();
  int closed = 0;
  LevelUIController::PauseMenuClosed.Subscribe(hud, [&closed] { ++closed; });
  rig.Seconds(2.5f);
  hud.CallPauseMenu();
  rig.Seconds(1);
  hud.BackToGarage();
  hud.BackToGarage();  // a second press while it fades changes nothing
  // Half a second in, the old scene is still current but its list of bands is already empty: the
  // list is cleared ahead of the scene change.
  rig.Seconds(0.5f);
  EXPECT_EQ(rig.world.scene().name(), "lvl_1_1") << "the stage stays until the screen is black";
  EXPECT_TRUE(LevelController::parallaxes.empty());
  EXPECT_TRUE(rig.world.RunUntil([&] { return rig.world.scene().name() != "lvl_1_1"; }, 60));
  EXPECT_EQ(rig.world.scene().name(), SceneController::gameToMenuLoadingScene);
  // Two steps: the loading scene is current, while sceneToLoad names the one to follow it.
  EXPECT_EQ(SceneController::sceneToLoad, "menu");
  EXPECT_EQ(closed, 1);
}

// With counting set, the hook reports unfinished values, and BackToGarage spends the press on
// SkipResultScreenAnimation. Two seconds then give a mistaken departure time to show itself as
// another scene or another HUD.
TEST(StageWindows, TheGarageButtonWhileTheResultCountsOnlySkipsTheCounting) {
  HudRig rig("lvl_1_1");
  LevelUIController& hud = rig.Start();
  FakeResultScreen result;
  result.Attach(hud);
  result.counting = true;
  hud.BackToGarage();
  rig.Seconds(2);
  EXPECT_EQ(result.skips, 1);
  EXPECT_EQ(rig.world.scene().name(), "lvl_1_1");
  EXPECT_EQ(LevelUIController::I.get(), &hud);
}

float Pitch() { return LevelMusicController::I->soundSource->pitch(); }

// Follows the lesson in order: the gas hint, its end on GasDown, the slowdown at the turbo
// trigger, and the return to full speed on TurboDown. Each step locks the button that is not being
// taught.
TEST(StageWindows, TheTutorialsHintsAndItsSlowMotion) {
  HudRig rig("lvl_tutorial");
  LevelUIController& hud = rig.Start();
  rig.Seconds(0.5f);
  EXPECT_TRUE(hud.gasHoldText->gameObject().activeSelf());
  EXPECT_TRUE(hud.tutorialFader->gameObject().activeSelf());
  EXPECT_FALSE(hud.turboButton->GetComponent<engine::ui::Button>()->interactable());
  hud.GasDown();
  rig.Seconds(0.5f);
  EXPECT_FALSE(hud.gasHoldText->gameObject().activeSelf());
  EXPECT_FALSE(hud.tutorialFader->gameObject().activeSelf());

  // Raised by hand, so the car need not drive to the trigger.
  TurboTutorialTrigger::Triggered.Invoke();
  // The slowdown is a ramp: after 0.2 s the scale lies between 1 and 0.15, after 0.45 s it has
  // arrived at 0.15, and the music's pitch has gone with it.
  rig.Seconds(0.2f);
  EXPECT_GT(engine::time().timeScale, 0.15f);
  EXPECT_LT(engine::time().timeScale, 1.f);
  rig.Seconds(0.25f);
  EXPECT_FLOAT_EQ(engine::time().timeScale, 0.15f);
  EXPECT_FLOAT_EQ(Pitch(), 0.15f);
  EXPECT_TRUE(hud.turboHoldText->gameObject().activeSelf());
  EXPECT_TRUE(hud.turboButton->GetComponent<engine::ui::Button>()->interactable());
  EXPECT_FALSE(hud.gasButton->GetComponent<engine::ui::Button>()->interactable());
  rig.Seconds(3);
  EXPECT_FLOAT_EQ(engine::time().timeScale, 0.15f) << "slow until the turbo is pressed";

  hud.TurboDown();
  rig.Seconds(0.45f);
  EXPECT_FLOAT_EQ(engine::time().timeScale, 1);
  EXPECT_FLOAT_EQ(Pitch(), 1);
  EXPECT_FALSE(hud.turboHoldText->gameObject().activeSelf());
  EXPECT_TRUE(hud.gasButton->GetComponent<engine::ui::Button>()->interactable());
}

// The gas hint is still up when the wheel breaks; nobody presses the gas, so the breakdown alone
// must take it away.
TEST(StageWindows, TheTutorialCarBreakingDownStopsEveryHint) {
  HudRig rig("lvl_tutorial");
  LevelUIController& hud = rig.Start();
  rig.Seconds(0.5f);
  ASSERT_TRUE(hud.gasHoldText->gameObject().activeSelf());
  rig.car()->BreakWheel();
  rig.Seconds(0.5f);
  EXPECT_FALSE(hud.gasHoldText->gameObject().activeSelf());
}

// Output pixels (y down) of a UI element's centre.
engine::Vec2 OutputPoint(const engine::ui::RectTransform& rt) {
  engine::Vec2 ui = rt.transform().position();
  // UI heights count from the bottom and pointer events from the top: with a renderer 720 high, a
  // y of 100 becomes 620.
  return {ui.x, static_cast<float>(engine::render::RenderSystem::Get().renderer().height()) - ui.y};
}

// Holds gas and back together by each device, then lets go. The result is read from the car, so
// the whole way from device to car is covered.
TEST(StageWindows, EveryDeviceDrivesThroughTheButtons) {
  enum class By { Key, Pad, Touch, Mouse };
  for (By by : {By::Key, By::Pad, By::Touch, By::Mouse}) {
    SCOPED_TRACE(static_cast<int>(by));
    WindowRig rig("lvl_1_1");
    LevelUIController& hud = rig.Start();
    rig.Seconds(2.5f);
    CarController& car = *rig.car();
    engine::Vec2 gas = OutputPoint(*hud.gasButton), back = OutputPoint(*hud.turnLeftButton);
    // One frame number for both events, so the two buttons go down together.
    long t = rig.Next();
    switch (by) {
      case By::Key:
        rig.input.Key(t, Key::RightArrow, true).Key(t, Key::LeftArrow, true);
        break;
      case By::Pad:
        rig.input.Gamepad(t, GamepadButton::South, true).Gamepad(t, GamepadButton::DpadLeft, true);
        break;
      case By::Touch:
        rig.input.Touch(t, 1, gas, true).Touch(t, 2, back, true);
        break;
      // A mouse has one pointer and can hold one button, so it presses the gas alone and
      // torqueDirection is expected to stay 0.
      case By::Mouse:
        rig.input.Mouse(t, engine::MouseButton::Left, true, gas);
        break;
    }
    rig.Seconds(0.5f);
    EXPECT_TRUE(car.gasPressed);
    EXPECT_EQ(car.torqueDirection, by == By::Mouse ? 0 : 1);
    // Frames have run since the press, so the old t lies in the past and the release needs a new
    // frame number.
    t = rig.Next();
    switch (by) {
      case By::Key:
        rig.input.Key(t, Key::RightArrow, false).Key(t, Key::LeftArrow, false);
        break;
      case By::Pad:
        rig.input.Gamepad(t, GamepadButton::South, false).Gamepad(t, GamepadButton::DpadLeft, false);
        break;
      case By::Touch:
        // Lifts finger 2 from the back button; finger 1 stays on the gas, which is why touch alone
        // still expects gasPressed.
        rig.input.Touch(t, 2, back, false);
        break;
      case By::Mouse:
        rig.input.Mouse(t, engine::MouseButton::Left, false, gas);
        break;
    }
    rig.Seconds(0.2f);
    // Lifting one finger leaves the other one's button held.
    EXPECT_EQ(car.gasPressed, by == By::Touch);
    EXPECT_EQ(car.torqueDirection, 0);
  }
}

TEST(StageWindows, KeysDriveNothingWhileAWindowIsOpen) {
  WindowRig rig("lvl_1_1");
  LevelUIController& hud = rig.Start();
  rig.Seconds(2.5f);
  hud.CallPauseMenu();
  rig.Seconds(1);
  EXPECT_FALSE(HardwareController::InputEnabled);
  EXPECT_TRUE(engine::platform::systemCursorVisible());
  // Never released, so the key is still down when play resumes. The checks after that concern the
  // input flag and the cursor, not the car.
  rig.input.Key(rig.Next(), Key::RightArrow, true);
  rig.Seconds(0.3f);
  EXPECT_FALSE(rig.car()->gasPressed);
  hud.ContinuePlay();
  rig.Seconds(1);
  EXPECT_TRUE(HardwareController::InputEnabled);
  EXPECT_FALSE(engine::platform::systemCursorVisible());
}

}  // namespace
}  // namespace stagetest
