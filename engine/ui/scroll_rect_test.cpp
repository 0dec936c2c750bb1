#include <gtest/gtest.h>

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
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1200};
    content->anchoredPosition({0, 0});
    scroll->content = *content;
    scroll->horizontal = false;
  }
  void Drag(float from, float to, int steps) {
    ui.Press(ui.At({0, from}));
    for (int i = 1; i <= steps; ++i) ui.Hold(ui.At({0, from + (to - from) * static_cast<float>(i) / steps}));
    ui.Release(ui.At({0, to}));
  }
};

TEST(ScrollRect, ClampedStopsAtTheEnds) {
  ScrollFixture f;
  f.scroll->movementType = ScrollRect::MovementType::Clamped;
  f.scroll->inertia = false;
  f.Drag(0, -150, 5);  // pulling down at the top: nothing to show above
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 1e-3);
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
  EXPECT_GT(pulled, -200);  // less than the pointer moved
  f.ui.world.RunFrames(60);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.5);
}

TEST(ScrollRect, InertiaCoastsAndSlowsDown) {
  ScrollFixture f;
  f.scroll->movementType = ScrollRect::MovementType::Clamped;
  f.Drag(-100, 100, 4);
  float atRelease = f.content->anchoredPosition().y;
  float speed = f.scroll->velocity.y;
  EXPECT_GT(speed, 100);
  f.ui.world.RunFrames(10);
  EXPECT_GT(f.content->anchoredPosition().y, atRelease);
  EXPECT_LT(f.scroll->velocity.y, speed);
  f.ui.world.RunFrames(600);
  EXPECT_EQ(f.scroll->velocity.y, 0);
}

TEST(ScrollRect, NormalizedPositionAndSwitchedOffInput) {
  ScrollFixture f;
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-3);  // at the top
  f.scroll->verticalNormalizedPosition(0.25f);
  EXPECT_NEAR(f.content->anchoredPosition().y, 600, 1e-3);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.25f, 1e-3);
  f.scroll->inputEnabled = false;
  f.Drag(-100, 100, 4);
  EXPECT_NEAR(f.content->anchoredPosition().y, 600, 1e-3);
}

}  // namespace
}  // namespace engine::ui
