/*
 * Drives ButtonFocus with synthetic keys and mouse samples over a real UI canvas, and checks which
 * button holds the focus, whether the frame shows, and which pointer events reach the buttons.
 * Input is scheduled for the coming frame and takes effect when the world runs it, so each step is
 * a tap followed by a look at the focus. The first key only shows the focus; later ones move or
 * press. One test calls the direction search directly, without any UI.
 */
#include "core/ui/button_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/hardware_controller.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::Key;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::test::PressLog;
using engine::ui::test::UiWorld;
using Dir = ButtonFocus::Direction;

// The references are bound to systems of the engine that the UI world sets up, so ui has to be
// declared before them: members are initialised in the order of declaration.
class KeyboardFocus : public ::testing::Test {
 protected:
  KeyboardFocus() : input(engine::InputSystem::Get()), device(input), focus(ButtonFocus::Get()) {}

  // The PressLog on the same object writes the button's pointer events to the shared string, each
  // tagged with the button's name.
  Button& MakeButton(const std::string& name, Vec2 at, Vec2 size = {200, 120},
                     engine::ui::RectTransform* parent = nullptr) {
    auto& img = ui.Picture(name, at, size, engine::Color::white(), parent);
    auto& button = img.gameObject().AddComponent<Button>();
    auto& log = img.gameObject().AddComponent<PressLog>();
    log.log = &events;
    log.tag = name;
    return button;
  }
  /// Buttons r0c0 .. r2c2, row 0 at the top.
  void Grid() {
    // Columns lie at x -400, 0 and 400, rows at y 300, 0 and -300, since y points up. That puts
    // r1c1 in the middle of the screen, where the focus starts.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        MakeButton("r" + std::to_string(r) + "c" + std::to_string(c), {(c - 1) * 400.f, (1 - r) * 300.f});
  }
  void Tap(Key k) {
    // The tap is set for the next frame, which the following line then runs. Scheduled for the
    // current frame, it would come too late.
    device.Tap(engine::time().frameCount + 1, k);
    ui.world.RunFrames(1);
  }
  std::string Focused() const { return focus.focused() ? focus.focused()->gameObject().name() : "none"; }
  std::vector<std::string> CandidateNames() const {
    std::vector<std::string> names;
    for (auto& c : ButtonFocus::Candidates()) names.push_back(c.button->gameObject().name());
    return names;
  }

  std::string events;  // outlives the world, whose teardown may still release a button
  UiWorld ui;
  engine::InputSystem& input;
  engine::SyntheticInput device;
  ButtonFocus& focus;
};

TEST_F(KeyboardFocus, KeysWalkTheGridByDirection) {
  Grid();
  struct Step {
    Key key;
    const char* focused;
  };
  // Every step continues from the focus the previous one left, so the order of the rows matters.
  // Tab goes by reading order: r1c1 is index 4, then r1c2 is 5 and r2c0 is 6.
  const Step steps[] = {
      {Key::RightArrow, "r1c1"},  // the first key only shows the focus, on the button nearest the middle
      {Key::RightArrow, "r1c2"}, {Key::RightArrow, "r1c2"},  // nothing further right: it stays
      {Key::UpArrow, "r0c2"},    {Key::LeftArrow, "r0c1"},  {Key::A, "r0c0"}, {Key::S, "r1c0"},
      {Key::DownArrow, "r2c0"},  {Key::DownArrow, "r2c0"},  {Key::D, "r2c1"}, {Key::W, "r1c1"},
      {Key::Tab, "r1c2"},        {Key::Tab, "r2c0"},  // reading order runs on into the next row
  };
  for (const Step& s : steps) {
    Tap(s.key);
    EXPECT_EQ(Focused(), s.focused) << engine::KeyName(s.key);
    EXPECT_TRUE(focus.shown());
  }
  // Shift goes down and is not released, so it is held while Tab is tapped. The focus goes from
  // index 6 back to 5.
  device.Key(engine::time().frameCount + 1, Key::LeftShift, true);
  Tap(Key::Tab);
  EXPECT_EQ(Focused(), "r1c2") << "shift-tab goes back";
  EXPECT_EQ(events, "") << "moving the focus presses nothing";
}

TEST(KeyboardFocusNext, PrefersTheButtonMostInLineThenTheNearest) {
  struct Case {
    const char* what;
    std::vector<Vec2> centres;  // the first is where the focus is
    Dir dir;
    int expected;
  };
  // The score is the distance along the arrow plus twice the distance sideways, and the lowest
  // wins. In the first case the button at (200, 150) scores 200 + 2 * 150 = 500 and the one at
  // (300, 0) scores 300, so index 2 is taken although index 1 is nearer. A button whose distance
  // along the arrow is 1 or less is left out, and with none remaining the result is the start
  // index 0.
  const Case cases[] = {
      {"in line beats nearer but off to the side", {{0, 0}, {200, 150}, {300, 0}}, Dir::Right, 2},
      {"the nearer of two in line", {{0, 0}, {600, 0}, {300, 0}}, Dir::Right, 2},
      {"behind does not count", {{0, 0}, {-300, 0}}, Dir::Right, 0},
      {"straight above does not count for right", {{0, 0}, {0, 300}}, Dir::Right, 0},
      {"up is towards the top of the screen", {{0, 0}, {0, -300}, {50, 300}}, Dir::Up, 2},
      {"down", {{0, 0}, {0, -300}, {50, 300}}, Dir::Down, 1},
      {"left across a wide gap", {{900, 0}, {-900, 40}}, Dir::Left, 1},
  };
  for (const Case& c : cases) {
    std::vector<ButtonFocus::Candidate> list;
    // Next reads nothing but the centres, so a null button and empty bounds are enough.
    for (Vec2 p : c.centres) list.push_back({nullptr, p, {}});
    EXPECT_EQ(ButtonFocus::Next(list, 0, c.dir), c.expected) << c.what;
  }
}

TEST_F(KeyboardFocus, OnlyButtonsAPointerReachesAreCandidates) {
  Grid();
  // Both extra buttons stand clear of the grid, so they cover none of the nine and can be missing
  // only because of their own state.
  MakeButton("off", {-800, -450}).interactable(false);
  MakeButton("hidden", {800, -450}).gameObject().SetActive(false);
  EXPECT_EQ(CandidateNames().size(), 9u) << "a disabled or hidden button takes no focus";

  // A window: a dimmer over the whole screen and two buttons on it.
  auto& dimmer = ui.Picture("dimmer", {0, 0}, {1920, 1080}, {0, 0, 0, 0.5f});
  MakeButton("ok", {-150, 0}, {200, 120}, &dimmer.rectTransform());
  MakeButton("cancel", {150, 0}, {200, 120}, &dimmer.rectTransform());
  // The dimmer is now the topmost hit over every grid button, which drops them all. The two on the
  // window share a row and so are listed left to right.
  EXPECT_EQ(CandidateNames(), (std::vector<std::string>{"ok", "cancel"}));
  Tap(Key::DownArrow);
  // Both buttons are 150 from the middle, so either may be the start. The left arrow then ends on
  // "ok" from both: it moves there or has nowhere further to go.
  EXPECT_TRUE(Focused() == "ok" || Focused() == "cancel") << Focused();
  Tap(Key::LeftArrow);
  EXPECT_EQ(Focused(), "ok");

  // A panel over only the middle of a button hides it; one over its edge does not.
  dimmer.gameObject().SetActive(false);
  ui.Picture("over-middle", {0, 0}, {60, 60});
  // Covers y 310 to 370, while r0c2 spans 240 to 360 with its centre at 300. The top edge is
  // hidden but the probe at the centre still hits the button.
  ui.Picture("over-edge", {400, 340}, {100, 60});
  auto names = CandidateNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "r1c1"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "r0c2"), 1);
}

TEST_F(KeyboardFocus, EnterAndSpacePressThroughThePointerPath) {
  Grid();
  int clicks = 0;
  // Listens on r1c1 because the first key puts the focus on the button nearest the middle.
  ui.root->transform().Find("r1c1")->gameObject().GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Tap(Key::Enter);
  EXPECT_EQ(clicks, 0) << "the first key shows the focus, it presses nothing";
  EXPECT_EQ(Focused(), "r1c1");
  ui.world.RunFrames(1);
  Tap(Key::Enter);
  ui.world.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  // One injected sample carries both the press and the release, and the event system turns it into
  // the whole sequence.
  EXPECT_EQ(events, "r1c1.enter r1c1.down r1c1.up r1c1.click r1c1.exit") << "as a tap of a finger";
  Tap(Key::Space);
  ui.world.RunFrames(1);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(focus.shown()) << "pressing keeps the focus where it is";
}

TEST_F(KeyboardFocus, TheMouseHidesTheFocusAndTheNextKeyShowsItAgain) {
  Grid();
  Tap(Key::RightArrow);
  Tap(Key::RightArrow);
  ASSERT_EQ(Focused(), "r1c2");
  const engine::Rect box = focus.focused()->rectTransform().screenBounds();
  // The frame lies just outside the button's edge.
  const Vec2 onFrame{box.center().x, box.yMax() + 6};
  engine::render::Pixel p = ui.PixelAt(onFrame);
  EXPECT_GT(p.r, 200);
  EXPECT_LT(p.b, 100) << "a bright frame round the focused button";

  device.Mouse(engine::time().frameCount + 1, engine::MouseButton::Left, false, {100, 100});
  ui.world.RunFrames(1);
  // The position differs from the previous sample by 40 and 20, so this frame has pointer movement
  // whatever the first sample counted as. No button is pressed: moving alone is enough.
  device.Mouse(engine::time().frameCount + 1, engine::MouseButton::Left, false, {140, 120});
  ui.world.RunFrames(1);
  EXPECT_FALSE(focus.shown());
  p = ui.PixelAt(onFrame);
  EXPECT_LT(p.r, 100) << "no frame once the mouse moves";
  Tap(Key::LeftArrow);
  // Hiding keeps the focused button, so this left arrow only shows the frame again and does not
  // step to r1c1.
  EXPECT_EQ(Focused(), "r1c2") << "the first key after the mouse shows the focus where it was";
  EXPECT_TRUE(focus.shown());
}

TEST_F(KeyboardFocus, WhileTheKeysDriveTheFocusStaysOut) {
  Grid();
  auto& go = ui.world.CreateGameObject("HardwareController");
  go.AddComponent<HardwareController>();
  // The flag is static, so its starting value is checked before the test relies on it.
  ASSERT_TRUE(HardwareController::InputEnabled);
  Tap(Key::RightArrow);
  EXPECT_FALSE(focus.shown()) << "the arrows are the car's";
  HardwareController::InputEnabled = false;  // a window with a cursor is open
  // This key shows the focus on r1c1, which is why the last one can move it on to r1c2.
  Tap(Key::RightArrow);
  EXPECT_TRUE(focus.shown());
  HardwareController::InputEnabled = true;
  // An inactive controller is not found by the search, so the keys go to the focus although the
  // flag is still true.
  go.SetActive(false);  // the stage is left, the flag stays
  Tap(Key::RightArrow);
  EXPECT_EQ(Focused(), "r1c2");
}

TEST_F(KeyboardFocus, AScrollViewScrollsTheFocusedButtonIntoView) {
  // A 700 wide view over a strip of eight buttons 300 apart; three fit.
  auto& view = ui.Picture("view", {0, 0}, {700, 300});
  view.gameObject().AddComponent<engine::ui::RectMask>();
  auto& scroll = view.gameObject().AddComponent<engine::ui::ScrollRect>();
  auto& content = engine::ui::CreateUIObject("content", view.rectTransform(), {2400, 300});
  // Anchor and pivot at the left edge make the strip start flush with the view. Button i is
  // centred 150 + 300 * i from that edge, and eight of them fill the width of 2400.
  content.anchorMin = {0, 0.5f};
  content.anchorMax = {0, 0.5f};
  content.pivot = {0, 0.5f};
  content.anchoredPosition({0, 0});
  scroll.content = content;
  scroll.vertical = false;
  scroll.movementType = engine::ui::ScrollRect::MovementType::Clamped;
  int clicked = -1;
  for (int i = 0; i < 8; ++i) {
    auto& b = MakeButton("s" + std::to_string(i), {150 + 300.f * i, 0}, {200, 200}, &content);
    // Changing the anchors changes what the position is measured from, so the position is set
    // again afterwards.
    b.rectTransform().anchorMin = b.rectTransform().anchorMax = {0, 0.5f};
    b.rectTransform().anchoredPosition({150 + 300.f * i, 0});
    b.onClick.AddListener([&clicked, i] { clicked = i; });
  }
  EXPECT_EQ(CandidateNames().size(), 8u) << "the buttons out of view can be reached by scrolling";
  // The middle of the view is 350 along the strip, so the first key shows s1 at 450, not s0 at
  // 150. The second moves to s0 and the third finds nothing further left.
  Tap(Key::LeftArrow);
  Tap(Key::LeftArrow);
  Tap(Key::LeftArrow);
  ASSERT_EQ(Focused(), "s0");
  const engine::Rect viewBox = view.rectTransform().screenBounds();
  for (int i = 1; i < 8; ++i) {
    Tap(Key::RightArrow);
    ASSERT_EQ(Focused(), "s" + std::to_string(i));
    ui.world.RunFrames(1);
    // The bounds are read again on every pass because scrolling moves the button. At one unit per
    // pixel, s2 first spans 650 to 850 in a view that ends at 700; with the margin of 24 the strip
    // moves left by 174.
    const engine::Rect box = focus.focused()->rectTransform().screenBounds();
    EXPECT_GE(box.xMin(), viewBox.xMin()) << i;
    EXPECT_LE(box.xMax(), viewBox.xMax()) << i;
  }
  Tap(Key::Enter);
  ui.world.RunFrames(1);
  // The press goes to the button's position on the screen, so it reaches s7 only if the strip has
  // really moved.
  EXPECT_EQ(clicked, 7) << "the scrolled-in button takes the press";
  for (int i = 0; i < 7; ++i) Tap(Key::LeftArrow);
  ui.world.RunFrames(1);
  EXPECT_EQ(Focused(), "s0");
  EXPECT_GE(focus.focused()->rectTransform().screenBounds().xMin(), viewBox.xMin()) << "and back to the start";
}

// A row laid out by its group, whose second button comes up after the last
// layout (as a result screen's offers do) and before any frame is drawn: the
// keys must find it where it will be drawn, not where it was created.
TEST_F(KeyboardFocus, AButtonShownInALaidOutRowIsFoundWhereTheRowPutsIt) {
  auto& row = ui.Box("row", {0, 0}, {1000, 200});
  auto& group = row.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  group.childAlignment = engine::ui::TextAnchor::MiddleCenter;
  group.spacing = 40;
  Button& first = MakeButton("first", {0, 0}, {300, 120}, &row);
  Button& second = MakeButton("second", {0, 0}, {300, 120}, &row);
  int pressed = 0;
  second.onClick.AddListener([&] { ++pressed; });
  second.gameObject().SetActive(false);
  // Lays the row out while it holds only the first button. Once the second is activated below, it
  // still sits at its created position, on top of the first.
  ui.canvas->UpdateLayout();
  second.gameObject().SetActive(true);
  // Drawing each frame would lay out the row by itself and hide whether the key handling does so.
  ASSERT_FALSE(engine::render::RenderSystem::Get().drawEveryFrame) << "the fault shows only between draws";

  Tap(Key::Tab);
  // Both together take 300 + 40 + 300 = 640, which puts the centres 170 to either side of the
  // middle. The distances are equal, and the search keeps the first of equals.
  ASSERT_EQ(Focused(), "first") << "of two as near the middle, the first in reading order";
  Tap(Key::RightArrow);
  ASSERT_EQ(Focused(), "second");
  // The two no longer overlap, which holds only after a new layout.
  EXPECT_GT(second.rectTransform().screenBounds().xMin(), first.rectTransform().screenBounds().xMax());
  Tap(Key::Enter);
  ui.world.RunFrames(1);
  EXPECT_EQ(pressed, 1);
}

}  // namespace
