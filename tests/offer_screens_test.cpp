// The timed offers on screen: the offers tab with four offers and the mega box,
// the huge coin card gone gold, and both welcome windows, drawn in English,
// Spanish, Turkish and Russian (kept with HILLHORDE_KEEP_SHOTS), with every label
// fitting its box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/data/balance_manager.h"
#include "core/text/text_manager.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/scene_registry.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/offers/welcome_offer_controller.h"
#include "store/shop/iap_manager.h"
#include "store/shop/shop_clock.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_data.h"
#include "tests/store_screens.h"

namespace {

using engine::ui::Text;

class OfferScreens : public StoreScreens {
 protected:
  // The coin pack switch is static and would carry over into other tests, so it is turned back on
  // before the shared clean-up runs.
  void TearDown() override {
    StoreController::coinsIAPEnabled = true;
    StoreScreens::TearDown();
  }
  // Skips a label that is missing or hidden, as not every card or window shows all of them. What
  // must be visible is therefore checked separately by the tests.
  static void Fits(const engine::Ref<Text>& t) {
    if (t && t->gameObject().activeInHierarchy()) {
      EXPECT_FALSE(t->isTextOverflowing()) << t->text();
    }
  }
};

// The language index for Open, with the short code that goes into the picture's name and the
// failure trace.
const std::pair<int, const char*> kLanguages[] = {{0, "en"}, {2, "es"}, {7, "tr"}, {6, "ru"}};

TEST_F(OfferScreens, TheOffersTabWithFourOffersAndTheMegaBox) {
  for (auto [language, code] : kLanguages) {
    SCOPED_TRACE(code);
    Open("shopdemo_offers", language, 60);
    // Fetched after Open on each round, since every language opens the scene again.
    StoreController& shop = *StoreController::I;
    for (auto& card : shop.offerCards) {
      EXPECT_TRUE(card->Running()) << card->productID;
      // A card can be running inside a holder that is switched off, so the parent is checked as
      // well.
      EXPECT_TRUE(card->transform().parent()->gameObject().activeSelf()) << card->productID;
      EXPECT_TRUE(card->limitedTimeOfferPanel->counting()) << card->productID;
      // Pointers to the card's own references, so the loop copies none of them.
      for (auto* t : {&card->title, &card->priceText, &card->oldPriceText, &card->notifIconText,
                      &card->rewardText_Coins, &card->rewardText_Gems, &card->rewardText_Fuel}) {
        Fits(*t);
      }
      EXPECT_EQ(card->notifIconText->text(), TextManager::NEW);
    }
    // The badge on the first tab gives the number of running offers, which must agree with the
    // four cards checked above.
    EXPECT_EQ(shop.categoryNotifIcons[0]->GetText(), "4");
    Shot(std::string("offers_tab_") + code);
  }
}

TEST_F(OfferScreens, TheHugeCoinCardGoldWhileTheCoinPackOfferRuns) {
  for (auto [language, code] : kLanguages) {
    SCOPED_TRACE(code);
    Open("shopdemo_coinsoffer", language, 60);
    StoreCard& huge = *StoreController::I->card_CoinsHugePack();
    EXPECT_TRUE(StoreController::I->CoinsOfferRunning());
    // The card has to wear the golden picture while the offer runs, besides the offer being
    // reported as running.
    EXPECT_EQ(huge.panel->sprite, huge.panelSprite_Golden);
    // Built from the text table, so the same check holds in each of the four languages.
    EXPECT_EQ(huge.valueHintText->text(), "100% " + TextManager::MORE);
    Fits(huge.valueHintText);
    Fits(huge.limitedTimeOfferPanel->timeText);
    Shot(std::string("coins_offer_") + code);
  }
}

TEST_F(OfferScreens, BothWelcomeWindows) {
  for (auto [language, code] : kLanguages) {
    // Two scenes in four languages, so eight pictures are taken.
    for (const char* scene : {"shopdemo_welcome", "shopdemo_welcome_big"}) {
      SCOPED_TRACE(std::string(scene) + " " + code);
      // 100 frames are about 1.7 seconds, which leaves some 40 frames for the slide itself.
      Open(scene, language, 100);  // the small window slides in a second after the call
      WelcomeOfferController& w = *WelcomeOfferController::I;
      bool big = std::string(scene) == "shopdemo_welcome_big";
      EXPECT_TRUE(w.timerRunning);
      // The big window may be open only in the second scene, while the small one has to show in
      // both.
      EXPECT_EQ(w._bigWindowOpened, big);
      EXPECT_TRUE(w.smallWindowShown());
      // Labels of both windows are listed for both scenes; Fits passes over those whose window is
      // closed.
      for (auto* t : {&w.smallWindowPurchaseButtonText, &w.smallWindowOfferEndsInText, &w.smallWindowCoinsText,
                      &w.smallWindowTimerText, &w.bigWindowPurchaseButtonText, &w.bigWindowOfferEndsInText,
                      &w.bigWindowCoinsText, &w.bigWindowWelcomeOfferTitleText}) {
        Fits(*t);
      }
      Shot(std::string(scene) + "_" + code);
    }
  }
}

}  // namespace
