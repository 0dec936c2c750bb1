// The shop window in the development scenes: every tab and both dialogs drawn in
// English, German and Russian (kept with HILLHORDE_KEEP_SHOTS), and what a player
// would check on them.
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
#include "store/shop/iap_manager.h"
#include "store/shop/shop_clock.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_data.h"
#include "store/shop/store_dialog_controller.h"
#include "tests/store_screens.h"

namespace {

// Opens shop demo scenes headless and checks the live shop and dialog objects in them, which are
// reached through static instances and so exist to be read once a scene is open. The purchase
// tests drive the confirmation dialog directly, change gems or fuel around the confirm, and then
// run frames to let the purchase finish before they compare the balances.
class ShopWindow : public StoreScreens {
 protected:
};

TEST_F(ShopWindow, EveryTabAndBothDialogsInThreeLanguages) {
  const char* scenes[] = {"shopdemo_offers",    "shopdemo",         "shopdemo_fuel",
                          "shopdemo_resources", "shopdemo_confirm", "shopdemo_notenough"};
  // The number is the id handed to Open and the code names the picture, so the two must stay
  // paired: Russian is id 6, not 2.
  const std::pair<int, const char*> languages[] = {{0, "en"}, {1, "de"}, {6, "ru"}};
  for (auto [language, code] : languages) {
    for (const char* scene : scenes) {
      Open(scene, language);
      ASSERT_TRUE(StoreController::I) << scene;
      EXPECT_TRUE(StoreController::I->storeOpened) << scene;
      Shot(std::string(scene) + "_" + code);
    }
  }
}

TEST_F(ShopWindow, PricesComeFromTheStoreAndGemsWhereTheShopSaysSo) {
  Open("shopdemo_resources", 0);
  StoreController& shop = *StoreController::I;
  EXPECT_EQ(shop.gemCards[1]->priceText->text(), "$0.99") << "gem packs: the store's price";
  EXPECT_EQ(shop.coinCards[1]->priceText->text(), "$0.99") << "coin packs sell for money by default";
  EXPECT_EQ(shop.fuelCards[0]->priceText->text(), "$0.99") << "the fuel top-up is a real-money product";
  EXPECT_NE(shop.fuelCards[2]->priceText->text().find("<sprite=1>"), std::string::npos) << "fuel packs for gems";
  EXPECT_EQ(shop.card_SmallBox->priceText->text(), "<sprite=1> 60");
  EXPECT_TRUE(shop.fuelCards[3]->glow->gameObject().activeSelf()) << "the large fuel pack glows";
  EXPECT_FALSE(shop.fuelCards[2]->glow->gameObject().activeSelf()) << "the medium one shows its hint only";
  EXPECT_TRUE(shop.fuelCards[2]->valueHintText->gameObject().activeSelf());
  // A full tank fades the refill card and makes it unclickable; one unit short turns it back.
  EXPECT_FALSE(shop.card_FuelTankRefill->cg->interactable);
  // No frame runs between this call and the two checks below, so the card has to follow the fuel
  // value within the setter itself.
  GameDataManager::I->SetCurrentFuel(99);
  EXPECT_TRUE(shop.card_FuelTankRefill->cg->interactable);
  EXPECT_FALSE(shop.card_FuelTankRefill->adCard_Fade->activeSelf());
}

TEST_F(ShopWindow, AConfirmedFuelPackIsPaidOnceEvenWhenTappedTwice) {
  Open("shopdemo_confirm", 0);
  auto& dialog = *StoreDialogController::I_Confirmation;
  int gems = BalanceManager::gems, fuel = GameDataManager::I->CurrentFuel();
  int price = StoreData::Shared().GetFuelPackPriceInGems("product_large_pack");
  // Both taps land in the same frame, with nothing run between them. One price must go and one
  // pack must arrive: with 100 gems and a price of 30, 70 is right and 40 would mean a double
  // charge.
  dialog.ConfirmClicked();
  dialog.ConfirmClicked();
  world.RunFrames(60);
  EXPECT_EQ(BalanceManager::gems, gems - price);
  EXPECT_EQ(GameDataManager::I->CurrentFuel(), fuel + StoreData::Shared().GetPackValue("product_large_pack"));
}

TEST_F(ShopWindow, ARefillRechecksTheTankAndTheGemsWhenItRuns) {
  Open("shopdemo_fuel", 0);
  StoreController& shop = *StoreController::I;
  auto& dialog = *StoreDialogController::I_Confirmation;
  GameDataManager::I->SetCurrentFuel(40);
  dialog.ToggleDialog(true, shop.card_FuelTankRefill.get());
  world.RunFrames(30);
  // The order matters: the dialog opens at 40, when a refill is allowed, and the tank fills after
  // the confirm but before a frame runs. The purchase must therefore look at the tank again, not
  // rely on what held when the dialog opened.
  dialog.ConfirmClicked();
  GameDataManager::I->SetCurrentFuel(100);  // filled meanwhile (a refill tick, a video)
  int gems = BalanceManager::gems;
  world.RunFrames(60);
  EXPECT_EQ(BalanceManager::gems, gems) << "nothing spent on a full tank";

  GameDataManager::I->SetCurrentFuel(40);
  dialog.ToggleDialog(true, shop.card_FuelTankRefill.get());
  world.RunFrames(30);
  dialog.ConfirmClicked();
  // Five has to be below the refill's price, or this half would end in a normal purchase.
  BalanceManager::gems = 5;  // spent elsewhere meanwhile
  world.RunFrames(60);
  EXPECT_EQ(BalanceManager::gems, 5) << "never below zero";
  EXPECT_TRUE(shop.NotEnoughGemsPopup->gameObject().activeSelf()) << "short: the popup, not silence";
}

}  // namespace
