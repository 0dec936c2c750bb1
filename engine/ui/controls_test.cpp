/*
 * Tests button, slider and toggle by driving a simulated pointer over a small UI world and running
 * frames between steps. Tints and marks fade over several frames, so those checks wait for enough
 * frames to pass; listener counts are checked right after the tap.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using test::UiWorld;

TEST(Button, TintFollowsThePointerWithACrossFade) {
  UiWorld ui;
  Image& img = ui.Picture("button", {0, 0}, {200, 100});
  auto& b = img.gameObject().AddComponent<Button>();
  b.colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
  b.colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  b.colors.fadeDuration = 0.1f;
  ui.world.RunFrames(1);
  EXPECT_EQ(img.tint(), Color::white());
  ui.Hover(ui.At({0, 0}));
  ui.Press(ui.At({0, 0}));
  EXPECT_EQ(b.currentSelectionState(), SelectionState::Pressed);
  EXPECT_GT(img.tint().r, 0.5f);  // on its way
  ui.world.RunFrames(6);
  EXPECT_NEAR(img.tint().r, 0.5f, 1e-3);
  ui.Release(ui.At({0, 0}));
  ui.world.RunFrames(6);
  EXPECT_NEAR(img.tint().r, 0.9f, 1e-3);  // highlighted while the pointer stays over it
  // The tint works on real time: a paused game still shows it.
  ui.world.time().timeScale = 0;
  // The button reaches 100 units right of the centre, so x = 500 leaves it and the tint returns to
  // the normal white.
  ui.Hover(ui.At({500, 0}));
  ui.world.RunFrames(6);
  EXPECT_NEAR(img.tint().r, 1, 1e-3);
}

TEST(Button, ListenersAndInteractable) {
  UiWorld ui;
  Image& img = ui.Picture("button", {0, 0}, {200, 100});
  auto& b = img.gameObject().AddComponent<Button>();
  int a = 0, c = 0;
  b.onClick.AddListener([&] { ++a; });
  b.onClick.AddListener([&] {
    ++c;
    throw std::runtime_error("listener fault");  // logged; the others still run
  });
  ui.Tap(ui.At({0, 0}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 1);
  b.interactable(false);
  ui.world.RunFrames(1);
  ui.Tap(ui.At({0, 0}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b.currentSelectionState(), SelectionState::Disabled);
  b.interactable(true);
  // A canvas group can switch it off too.
  auto& g = img.gameObject().AddComponent<CanvasGroup>();
  g.interactable = false;
  // The button's own switch is on again here, so only the group can be holding the click back.
  ui.Tap(ui.At({0, 0}));
  EXPECT_EQ(a, 1);
  g.interactable = true;
  b.onClick.RemoveAllListeners();
  // Both switches are on, so an unchanged count can only come from the removed listeners.
  ui.Tap(ui.At({0, 0}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b.onClick.listenerCount(), 0u);
}

TEST(Slider, SetsByPointerAndWithoutNotify) {
  UiWorld ui;
  RectTransform& track = ui.Picture("slider", {0, 0}, {400, 40}).rectTransform();
  auto& s = track.gameObject().AddComponent<Slider>();
  RectTransform& fill = CreateUIObject("fill", track);
  fill.Stretch();
  s.fillRect = fill;
  s.minValue = 0;
  s.maxValue = 10;
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s.SetValueWithoutNotify(4);
  EXPECT_TRUE(seen.empty());
  // The fill still follows a silent change: 4 on a range of 0 to 10 is 0.4 of the track.
  EXPECT_NEAR(fill.anchorMax.x, 0.4f, 1e-5);
  s.value(4);  // unchanged: nobody is told
  EXPECT_TRUE(seen.empty());
  s.value(25);  // clamped
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], 10);
  s.wholeNumbers = true;
  ui.Press(ui.At({-100, 0}));  // a quarter along the track
  EXPECT_EQ(s.value(), 3);     // 2.5 rounded
  ui.Hold(ui.At({100, 0}));
  // The track is 400 wide around the centre, so x = 200 is its right end, hence the full 10.
  ui.Hold(ui.At({200, 0}));
  ui.Release(ui.At({200, 0}));
  EXPECT_EQ(s.value(), 10);
}

TEST(Toggle, FlipsOnClickAndFadesItsMark) {
  UiWorld ui;
  Image& box = ui.Picture("toggle", {0, 0}, {60, 60});
  auto& t = box.gameObject().AddComponent<Toggle>();
  Image& mark = ui.Picture("mark", {0, 0}, {40, 40}, Color::white(), &box.rectTransform());
  // Keeps the mark out of ray casts, so the tap lands on the box beneath it.
  mark.raycastTarget = false;
  t.graphic = mark;
  t.SetIsOnWithoutNotify(false);
  // No frame has run since the call, so the mark has to vanish at once, without a fade.
  EXPECT_EQ(mark.tint().a, 0);
  int changes = 0;
  t.onValueChanged.AddListener([&](bool) { ++changes; });
  ui.Tap(ui.At({0, 0}));
  EXPECT_TRUE(t.isOn());
  EXPECT_EQ(changes, 1);
  ui.world.RunFrames(10);
  EXPECT_NEAR(mark.tint().a, 1, 1e-3);
  t.SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace engine::ui
