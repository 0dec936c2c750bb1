/*
 * Checks the canvas scale factor and RectTransform geometry in screen pixels, y up. Apart from the
 * scale table, the tests build a small tree in a UiWorld and compare corners, sizes or positions
 * with values worked out by hand. Where screen positions matter, UpdateLayout runs first so that
 * the canvas has placed the elements.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using test::UiWorld;

TEST(CanvasScale, MatchesWidthAndHeightHalfway) {
  struct Case {
    Vec2 screen;
    float match, expect;
  };
  // Match 0 follows the width ratio and match 1 the height ratio. Halfway is their geometric mean:
  // 1920 × 540 has ratios 1 and 0.5, giving √0.5 = 0.70711 where a plain average would give 0.75.
  // A screen of zero width is expected to give 1.
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1},        {{1280, 720}, 0.5f, 2.f / 3}, {{3840, 2160}, 0.5f, 2},
      {{1920, 540}, 0.5f, 0.70711f},  {{1920, 540}, 0, 1},          {{1920, 540}, 1, 0.5f},
      {{2400, 1080}, 0.5f, 1.11803f}, {{0, 1080}, 0.5f, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1920, 1080}, c.match), c.expect, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// Where an element's corners land for anchors, pivot, anchored position and size
// inside a 400 × 200 parent centred on a 1920 × 1080 canvas (parent spans x 760..1160, y 440..640).
TEST(RectTransform, AnchorsAndPivotPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expect;  // screen pixels, y up
  };
  // In "top left corner" the anchor is at (760, 640), so the offset (10, -10) puts the pivot at
  // (770, 630); the box hangs 50 below it, hence y = 580. In "stretched with insets" the width is
  // 400 - 40 = 360, centred, so it starts at 780.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
      {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -10}, {100, 50}, {930, 505, 100, 50}},
      {"pivot bottom left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {960, 540, 100, 50}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {770, 580, 100, 50}},
      {"bottom right corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}, {1060, 440, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {760, 440, 400, 200}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {780, 450, 360, 180}},
      {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {760, 580, 400, 60}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {760, 440, 200, 200}},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so no layout state carries over.
    UiWorld ui;
    RectTransform& parent = ui.Box("parent", {0, 0}, {400, 200});
    RectTransform& rt = CreateUIObject("child", parent);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    rt.anchoredPosition(c.anchored);
    ui.canvas->UpdateLayout();
    Rect r = rt.screenBounds();
    EXPECT_NEAR(r.x, c.expect.x, 1e-3) << c.name;
    EXPECT_NEAR(r.y, c.expect.y, 1e-3) << c.name;
    EXPECT_NEAR(r.width, c.expect.width, 1e-3) << c.name;
    EXPECT_NEAR(r.height, c.expect.height, 1e-3) << c.name;
  }
}

TEST(RectTransform, FollowsItsParentWhenTheCanvasChangesSize) {
  UiWorld ui(1280, 720);
  RectTransform& bar = CreateUIObject("bar", *ui.root);
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.sizeDelta = {0, 100};
  bar.anchoredPosition({0, 0});
  ui.canvas->UpdateLayout();
  // 1920 × 1080 units on 1280 × 720 pixels: a 100 unit bar is 66.7 pixels tall at the top.
  Rect r = bar.screenBounds();
  EXPECT_NEAR(r.width, 1280, 1e-2);
  EXPECT_NEAR(r.height, 66.667, 1e-2);
  EXPECT_NEAR(r.yMax(), 720, 1e-2);
  // Pivot in screen pixels through the transform.
  EXPECT_NEAR(bar.transform().position().x, 640, 1e-2);
  // The pivot is the middle of the bar's top edge, which lies on the top of the 720 pixel screen.
  EXPECT_NEAR(bar.transform().position().y, 720, 1e-2);
}

TEST(RectTransform, TransformWritesMoveTheAnchoredPosition) {
  UiWorld ui;
  RectTransform& parent = ui.Box("parent", {0, 0}, {400, 200});
  RectTransform& rt = CreateUIObject("child", parent);
  // Both anchors sit on the parent's top right corner, (1160, 640) on screen.
  rt.anchorMin = rt.anchorMax = {1, 1};
  rt.anchoredPosition({-50, -20});
  ui.canvas->UpdateLayout();
  EXPECT_NEAR(rt.transform().position().x, 1160 - 50, 1e-3);
  // A world move (what a flying icon or a tween on the transform does) shows in the anchored position.
  rt.transform().position({1000, 500});
  // The offset is now measured from that corner: 1000 - 1160 = -160 and 500 - 640 = -140.
  EXPECT_NEAR(rt.anchoredPosition().x, 1000 - 1160, 1e-3);
  EXPECT_NEAR(rt.anchoredPosition().y, 500 - 640, 1e-3);
  // Another layout pass must keep the moved place rather than bring back the old offset of -50.
  ui.canvas->UpdateLayout();
  EXPECT_NEAR(rt.transform().position().x, 1000, 1e-3);
}

TEST(RectTransform, RotationAndScaleMoveTheCorners) {
  UiWorld ui;
  RectTransform& rt = ui.Box("box", {0, 0}, {200, 100});
  rt.localRotation(90);
  // Scale acts along the element's own axes before the turn, so the 200 side becomes 400 and then
  // stands upright.
  rt.localScale({2, 1});
  ui.canvas->UpdateLayout();
  Rect r = rt.screenBounds();
  // 400 × 100 turned a quarter: 100 wide and 400 tall around the centre.
  EXPECT_NEAR(r.width, 100, 1e-2);
  EXPECT_NEAR(r.height, 400, 1e-2);
  // The half height is 200, so 190 above the centre is inside; the half width is 50, so 90 to the
  // right is outside.
  EXPECT_TRUE(rt.ContainsScreenPoint({960, 540 + 190}));
  EXPECT_FALSE(rt.ContainsScreenPoint({960 + 90, 540}));
}

TEST(RectTransform, OffsetsAndSizeWithAnchors) {
  UiWorld ui;
  RectTransform& parent = ui.Box("parent", {0, 0}, {400, 200});
  RectTransform& rt = CreateUIObject("fill", parent);
  rt.Stretch();
  rt.offsetMin({10, 20});
  rt.offsetMax({-30, -40});
  // The insets leave 400 - 10 - 30 = 360 across and 200 - 20 - 40 = 140 up.
  EXPECT_NEAR(rt.size().x, 360, 1e-3);
  EXPECT_NEAR(rt.size().y, 140, 1e-3);
  // The anchors still span the parent, so the size is reached through a sizeDelta.x of -300.
  rt.SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_NEAR(rt.size().x, 100, 1e-3);
}

}  // namespace
}  // namespace engine::ui
