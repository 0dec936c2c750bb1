/*
 * Runs the input system frame by frame in a headless world and checks what actions, pointers and
 * blocks show after each frame. Tests with a SyntheticInput queue changes by frame number, counted
 * from 1, and then run the frames; a change has to be queued before its frame runs. The world is
 * declared before the input is fetched, and the device after it, so the device is destroyed while
 * the system it unhooks from still exists. The last test covers the key names and out-of-range
 * keys.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;

// What an action answers in one frame, compared as a whole, so a wrong flag cannot hide behind two
// right ones.
struct Seen {
  bool pressed, released, held;
  bool operator==(const Seen&) const = default;
};

Seen Read(const InputAction& a) { return {a.WasPressedThisFrame(), a.WasReleasedThisFrame(), a.IsPressed()}; }

TEST(InputAction, FollowsItsKeysAcrossFrames) {
  HeadlessWorld w;
  auto& input = InputSystem::Get();
  auto& gas =
      input.AddAction("Gas").AddBinding(InputBinding::OfKey(Key::RightArrow)).AddBinding(InputBinding::OfKey(Key::D));
  EXPECT_EQ(&input.AddAction("Gas"), &gas);
  EXPECT_EQ(input.FindAction("Gas"), &gas);
  EXPECT_EQ(input.FindAction("Brake"), nullptr);
  int performed = 0;
  gas.performed.Subscribe([&](InputAction&) { ++performed; });
  SyntheticInput dev(input);
  // The two keys overlap in frame 4, so the action stays held when D goes up in frame 5. It is
  // released only in frame 6, and the change of key is no second press.
  dev.Key(2, Key::D, true).Key(4, Key::RightArrow, true).Key(5, Key::D, false).Key(6, Key::RightArrow, false);
  dev.Tap(8, Key::D);      // down and up between two frames
  dev.Tap(10, Key::D, 1);  // one frame long
  // frame: pressed, released, held
  const Seen expected[] = {{false, false, false}, {true, false, true},  {false, false, true},  {false, false, true},
                           {false, false, true},  {false, true, false}, {false, false, false}, {true, true, false},
                           {false, false, false}, {true, false, true},  {false, true, false},  {false, false, false}};
  for (int frame = 1; frame <= 12; ++frame) {
    w.RunFrames(1);
    // The frame number picks the row of the table, so a mismatch ends the test at once.
    ASSERT_EQ(w.time().frameCount, frame);
    EXPECT_EQ(Read(gas), expected[frame - 1]) << "frame " << frame;
  }
  // One for each press, in frames 2, 8 and 10.
  EXPECT_EQ(performed, 3);
}

TEST(InputAction, GamepadButtonsAxesAndAnyButton) {
  HeadlessWorld w;
  auto& input = InputSystem::Get();
  auto& turbo = input.AddAction("Turbo").AddBinding(InputBinding::OfAxis(GamepadAxis::RightTrigger));
  // A negative threshold answers to the other side of the axis: -0.8 lies beyond -0.5, so the
  // action is pressed, and its value keeps the sign.
  auto& lean = input.AddAction("LeanBack").AddBinding(InputBinding::OfAxis(GamepadAxis::LeftX, -0.5f));
  auto& anyPad = input.AddAction("AnyPad").AddBinding(InputBinding::OfAnyGamepadButton());
  auto& anyKey = input.AddAction("AnyKey").AddBinding(InputBinding::OfAnyKey());
  SyntheticInput dev(input);
  dev.Axis(1, GamepadAxis::RightTrigger, 0.9f).Axis(3, GamepadAxis::RightTrigger, 0.1f);
  dev.Axis(1, GamepadAxis::LeftX, -0.8f);
  // East is still held when North goes down, so the any-button state never drops between the two
  // presses.
  dev.Gamepad(2, GamepadButton::East, true).Gamepad(3, GamepadButton::North, true);
  dev.Key(2, Key::Space, true);
  w.RunFrames(1);
  EXPECT_EQ(Read(turbo), (Seen{true, false, true}));
  EXPECT_TRUE(lean.IsPressed());
  EXPECT_FLOAT_EQ(lean.ReadValue(), -0.8f);
  EXPECT_EQ(input.lastDeviceKind(), DeviceKind::Gamepad);
  w.RunFrames(1);
  EXPECT_TRUE(anyPad.WasPressedThisFrame());
  EXPECT_TRUE(anyKey.WasPressedThisFrame());
  w.RunFrames(1);
  EXPECT_EQ(Read(turbo), (Seen{false, true, false}));
  EXPECT_TRUE(anyPad.WasPressedThisFrame());  // a second button is another press
}

TEST(Input, MouseTouchAndVirtualCursorBecomePointers) {
  HeadlessWorld w;
  auto& input = InputSystem::Get();
  // The mouse has not been seen yet, so it gives no pointer either.
  EXPECT_TRUE(ActivePointers().empty());
  input.virtualCursor().enabled = true;
  input.virtualCursor().position = {100, 100};
  SyntheticInput dev(input);
  dev.Mouse(1, MouseButton::Left, true, {10, 20}).Mouse(2, MouseButton::Left, false, {15, 20});
  dev.Touch(1, 0, {300, 400}, true).Touch(1, 1, {500, 400}, true).Touch(2, 0, {310, 400}, false);
  dev.Axis(1, GamepadAxis::LeftX, 1.f).Gamepad(1, GamepadButton::South, true);
  w.RunFrames(1);
  const auto& p = ActivePointers();
  // The mouse, two fingers and the virtual cursor, in the order in which BuildPointers adds them.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].id, kMousePointerId);
  EXPECT_TRUE(p[0].pressedThisFrame && p[0].down);
  EXPECT_EQ(p[0].position, (Vec2{10, 20}));
  EXPECT_EQ(p[1].kind, PointerKind::Touch);
  EXPECT_EQ(p[2].id, 1);
  EXPECT_EQ(p[3].id, kVirtualCursorPointerId);
  EXPECT_TRUE(p[3].pressedThisFrame);
  EXPECT_GT(p[3].position.x, 100);  // the stick pushed it right
  w.RunFrames(1);
  // Still four: finger 0 was lifted in this frame and stays for one frame to show its release.
  ASSERT_EQ(ActivePointers().size(), 4u);
  EXPECT_TRUE(ActivePointers()[0].releasedThisFrame);
  EXPECT_EQ(ActivePointers()[0].delta, (Vec2{5, 0}));
  EXPECT_TRUE(ActivePointers()[1].releasedThisFrame);
  w.RunFrames(1);
  EXPECT_EQ(ActivePointers().size(), 3u);  // the lifted finger is gone
  EXPECT_TRUE(input.mouseButton(MouseButton::Left).held == false);
}

TEST(Input, WindowPointsBecomeScreenPixels) {
  HeadlessWorld w;
  auto& input = InputSystem::Get();
  // A letterboxed window: the picture starts 100 px down and is drawn at half size.
  input.windowToScreen = [](Vec2 p) { return Vec2{p.x * 2, (p.y - 100) * 2}; };
  // Zeroed, so the event's mouse id is 0 and not SDL_TOUCH_MOUSEID, which the handler would skip.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 50;
  e.button.y = 150;
  input.OnSdlEvent(e);
  w.RunFrames(1);
  ASSERT_FALSE(ActivePointers().empty());
  // x is 50 * 2 = 100 and y is (150 - 100) * 2 = 100.
  EXPECT_EQ(ActivePointers()[0].position, (Vec2{100, 100}));
  EXPECT_TRUE(ActivePointers()[0].pressedThisFrame);
}

TEST(Input, TellsWhenTheKindOfDeviceChanges) {
  HeadlessWorld w;
  auto& input = InputSystem::Get();
  std::vector<DeviceKind> kinds;
  input.deviceKindChanged.Subscribe([&](DeviceKind k) { kinds.push_back(k); });
  SyntheticInput dev(input);
  dev.Key(1, Key::A, true).Key(2, Key::A, false);                   // keyboard twice: one change
  dev.Mouse(3, MouseButton::Left, true, {5, 5});                    // to the mouse
  dev.Gamepad(4, GamepadButton::South, true).Key(4, Key::B, true);  // pad, then keyboard in one frame
  dev.Touch(6, 0, {10, 10}, true);
  w.RunFrames(6);
  // Frame 4 adds only the keyboard, because its key was queued after the pad button and the kinds
  // are compared once per frame. Frame 5 has no input and adds nothing.
  EXPECT_EQ(kinds, (std::vector<DeviceKind>{DeviceKind::Keyboard, DeviceKind::Mouse, DeviceKind::Keyboard,
                                            DeviceKind::Touch}));
}

TEST(Input, ABlockSilencesTheActionsThatObeyItUntilItsLastHoldIsGone) {
  HeadlessWorld w;
  auto& input = InputSystem::Get();
  auto& back = input.AddAction("Back").AddBinding(InputBinding::OfKey(Key::Escape));
  back.obeysInputBlock = true;
  auto& gas = input.AddAction("Gas").AddBinding(InputBinding::OfKey(Key::D));
  int backs = 0, gases = 0;
  back.performed.Subscribe([&](InputAction&) { ++backs; });
  gas.performed.Subscribe([&](InputAction&) { ++gases; });
  SyntheticInput dev(input);
  // Two holds put the count at 2, so one release must not be enough to lift the block.
  InputBlock first = input.Block();
  InputBlock second = input.Block();
  dev.Tap(1, Key::Escape).Tap(1, Key::D);
  w.RunFrames(1);
  EXPECT_EQ(backs, 0);
  EXPECT_EQ(gases, 1) << "the driving keys ignore blocks";
  first.Release();
  // The first call dropped the link to the counter, so this one finds nothing to take back and the
  // count stays at 1.
  first.Release();  // twice changes nothing
  // The hold changes hands without a release: the source is empty and the count is still 1.
  InputBlock moved = std::move(second);
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(input.blocked());
  dev.Tap(2, Key::Escape);
  w.RunFrames(1);
  EXPECT_EQ(backs, 0);
  { InputBlock gone = std::move(moved); }
  // The last hold went with the inner scope, which brings the count to 0.
  EXPECT_FALSE(input.blocked());
  dev.Tap(3, Key::Escape);
  w.RunFrames(1);
  EXPECT_EQ(backs, 1);
}

TEST(Input, ABlockOutlivingItsInputSystemLetsGoQuietly) {
  InputBlock kept;
  {
    HeadlessWorld w;
    // The hold is moved into a block declared outside the world's scope, so it outlives the
    // counter it points to.
    kept = InputSystem::Get().Block();
    EXPECT_TRUE(InputBlocked());
  }
  // The counter went with the input system, so the hold reads as let go without any call to
  // Release.
  EXPECT_FALSE(kept.held());
  kept.Release();
}

TEST(Keys, ByNameIgnoringCase) {
  EXPECT_EQ(KeyFromName("space"), Key::Space);
  EXPECT_EQ(KeyFromName("LeftShift"), Key::LeftShift);
  EXPECT_EQ(KeyFromName("LEFTCTRL"), Key::LeftCtrl);
  EXPECT_EQ(KeyFromName("digit0"), Key::Digit0);
  EXPECT_EQ(KeyFromName("enter"), Key::Enter);
  EXPECT_EQ(KeyFromName("nope"), std::nullopt);
  EXPECT_EQ(KeyFromName(""), std::nullopt);
  EXPECT_EQ(KeyName(Key::RightShift), "rightShift");
  HeadlessWorld w;
  auto& input = InputSystem::Get();
  input.InjectKey(static_cast<Key>(9999), true);  // out of range: ignored
  input.InjectKey(Key::None, true);
  // Reads outside the table give the untouched button, not a neighbour's memory.
  EXPECT_FALSE(input.key(static_cast<Key>(-3)).held);
  // Neither ignored call may raise the count of held keys, or this would stay true for good.
  EXPECT_FALSE(input.anyKeyHeld());
}

}  // namespace
}  // namespace engine
