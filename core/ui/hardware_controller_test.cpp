/*
 * Feeds synthetic key, pad and mouse events into the input system, steps a small test world frame
 * by frame and checks what comes out. The button tests share a fixture with four buttons that
 * write to one text log, so a check compares both which events arrived and their order. Events are
 * stamped with a frame number, so a test must schedule them first, then run the frames, then look
 * at the result. The cursor tests build their own worlds.
 */
#include "core/ui/hardware_controller.h"

#include <gtest/gtest.h>

#include "core/ui/game_input.h"
#include "core/ui/input.h"
#include "core/ui/virtual_cursor.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::Key;
using engine::ui::test::PressLog;
using engine::ui::test::UiWorld;

class DriveButtons : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so ui's world exists before
  // InputSystem::Get() is called and input is bound before device takes it.
  DriveButtons() : input(engine::InputSystem::Get()), device(input) {}

  // The name becomes the tag before the dot in the log: "gas" gives "gas.enter". Every log appends
  // to the same string. The x position plays no part in key presses, since the controller sends
  // its events straight to the button's object.
  engine::ui::Button& MakeButton(const char* name, float x) {
    auto& img = ui.Picture(name, {x, -400}, {200, 200});
    auto& button = img.gameObject().AddComponent<engine::ui::Button>();
    auto& log = img.gameObject().AddComponent<PressLog>();
    log.log = &events;
    log.tag = name;
    return button;
  }
  void SetUp() override {
    auto& go = ui.world.CreateGameObject("HardwareController");
    engine::BuildScope scope;
    // Awake stores the addresses of the four button references, not the buttons themselves, so the
    // assignments below reach the controller. Awake also turns the static InputEnabled on, which a
    // test may have changed.
    controller = &go.AddComponent<HardwareController>();
    controller->btnGas = MakeButton("gas", 600);
    controller->btnTurbo = MakeButton("turbo", 300);
    controller->btnLeanBack = MakeButton("back", -600);
    controller->btnLeanForward = MakeButton("forward", -300);
  }
  // The number of the next frame to run: an event stamped Frame() arrives in the first frame of
  // the following RunFrames, and Frame() + 2 in the third.
  long Frame() const { return engine::time().frameCount + 1; }

  std::string events;  // outlives the world, whose teardown may still release a button
  UiWorld ui;
  engine::InputSystem& input;
  engine::SyntheticInput device;
  HardwareController* controller = nullptr;
};

// Each case lets go of its own input before the next begins, so one key's hold can't hide
// another's press on the same button. The log expects an enter before the up as well, because the
// controller sends both on release.
TEST_F(DriveButtons, KeysAndPadPressAndReleaseTheButtonsAsAFingerWould) {
  struct Case {
    const char* what;
    std::function<void(long)> press, release;
    const char* down;
    const char* up;
  };
  const Case cases[] = {
      {"right arrow", [&](long f) { device.Key(f, Key::RightArrow, true); },
       [&](long f) { device.Key(f, Key::RightArrow, false); }, "gas.enter gas.down", "gas.enter gas.up"},
      {"D", [&](long f) { device.Key(f, Key::D, true); }, [&](long f) { device.Key(f, Key::D, false); },
       "gas.enter gas.down", "gas.enter gas.up"},
      {"A brakes", [&](long f) { device.Key(f, Key::A, true); }, [&](long f) { device.Key(f, Key::A, false); },
       "back.enter back.down", "back.enter back.up"},
      {"S tilts", [&](long f) { device.Key(f, Key::S, true); }, [&](long f) { device.Key(f, Key::S, false); },
       "forward.enter forward.down", "forward.enter forward.up"},
      {"space", [&](long f) { device.Key(f, Key::Space, true); }, [&](long f) { device.Key(f, Key::Space, false); },
       "turbo.enter turbo.down", "turbo.enter turbo.up"},
      {"pad south", [&](long f) { device.Gamepad(f, engine::GamepadButton::South, true); },
       [&](long f) { device.Gamepad(f, engine::GamepadButton::South, false); }, "gas.enter gas.down",
       "gas.enter gas.up"},
      {"left trigger", [&](long f) { device.Axis(f, engine::GamepadAxis::LeftTrigger, 1); },
       [&](long f) { device.Axis(f, engine::GamepadAxis::LeftTrigger, 0); }, "back.enter back.down",
       "back.enter back.up"},
  };
  for (const Case& c : cases) {
    events.clear();
    c.press(Frame());
    ui.world.RunFrames(1);
    EXPECT_EQ(events, c.down) << c.what;
    events.clear();
    // The action counts as pressed this frame only in its first frame, so the controller must stay
    // silent in these five.
    ui.world.RunFrames(5);
    EXPECT_EQ(events, "") << c.what << ": holding sends nothing more";
    c.release(Frame());
    ui.world.RunFrames(1);
    EXPECT_EQ(events, c.up) << c.what;
  }
}

// The action reports a press this frame but is no longer down, so Handle runs Press and then
// Release in the same update, giving four entries.
TEST_F(DriveButtons, ATapWithinOneFrameReachesTheButtonAsAPressAndARelease) {
  device.Tap(Frame(), Key::D);
  ui.world.RunFrames(1);
  EXPECT_EQ(events, "gas.enter gas.down gas.enter gas.up");
}

TEST_F(DriveButtons, SwitchedOffTheInputLetsGoOfWhatItHeldAndIgnoresTheRest) {
  device.Key(Frame(), Key::D, true);
  ui.world.RunFrames(1);
  events.clear();
  HardwareController::InputEnabled = false;  // a window with a cursor opened
  // The first update after the switch releases the drives marked as holding; wasEnabled_ then
  // keeps later updates from doing it again.
  ui.world.RunFrames(1);
  EXPECT_EQ(events, "gas.enter gas.up") << "the held gas is released, not left down";
  events.clear();
  device.Key(Frame(), Key::D, false);
  // D goes up in the first of the five frames and Space goes down in the third, both while the
  // controller is off.
  device.Key(Frame() + 2, Key::Space, true);
  ui.world.RunFrames(5);
  EXPECT_EQ(events, "") << "no action reaches the buttons while it is off";
  HardwareController::InputEnabled = true;
  // Space went down unseen, so its drive isn't holding, yet the release is still sent: Handle
  // passes on a release without asking whether a press came before it.
  device.Key(Frame(), Key::Space, false);
  ui.world.RunFrames(1);
  EXPECT_EQ(events, "turbo.enter turbo.up");
}

// The two buttons are refused for different reasons: turbo because its object is inactive, which
// is asked of turbo alone, and gas because it isn't interactable. Release checks neither, so
// letting go of D still sends enter and up.
TEST_F(DriveButtons, AHiddenTurboOrADisabledButtonIsNotPressedButStillReleased) {
  controller->btnTurbo->gameObject().SetActive(false);
  controller->btnGas->interactable(false);
  device.Key(Frame(), Key::Space, true).Key(Frame(), Key::D, true);
  ui.world.RunFrames(1);
  EXPECT_EQ(events, "");
  device.Key(Frame(), Key::D, false);
  ui.world.RunFrames(1);
  EXPECT_EQ(events, "gas.enter gas.up");
}

TEST_F(DriveButtons, InputAnswersAboutKeysAndTheMouse) {
  device.Key(Frame(), Key::A, true).Key(Frame(), Key::D, true).Key(Frame(), Key::W, true);
  ui.world.RunFrames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "A and D cancel";
  EXPECT_EQ(Input::GetAxis("Vertical"), 1);
  EXPECT_EQ(Input::GetAxis("Nonsense"), 0);
  EXPECT_TRUE(Input::GetKey("a"));
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  // One more frame with W still held: the press edge has passed, though the key is down.
  ui.world.RunFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_FALSE(Input::GetMouseButton(0)) << "no mouse seen yet";
  device.Mouse(Frame(), engine::MouseButton::Left, true, {100, 200});
  ui.world.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Only buttons 0 to 2 exist, so 7 answers false even with a mouse present.
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_EQ(Input::mousePosition().y, 1080 - 200) << "y up from the bottom";
  struct Map {
    KeyCode code;
    Key key;
  };
  // Covers both routes of KeyCodeToKey: Return, Alpha0, LeftControl and None have cases in the
  // switch, while Alpha7, RightControl, UpArrow and Z are looked up by name.
  for (Map m : {Map{KeyCode::Return, Key::Enter}, Map{KeyCode::Alpha0, Key::Digit0}, Map{KeyCode::Alpha7, Key::Digit7},
                Map{KeyCode::LeftControl, Key::LeftCtrl}, Map{KeyCode::RightControl, Key::RightCtrl},
                Map{KeyCode::UpArrow, Key::UpArrow}, Map{KeyCode::Z, Key::Z}, Map{KeyCode::None, Key::None}}) {
    EXPECT_EQ(Input::KeyCodeToKey(m.code), m.key) << KeyCodeName(m.code);
  }
}

TEST_F(DriveButtons, KeyHintsFollowTheDeviceAtMostOnceASecond) {
  auto& hints = ui.world.CreateGameObject("hints");
  auto& keyboardGlyph = ui.world.CreateGameObject("keyboard", &hints.transform());
  auto& padGlyph = ui.world.CreateGameObject("pad", &hints.transform());
  auto& d = hints.AddComponent<DisableWhenNoKeyboard>();
  d.objKeyboardGlyph = keyboardGlyph;
  d.objControllerGlyph = padGlyph;
  ui.world.RunFrames(90);  // past the app's first second
  device.Key(Frame(), Key::Q, true);
  ui.world.RunFrames(1);
  EXPECT_TRUE(keyboardGlyph.activeSelf());
  EXPECT_FALSE(padGlyph.activeSelf());
  // This press comes 11 frames after the Q press, too soon for another switch.
  device.Gamepad(Frame() + 10, engine::GamepadButton::North, true);
  ui.world.RunFrames(20);
  EXPECT_TRUE(keyboardGlyph.activeSelf()) << "within a second of the last switch";
  // North is still held from before, so it must go up to make a new press. That press comes 72
  // frames after the Q press, late enough for the hints to change.
  device.Gamepad(Frame() + 50, engine::GamepadButton::North, false)
      .Gamepad(Frame() + 51, engine::GamepadButton::North, true);
  ui.world.RunFrames(60);
  EXPECT_FALSE(keyboardGlyph.activeSelf());
  EXPECT_TRUE(padGlyph.activeSelf());
  EXPECT_TRUE(hints.activeSelf()) << "a desktop keeps its hints";
}

TEST(VirtualCursor, ScalesWithTheScreenAndStaysOnIt) {
  UiWorld ui(3840, 2160);
  auto& root = ui.world.CreateGameObject("cursor root");
  auto& graphic = ui.world.CreateGameObject("cursor", &root.transform());
  auto& fix = root.AddComponent<VirtualCursorScaleFix>();
  fix.cursorGraphic = graphic;
  auto& cursor = engine::InputSystem::Get().virtualCursor();
  // Read before the first frame, because the component changes the speed and the check needs the
  // old value.
  float speed = cursor.speed;
  ui.world.RunFrames(1);
  // The screen is twice 1920 by 1080 each way. The root's 0.5 and the graphic's 2 multiply to 1,
  // while the speed doubles.
  EXPECT_FLOAT_EQ(root.transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(graphic.transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(cursor.speed, speed * 2);
  // Outside the screen on two sides at once: x below 0 and y above the height of 2160.
  cursor.position = {-50, 99999};
  ui.world.RunFrames(1);
  EXPECT_EQ(cursor.position.x, 0);
  EXPECT_EQ(cursor.position.y, 2160);
}

TEST(VirtualCursor, KlikListsTheElementsUnderAPoint) {
  UiWorld ui;
  auto& back = ui.Picture("back", {0, 0}, {400, 400});
  auto& front = ui.Picture("front", {0, 0}, {100, 100});
  auto& cursor = ui.world.CreateGameObject("cursor").AddComponent<MyVirtualCursor>();
  cursor.m_Raycaster = *ui.canvas;
  EXPECT_EQ(MyVirtualCursor::I.get(), &cursor);
  auto hits = cursor.Klik(ui.At({0, 0}));
  // ASSERT rather than EXPECT, since the lines below index the hits and must not run on a shorter
  // list. The picture made last comes first.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), &front.gameObject());
  EXPECT_EQ(hits[1].gameObject.get(), &back.gameObject());
  // 150 lies outside the front picture, 100 wide, but within the back one, 400 wide.
  EXPECT_EQ(cursor.Klik(ui.At({150, 0})).size(), 1u);
}

}  // namespace
