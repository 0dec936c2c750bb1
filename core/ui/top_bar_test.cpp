/*
 * Checks the bar's slides, the return of its parts, the dropping of a slide cut short, and the two
 * text formats. The fixture builds a bar with its parts in a UiWorld, and the tests step frames by
 * hand and read the anchored y between steps.
 */
#include "core/ui/top_bar.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::ui::test::UiWorld;

class TopBarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& rt = ui.Box("TopBar", {0, 0}, {1920, 96});
    rt.anchorMin = {0.5f, 1};
    rt.anchorMax = {0.5f, 1};
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition({0, 0});
    engine::BuildScope scope;
    bar = &rt.gameObject().AddComponent<TopBar>();
    bar->coinsGO = &ui.Box("Coins", {}, {10, 10}, &rt).gameObject();
    bar->gemsGO = &ui.Box("Gems", {}, {10, 10}, &rt).gameObject();
    bar->fuelGO = &ui.Box("Fuel", {}, {10, 10}, &rt).gameObject();
    bar->shopBtnGO = &ui.Box("Shop", {}, {10, 10}, &rt).gameObject();
    bar->bg = &ui.Box("Bg", {}, {10, 10}, &rt).gameObject();
    this->rt = &rt;
  }
  float Y() const { return rt->anchoredPosition().y; }
  // Seconds become frames at 60 a second, rounded to the nearest: 0.52 s is 31 frames and 0.29 s
  // is 17.
  void RunSeconds(float s) { ui.world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

  UiWorld ui;
  engine::ui::RectTransform* rt = nullptr;
  TopBar* bar = nullptr;
};

TEST_F(TopBarFixture, AChestPaymentSlidesItDownAloneAndUpWithEverythingBack) {
  // Only the gems stay on, so the check after SlideUp can tell that the other parts were switched
  // back.
  bar->ToggleContents(false, true, false, false);
  bar->ToggleBackground(false);
  bool down = false;
  bar->SlideDown(0.5f, [&] { down = true; });
  EXPECT_FLOAT_EQ(Y(), TopBar::kHiddenY);
  RunSeconds(0.52f);
  EXPECT_TRUE(down);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_FALSE(bar->coinsGO->activeSelf());

  bar->SlideUp();  // no action: the parts still come back
  RunSeconds(0.29f);
  EXPECT_FLOAT_EQ(Y(), 0) << "it waits 0.3 s";
  // 17 and 27 frames make 44, just past the 42 that the 0.3 s wait and 0.4 s move take.
  RunSeconds(0.45f);
  EXPECT_FLOAT_EQ(Y(), TopBar::kHiddenY);
  for (auto* part : {&bar->coinsGO, &bar->gemsGO, &bar->fuelGO, &bar->shopBtnGO, &bar->bg}) {
    EXPECT_TRUE((*part)->activeSelf()) << (*part)->name();
  }
}

TEST_F(TopBarFixture, TakenHomeMidSlideItStaysInPlaceAndTheSlideNeverEnds) {
  int arrived = 0;
  bar->SlideUp([&] { ++arrived; });
  // Past the 0.3 s wait and halfway through the 0.4 s move.
  RunSeconds(0.5f);
  bar->SetDefaultPosition();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_EQ(arrived, 0);
  EXPECT_FALSE(engine::tween::IsTweening(*rt));
}

TEST(TopBarFormats, AmountsInGroupsAndFuelAsCurrentOverCapacity) {
  EXPECT_EQ(TopBar::FormatAmount(1234567), "1 234 567");
  EXPECT_EQ(TopBar::FormatAmount(0), "0");
  // Fuel above capacity is shown as it is, not clamped.
  EXPECT_EQ(TopBar::FormatFuel(120, 100), "120/100");
}

}  // namespace
