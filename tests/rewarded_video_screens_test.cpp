// The video cards and the top bar's video button as a player sees them, drawn in
// English, German, French and Russian (kept with HILLHORDE_KEEP_SHOTS): a free bonus to
// claim, a video ready under two waiting cards, and the button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/data/balance_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/text/text_manager.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/label_check.h"
#include "scenes/scene_registry.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/ads/ad_manager.h"
#include "store/ads/shop_ad_cards.h"
#include "store/ads/topbar_ad_button_controller.h"
#include "store/shop/iap_manager.h"
#include "store/shop/shop_clock.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_data.h"
#include "tests/store_screens.h"

namespace {

class VideoScreens : public StoreScreens {
 protected:
  // Every label of the three cards fits its box.
  void ExpectCardsFit(const std::string& where) {
    for (auto& card : StoreController::I->adCards) {
      for (auto* text : {card->valueText.get(), card->priceText.get()}) {
        EXPECT_FALSE(text->isTextOverflowing()) << where << ": \"" << text->text() << "\"";
      }
    }
    // Nor runs into a neighbour's letters.
    auto* card = StoreController::I->adCards[0]->GetComponent<engine::ui::RectTransform>();
    auto* column = card ? card->parentRect() : nullptr;
    ASSERT_TRUE(column);
    for (const std::string& problem : engine::testing::FindLabelProblems(*column)) {
      ADD_FAILURE() << where << ": " << problem;
    }
  }
};

TEST_F(VideoScreens, TheBonusTheCardsAndTheButtonInFourLanguages) {
  const std::pair<int, const char*> languages[] = {{0, "en"}, {1, "de"}, {3, "fr"}, {6, "ru"}};
  for (auto [language, code] : languages) {
    PlayerPrefsBridge::DeleteAll();  // a new player each time
    Open("shopdemo", language);
    ASSERT_TRUE(ShopAdCards::I) << code;
    EXPECT_TRUE(ShopAdCards::I->ClaimSlotIsFreeBonus()) << code << ": a new player's first bonus";
    EXPECT_EQ(StoreController::I->adCards[2]->priceText->text(), TextManager::claim) << code;
    ExpectCardsFit(std::string("bonus, ") + code);
    Shot(std::string("videos_bonus_") + code);

    Open("shopdemo_videos", language);
    ASSERT_TRUE(ShopAdCards::I->ClaimSlotReady()) << code;
    EXPECT_EQ(StoreController::I->adCards[2]->priceText->text(), TextManager::WATCH_AD) << code;
    EXPECT_NE(StoreController::I->adCards[0]->priceText->text().find("07h\u00A059m"), std::string::npos) << code;
    ExpectCardsFit(std::string("videos, ") + code);
    Shot(std::string("videos_waiting_") + code);

    Open("topbarvideo", language);
    ASSERT_TRUE(TopbarAdButtonController::I) << code;
    EXPECT_TRUE(TopbarAdButtonController::I->adButton->gameObject().activeInHierarchy()) << code;
    EXPECT_FALSE(TopbarAdButtonController::I->rewardText->isTextOverflowing()) << code;
    Shot(std::string("videos_topbar_") + code);

    Open("menu", language);
    ASSERT_TRUE(TopbarAdButtonController::I) << code << ": the menu's top bar has the button";
    EXPECT_TRUE(TopbarAdButtonController::I->adButton->gameObject().activeInHierarchy()) << code;
    Shot(std::string("videos_menu_") + code);
  }
}

}  // namespace
