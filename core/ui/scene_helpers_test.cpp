/*
 * Tests the scene helpers in a test UI world: the badge with and without a label, the label that
 * starts hidden, the canvas camera and the scroll arithmetic. Each test builds its own elements
 * and runs frames where a Start or a layout has to happen before the values are read.
 */
#include "core/ui/scene_helpers.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::ui::test::UiWorld;

TEST(Badge, TogglingWritesTheLabelAlsoWhenHiding) {
  UiWorld ui;
  auto& badgeRt = ui.Box("badge", {0, 0}, {40, 40});
  auto& label = ui.Box("count", {0, 0}, {40, 40}, &badgeRt).gameObject().AddComponent<engine::ui::Text>();
  auto& badge = badgeRt.gameObject().AddComponent<NotifIcon>();
  badge.text = label;
  badge.Toggle(true, "3");
  EXPECT_TRUE(badgeRt.gameObject().activeSelf());
  EXPECT_EQ(badge.GetText(), "3");
  badge.Toggle(false);
  EXPECT_FALSE(badgeRt.gameObject().activeSelf());
  EXPECT_EQ(label.text(), "") << "a call without a text clears the label";
  // A badge without a label still switches its object, and GetText answers with an empty string
  // instead of the 7 it was given.
  auto& bare = ui.Box("bare", {100, 0}, {40, 40}).gameObject().AddComponent<NotifIcon>();
  bare.Toggle(false, "7");
  EXPECT_FALSE(bare.gameObject().activeSelf());
  EXPECT_EQ(bare.GetText(), "");
}

TEST(SceneHelpers, ATypewriterLabelStartsEmptyAndACanvasTakesTheMainCamera) {
  UiWorld ui;
  auto& cam = ui.world.CreateGameObject("camera");
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<engine::render::Camera>();
  auto& label = ui.Box("hint", {0, 0}, {400, 60}).gameObject().AddComponent<engine::ui::Text>();
  label.text("Hold to boost");
  auto& typing = label.gameObject().AddComponent<TypeWriterEffect>();
  typing.textLabel = label;
  // Adding the component changes nothing yet: Start waits for the first frame, so the label still
  // has its initial -1.
  EXPECT_EQ(label.maxVisibleCharacters, -1);
  ui.world.RunFrames(1);
  EXPECT_EQ(label.maxVisibleCharacters, 0) << "none shown from its first frame";
  auto& hud = ui.world.CreateGameObject("hud");
  auto* canvas = &hud.AddComponent<engine::ui::Canvas>();
  // The canvas has to be on the object before this component, whose Awake looks for it once. The
  // check follows without a frame in between because Awake has already run.
  hud.AddComponent<CanvasSetRenderCamera>();
  EXPECT_EQ(canvas->worldCamera.get(), &camera);
}

TEST(ScrollHelpers, CentringATargetGivesTheNormalizedPositionClamped) {
  UiWorld ui;
  auto& view = ui.Box("view", {0, 0}, {1000, 300});
  auto& scroll = view.gameObject().AddComponent<engine::ui::ScrollRect>();
  auto& content = ui.Box("content", {0, 0}, {3000, 300}, &view);
  content.pivot = {0, 0.5f};
  content.anchorMin = content.anchorMax = {0, 0.5f};
  content.anchoredPosition({-500, 0});  // its left edge on the view's left edge
  scroll.content = content;
  scroll.horizontal = true;
  scroll.vertical = false;
  ui.world.RunFrames(1);
  // Puts the content at its start, so the expected positions below are counted from 0.
  scroll.horizontalNormalizedPosition(0);
  ui.world.RunFrames(1);
  EXPECT_NEAR(UIExtensions::NormalizeScrollDistance(scroll, 0, 1000), 0.5f, 1e-3f) << "2000 can be scrolled";
  EXPECT_EQ(UIExtensions::NormalizeScrollDistance(scroll, 2, 1000), 0) << "nothing along z";
  struct Case {
    float targetX;  // in content units from its left edge
    float expected;
  };
  // At position 0 the middle of the view lies over content x = 500. A target at 1500 is 1000
  // further on, and 1000 / 2000 gives 0.5. The targets at 2990 and 10 would need 1.245 and -0.245,
  // which are clamped to 1 and 0.
  for (Case c : {Case{500, 0}, Case{1500, 0.5f}, Case{2500, 1}, Case{2990, 1}, Case{10, 0}}) {
    auto& target = ui.Box("target", {0, 0}, {100, 100}, &content);
    target.anchorMin = target.anchorMax = {0, 0.5f};
    target.anchoredPosition({c.targetX, 0});
    ui.world.RunFrames(1);
    EXPECT_NEAR(UIExtensions::ScrollToCenter(scroll, target), c.expected, 2e-3f) << c.targetX;
    engine::Destroy(target.gameObject());
  }
  auto bounds = UIExtensions::TransformBoundsTo(nullptr, view.transform());
  EXPECT_EQ(bounds.size().x, 0);
}

}  // namespace
