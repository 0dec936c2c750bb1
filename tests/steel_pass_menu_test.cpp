// The steel pass in the menu: a pass bought through the offer window covers its
// cars and a car's panel claims its levels; the window drawn in English, German
// and Russian (kept with HILLHORDE_KEEP_SHOTS) with every label fitting its box.
#include <gtest/gtest.h>

#include <array>

#include "menu/garage/upgrade_panel_controller.h"
#include "menu/garage/upgrade_sprites_manager.h"
#include "menu/garage/upgrade_ui_object.h"
#include "menu_world.h"
#include "progression/passes/steel_pass_manager.h"
#include "progression/passes/steel_pass_window.h"
#include "scenes/menu/steel_pass_build.h"

namespace {

using Tier = SteelPassState::PassTier;
using Kind = GameDataManager::CarUpgrade;

class SteelPassMenu : public ::testing::Test {
 protected:
  // The language and the claimed passes are shared state that outlives the fixture, so they are
  // put back for the tests that follow.
  void TearDown() override {
    m.Language(0);
    SteelPassManager::claimedSteelPasses.assign(SteelPassManager::kDefaultCarSlots, 0);
  }
  // An unset or hidden label passes without a check, as it has nothing on screen to overflow.
  static void Fits(const engine::Ref<engine::ui::Text>& t) {
    if (t && t->gameObject().activeInHierarchy()) {
      EXPECT_FALSE(t->isTextOverflowing()) << t->text();
    }
  }
  menu_testing::MenuWorld m;
};

// Follows one purchase from start to end: the panel without a claim button, the window's buy
// button, the stored tiers, the claim, and the garage that shows the result.
TEST_F(SteelPassMenu, ANormalPassBoughtInTheWindowCoversFiveCarsAndTheClaimRaisesTheCar) {
  m.OpenMenu();
  ASSERT_TRUE(SteelPassManager::I && SteelPassWindow::I);
  GameDataManager& gdm = *GameDataManager::I;
  // This head start for one upgrade explains the uneven levels after the claim, where one entry is
  // 8 and the next three are 2.
  gdm.IncreaseCarUpdateLevel(0, Kind::Turbo, 7);
  // The panel of car 0 as its map card holds it.
  auto* canvas = SteelPassWindow::I->GetComponent<engine::ui::RectTransform>();
  ASSERT_NE(canvas, nullptr);
  SteelPassUIObject& panel = scenes::menu::BuildSteelPassPanel(*canvas, 0, {0, -300});
  // The manager updates the panels in this list, so the new panel has to be in it before
  // SetSteelPassItems.
  SteelPassManager::I->steelPassUIObjects = {panel};
  SteelPassManager::I->SetSteelPassItems();
  EXPECT_FALSE(panel.claimButton->gameObject().activeSelf());

  SteelPassWindow::I->ShowWindow();
  m.RunSeconds(0.6f);
  SteelPassWindow::I->panelButton_NormalSP->onClick.Invoke();
  // The purchase takes some frames to complete, so the test waits for the tier instead of reading
  // it right after the click.
  ASSERT_TRUE(m.world.RunUntil([] { return SteelPassState::GetPassTier(0) == Tier::NORMAL; }, 60 * 40));
  // Cars 0 to 4 must hold tier 1 and cars 5 to 15 tier 0.
  for (int car = 0; car < 16; ++car) {
    EXPECT_EQ(PlayerPrefsBridge::GetInt(std::to_string(car) + "_PassTier"), car < 5 ? 1 : 0) << car;
  }
  m.RunSeconds(0.6f);
  EXPECT_FALSE(SteelPassWindow::I->Shown()) << "the window closes after the purchase";
  ASSERT_TRUE(panel.claimButton->gameObject().activeSelf());
  panel.claimButton->onClick.Invoke();
  EXPECT_EQ(PlayerPrefsX::GetIntArray("car0"), (std::vector<int>{8, 2, 2, 2, 0, 0, 0, 0}));
  EXPECT_TRUE(SteelPassManager::IsSteelPassClaimed(0));
  // The garage behind it shows the claimed levels on its cards and the pass's parts on the panel.
  ASSERT_TRUE(UpgradePanelController::I);
  UpgradeUIObject* armor = UpgradePanelController::I->GetUpgradeUIObject(Kind::Armor);
  ASSERT_NE(armor, nullptr);
  // The price is the one for level 2, so the card must have been refreshed after the claim.
  EXPECT_EQ(armor->upgradePriceText->text(),
            UpgradeUIObject::CardPrice(gdm.gameData.GetUpgradePrice(0, static_cast<int>(Kind::Armor), 2)));
  ASSERT_TRUE(UpgradeSpritesManager::I);
  for (auto& item : panel.stlPassItems) {
    ASSERT_TRUE(item && item->itemIcon);
    EXPECT_EQ(item->itemIcon->sprite, UpgradeSpritesManager::I->GetSteelPassSprite(item->carUpgrade, 0))
        << static_cast<int>(item->carUpgrade);
  }
}

TEST_F(SteelPassMenu, TheOfferWindowInThreeLanguages) {
  for (auto [language, code] : {std::pair{0, "en"}, {1, "de"}, {6, "ru"}}) {
    SCOPED_TRACE(code);
    // Set before the menu opens, so that the window is built and filled in this language.
    m.Language(language);
    m.OpenMenu();
    SteelPassWindow& w = *SteelPassWindow::I;
    w.ShowWindow();
    m.RunSeconds(1);
    ASSERT_TRUE(w.Shown());
    // These six must also hold text, because an empty label would pass Fits.
    for (auto* t : {&w.normal_descText1, &w.normal_descText2, &w.premium_descText1, &w.premium_descText2,
                    &w.normal_priceText, &w.premium_priceText}) {
      Fits(*t);
      EXPECT_FALSE((*t)->text().empty());
    }
    for (auto& t : w.v1_normal_upgradeTexts) Fits(t);
    for (auto& t : w.v1_premium_upgradeTexts) Fits(t);
    m.Shot(std::string("steel_pass_window_") + code + ".png");
  }
}

}  // namespace
