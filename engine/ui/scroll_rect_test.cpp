/*
 * Drives scroll views through simulated pointer, wheel and gamepad input and checks where the
 * content ends up. ScrollFixture builds a tall column for drags, and WheelFixture a large square
 * centred in its view for the wheel and the gamepad cursor. Both read the result from the
 * content's anchored position, after frames have run so that LateUpdate can clamp, settle or
 * coast.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using test::UiWorld;

// A 400 × 400 view over a column 1200 units tall, its top at the view's top.
struct ScrollFixture {
  UiWorld ui;
  Image* view;
  ScrollRect* scroll;
  RectTransform* content;
  ScrollFixture() {
    view = &ui.Picture("view", {0, 0}, {400, 400});
    view->gameObject().AddComponent<RectMask>();
    scroll = &view->gameObject().AddComponent<ScrollRect>();
    content = &CreateUIObject("content", view->rectTransform(), {400, 1200});
    // Anchors and pivot sit at the top edge, so the anchored y is the distance scrolled from the
    // top: 0 shows the top and 1200 - 400 = 800 the bottom.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1200};
    content->anchoredPosition({0, 0});
    scroll->content = *content;
    scroll->horizontal = false;
  }
  // Presses at one height, moves in equal steps and releases at the other. From 100 to -100 in 8
  // steps, each step is 25 units.
  void Drag(float from, float to, int steps) {
    ui.Press(ui.At({0, from}));
    for (int i = 1; i <= steps; ++i) ui.Hold(ui.At({0, from + (to - from) * static_cast<float>(i) / steps}));
    ui.Release(ui.At({0, to}));
  }
};

TEST(ScrollRect, ClampedStopsAtTheEnds) {
  ScrollFixture f;
  f.scroll->movementType = ScrollRect::MovementType::Clamped;
  // Without inertia the release adds no movement, so the end position comes from the drags alone.
  f.scroll->inertia = false;
  f.Drag(0, -150, 5);  // pulling down at the top: nothing to show above
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 1e-3);
  // Each drag covers up to 300 units, so four of them ask for more than the 800 there are.
  f.Drag(-150, 150, 6);
  f.Drag(-150, 150, 6);
  f.Drag(-150, 150, 6);
  f.Drag(-150, 150, 6);  // far past the bottom end
  EXPECT_NEAR(f.content->anchoredPosition().y, 800, 1e-3);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0, 1e-3);
}

TEST(ScrollRect, ElasticPullsBackAfterRelease) {
  ScrollFixture f;
  f.Drag(100, -100, 8);  // 200 down past the top, rubber-banded
  float pulled = f.content->anchoredPosition().y;
  EXPECT_LT(pulled, -10);
  // The rubber band lets about 86 of a full 200 units through in a view of 400, which lies between
  // the two limits.
  EXPECT_GT(pulled, -200);  // less than the pointer moved
  f.ui.world.RunFrames(60);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.5);
}

TEST(ScrollRect, InertiaCoastsAndSlowsDown) {
  ScrollFixture f;
  f.scroll->movementType = ScrollRect::MovementType::Clamped;
  f.Drag(-100, 100, 4);
  float atRelease = f.content->anchoredPosition().y;
  // Read before more frames run, as coasting lowers it from here on.
  float speed = f.scroll->velocity.y;
  EXPECT_GT(speed, 100);
  f.ui.world.RunFrames(10);
  EXPECT_GT(f.content->anchoredPosition().y, atRelease);
  EXPECT_LT(f.scroll->velocity.y, speed);
  f.ui.world.RunFrames(600);
  // An exact comparison works because LateUpdate sets speeds under 1 unit per second to zero.
  EXPECT_EQ(f.scroll->velocity.y, 0);
}

TEST(ScrollRect, NormalizedPositionAndSwitchedOffInput) {
  ScrollFixture f;
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-3);  // at the top
  f.scroll->verticalNormalizedPosition(0.25f);
  // At 0.25 a quarter of the 800 hidden units, 200, remains below the view, so the content has
  // moved up by 600.
  EXPECT_NEAR(f.content->anchoredPosition().y, 600, 1e-3);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.25f, 1e-3);
  f.scroll->inputEnabled = false;
  // OnBeginDrag returns early when input is off, so no drag starts and the position set by code
  // stays.
  f.Drag(-100, 100, 4);
  EXPECT_NEAR(f.content->anchoredPosition().y, 600, 1e-3);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

// A 400 × 400 view over a row 1600 units wide, scrolled to its middle, with
// the mouse resting on the view (or beside it).
struct WheelFixture {
  UiWorld ui;
  Image* view;
  ScrollRect* scroll;
  RectTransform* content;
  WheelFixture(bool horizontal, bool vertical) {
    view = &ui.Picture("view", {0, 0}, {400, 400});
    view->gameObject().AddComponent<RectMask>();
    scroll = &view->gameObject().AddComponent<ScrollRect>();
    // A size of 1600 against 400 hides 1200 units, 600 on each side while the content is centred.
    content = &CreateUIObject("content", view->rectTransform(), {1600, 1600});
    content->anchoredPosition({0, 0});
    scroll->content = *content;
    scroll->horizontal = horizontal;
    scroll->vertical = vertical;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 50;
  }
  Vec2 Wheel(Vec2 notches, Vec2 mouseAt = {0, 0}) {
    // The hover comes first because the wheel goes to the view that the mouse pointer has already
    // entered.
    ui.Hover(ui.At(mouseAt));
    Vec2 before = content->anchoredPosition();
    InputSystem::Get().InjectMouseScroll(notches);
    ui.world.RunFrames(2);
    return content->anchoredPosition() - before;
  }
};

TEST(ScrollRect, TheWheelMovesTheViewUnderTheMouse) {
  struct Case {
    const char* what;
    bool horizontal, vertical;
    Vec2 notches, mouseAt, moved;
  };
  // One notch is worth 50 units. On a strip, wheel up moves the content right, while a positive
  // sideways notch moves it left; on a column, wheel up moves it down. The last row rests the
  // mouse at x = 600, beyond the view's edge at 200.
  const Case cases[] = {
      {"up on a strip shows its start", true, false, {0, 1}, {0, 0}, {50, 0}},
      {"down on a strip shows its end", true, false, {0, -2}, {0, 0}, {-100, 0}},
      {"sideways on a strip", true, false, {1, 0}, {0, 0}, {-50, 0}},
      {"up on a column shows its top", false, true, {0, 1}, {0, 0}, {0, -50}},
      {"beside the view nothing moves", true, false, {0, 1}, {600, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    // A fresh fixture starts each case from the middle, away from both ends.
    WheelFixture f(c.horizontal, c.vertical);
    Vec2 moved = f.Wheel(c.notches, c.mouseAt);
    EXPECT_NEAR(moved.x, c.moved.x, 1e-3) << c.what;
    EXPECT_NEAR(moved.y, c.moved.y, 1e-3) << c.what;
  }
}

TEST(ScrollRect, TheWheelStopsAtTheEndsAndObeysTheInputSwitch) {
  WheelFixture f(true, false);
  // The 100 notches ask for 5000 units, and 600 are left on that side.
  EXPECT_NEAR(f.Wheel({0, 100}).x, 600, 1e-3) << "clamped at the start";
  f.scroll->inputEnabled = false;
  EXPECT_NEAR(f.Wheel({0, -1}).x, 0, 1e-3);
  // Input is switched back on so that the zero sensitivity alone accounts for the next result.
  f.scroll->inputEnabled = true;
  f.scroll->scrollSensitivity = 0;
  EXPECT_NEAR(f.Wheel({0, -1}).x, 0, 1e-3);
}

TEST(ScrollRect, AnInnerViewTakesTheWheelFromTheOuterOne) {
  WheelFixture f(true, false);
  auto& inner = f.ui.Picture("inner", {0, 0}, {200, 200}, Color::white(), f.content);
  inner.gameObject().AddComponent<RectMask>();
  auto& innerScroll = inner.gameObject().AddComponent<ScrollRect>();
  auto& innerContent = CreateUIObject("innerContent", inner.rectTransform(), {200, 800});
  innerScroll.content = innerContent;
  innerScroll.horizontal = false;
  innerScroll.scrollSensitivity = 30;
  // Unrestricted movement lets the full 30 units of one notch through, and the outer view, which
  // would also accept the wheel, must stay still.
  innerScroll.movementType = ScrollRect::MovementType::Unrestricted;
  EXPECT_NEAR(f.Wheel({0, -1}).x, 0, 1e-3);
  EXPECT_NEAR(innerContent.anchoredPosition().y, 30, 1e-3);
}

TEST(ScrollRect, TheGamepadCursorDragsTheView) {
  WheelFixture f(true, false);
  auto& input = InputSystem::Get();
  auto& cursor = input.virtualCursor();
  cursor.enabled = true;
  const float h = static_cast<float>(render::RenderSystem::Get().renderer().height());
  auto moveTo = [&](Vec2 canvasPos) {
    Vec2 s = f.ui.At(canvasPos);
    // The virtual cursor's y runs opposite to the y that At returns, so it is flipped by the
    // screen height.
    cursor.position = {s.x, h - s.y};
  };
  moveTo({100, 0});
  // One frame with the cursor in place lets it rest on the view before the button goes down.
  f.ui.world.RunFrames(1);
  input.InjectGamepadButton(GamepadButton::South, true);
  f.ui.world.RunFrames(1);
  for (int x = 80; x >= -100; x -= 20) {
    moveTo({static_cast<float>(x), 0});
    f.ui.world.RunFrames(1);
  }
  input.InjectGamepadButton(GamepadButton::South, false);
  // Switched off before the next frames, so that the speed gathered in the drag does not carry the
  // content further.
  f.scroll->inertia = false;
  f.ui.world.RunFrames(2);
  cursor.enabled = false;
  // The content follows the cursor from where the drag began, one step past the press.
  EXPECT_NEAR(f.content->anchoredPosition().x, -180, 1);
}

}  // namespace
}  // namespace engine::ui
