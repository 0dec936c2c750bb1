// The service overlays as the game shows them: drawn with the art kit's
// pictures and palette through the style the game installs.
#include <gtest/gtest.h>

#include <filesystem>

#include "art/overlay_style.h"
#include "art/palette.h"
#include "engine/core/core.h"
#include "engine/render/render_system.h"
#include "services/overlays/ad_overlay.h"
#include "services/overlays/purchase_dialog.h"
#include "services/service_script.h"
#include "services/services.h"
#include "services/testing/overlay_test.h"
#include "services/testing/service_test.h"

namespace {

using engine::render::Pixel;
namespace testing = services::testing;

// Renders service overlays in a headless world and checks single pixels of the frame against the
// art kit's colours. Each test starts a service, has it open its overlay, runs enough frames for
// it to appear, saves a screenshot and then samples the renderer. The overlay style, overlay mode,
// service script and services are shared beyond one test, so the fixture sets them up before each
// test and puts the style, mode and services back afterwards.
class OverlayLook : public ::testing::Test {
 protected:
  void SetUp() override {
    services::ServiceScript::Clear();  // stand-ins that answer, whatever an earlier test scripted
    services::Services::Reset();
    testing::UseOverlaysHeadless();
    art::InstallOverlayStyle();
  }
  void TearDown() override {
    services::overlays::InstallStyle(nullptr);
    services::overlays::SetMode(services::overlays::Mode::Auto);
    services::Services::Reset();
  }
  // Colour components run from 0 to 1 and are scaled to 0–255 here, so 0.4 becomes 102 and the
  // default tolerance accepts 96 to 108. All three channels must match; alpha is ignored. Under
  // EXPECT_FALSE a larger tolerance makes the check stricter.
  static bool Near(Pixel p, engine::Color c, int tolerance = 6) {
    return std::abs(p.r - c.r * 255) <= tolerance && std::abs(p.g - c.g * 255) <= tolerance &&
           std::abs(p.b - c.b * 255) <= tolerance;
  }
  // Destroyed only after TearDown, so the style and services are reset while the world still
  // exists.
  engine::testing::HeadlessWorld world;
};

TEST_F(OverlayLook, TheAdPlaysOnTheKitsSkyWithTheCarPictureAndGoldProgress) {
  auto& ads = services::Services::advertising();
  ASSERT_TRUE(testing::RunUntilDone(world, ads.Start("1e3f7a9c2")));
  services::RewardedAd& ad = ads.GetRewardedAd("unit");
  ad.LoadAd();
  // The load gets one frame to answer before readiness is checked.
  world.RunFrames(1);
  ASSERT_TRUE(ad.IsAdReady());
  ad.ShowAd("DoubleReward");
  world.RunFrames(61);
  ASSERT_TRUE(std::filesystem::exists(testing::Screenshot(world, "ad_overlay_game.png")));
  auto& r = engine::render::RenderSystem::Get().renderer();
  EXPECT_TRUE(Near(r.ReadPixel(80, 300), art::palette::sky));
  EXPECT_TRUE(Near(r.ReadPixel(30, 716), art::palette::gold));
  // The car body picture stands on the hill, left of the centre: not sky.
  EXPECT_FALSE(Near(r.ReadPixel(600, 420), art::palette::sky, 40));
}

TEST_F(OverlayLook, ThePurchaseSheetHasTheKitsPanelAndButtons) {
  auto& store = services::Services::purchases();
  auto start = store.Start({{"gems_medium_pack", services::ProductType::Consumable}});
  ASSERT_TRUE(testing::RunUntilDone(world, start));
  // A bright game screen behind, to see it dimmed.
  auto& game = world.CreateGameObject("Game").AddComponent<engine::ui::Canvas>();
  auto& screen = engine::ui::CreateUIObject("Screen", game.rectTransform());
  screen.Stretch();
  screen.gameObject().AddComponent<engine::ui::Image>().color = engine::Color{0.4f, 0.8f, 1, 1};
  // The purchase is not waited for: the dialog is examined while no button has been pressed.
  auto result = store.Purchase("gems_medium_pack");
  world.RunFrames(40);
  auto* dialog = engine::FindObjectOfType<services::overlays::PurchaseDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(std::filesystem::exists(testing::Screenshot(world, "purchase_dialog_game.png")));
  auto& r = engine::render::RenderSystem::Get().renderer();
  engine::Vec2 confirm = testing::CentreOf(dialog->confirmButton());
  // UI y grows upwards but pixel rows count down from the top of a 720-row frame, hence 719 - y. A
  // centre at (640, 200) samples pixel (550, 539), left of and below the centre.
  Pixel green = r.ReadPixel(static_cast<int>(confirm.x) - 90, 719 - static_cast<int>(confirm.y) + 20);
  EXPECT_GT(green.g, 150);
  EXPECT_LT(green.b, 120);
  Pixel panel = r.ReadPixel(300, 560);
  EXPECT_GT(panel.r, 225);
  // The plain panel is 238 in each channel and would pass the red check above, so this one tells
  // the styles apart.
  EXPECT_FALSE(Near(panel, engine::Color::FromRGB(0xeeeeee), 2)) << "the plain style's panel, not the kit's";
}

}  // namespace
