#include <gtest/gtest.h>

#include "core/util/extensions.h"
#include "core/util/utilities.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::Vec2;

TEST(UiHelpers, AnchoredPositionInAnotherParent) {
  struct Case {
    int width, height;  // the output: canvas units are pixels only at 1920 × 1080
    Vec2 anchorMax, want;
  };
  const Case cases[] = {
      {1920, 1080, {0.5f, 0.5f}, {100, 50}},  // relative to the parent's centre
      {1920, 1080, {0, 0}, {300, 150}},       // relative to its lower left corner
      {960, 540, {0.5f, 0.5f}, {100, 50}},    // half-size output: the same in canvas units
  };
  for (const Case& c : cases) {
    engine::ui::test::UiWorld ui(c.width, c.height);
    auto& parent = ui.Box("map", {0, 0}, {400, 200});
    auto& marker = ui.Box("marker", {100, 50}, {10, 10});
    marker.anchorMax = c.anchorMax;
    marker.anchorMin = c.anchorMax;
    // The same spot on screen: 100, 50 right of and above the canvas centre.
    marker.anchoredPosition(c.anchorMax.x == 0 ? Vec2{1060, 590} : Vec2{100, 50});
    ui.world.RunFrames(1);
    Vec2 p = Utilities::GetAnchoredPositionInNewTransform(marker, parent, *ui.root, nullptr);
    EXPECT_NEAR(p.x, c.want.x, 0.5f) << c.width;
    EXPECT_NEAR(p.y, c.want.y, 0.5f) << c.width;
  }
}

TEST(UiHelpers, LastCharacterPositionAndSharedTexts) {
  engine::ui::test::UiWorld ui;
  auto& box = ui.Box("label", {0, 0}, {600, 100});
  auto& label = box.gameObject().AddComponent<engine::ui::Text>();
  ui.world.RunFrames(1);
  engine::Vec3 empty = Utilities::GetTextLastCharPosition(label);
  EXPECT_NEAR(empty.x, box.transform().position().x, 1e-3);  // no characters: the label itself

  label.text("AB");
  label.ForceMeshUpdate();
  ASSERT_EQ(label.characterCount(), 2);
  auto last = label.characterInfo(1);
  engine::Vec3 p = Utilities::GetTextLastCharPosition(label);
  Vec2 expect = label.transform().TransformPoint(last.bottomLeft + Vec2{last.pointSize / 2, last.pointSize / 2});
  EXPECT_NEAR(p.x, expect.x, 1e-3);
  EXPECT_NEAR(p.y, expect.y, 1e-3);
  EXPECT_GT(p.x, label.transform().TransformPoint(label.characterInfo(0).bottomLeft).x);

  auto& other = ui.Box("other", {0, 200}, {100, 50}).gameObject().AddComponent<engine::ui::Text>();
  std::vector<engine::Ref<engine::ui::Text>> labels{label, other, nullptr};
  Extensions::SetText(labels, "SAME");
  EXPECT_EQ(label.text(), "SAME");
  EXPECT_EQ(other.text(), "SAME");
}

}  // namespace
