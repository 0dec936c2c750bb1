// The boxes and the cross-promotion in the menu scene: the shop's box card, the
// dialog and the screen over the menu with the back key, the top bar at Claim,
// and the garage's envelope with its popup going first for the back key.
#include <gtest/gtest.h>

#include <string>

#include "core/data/balance_manager.h"
#include "core/ui/coin_animator.h"
#include "engine/core/game_object.h"
#include "store/boxes/box_buy_confirmation_dialog.h"
#include "store/boxes/box_opening_screen.h"
#include "store/boxes/box_reward_generator.h"
#include "store/boxes/testing/remote_values.h"
#include "store/offers/cross_promo_controller.h"
#include "store/shop/store_controller.h"
#include "tests/menu_world.h"

namespace {

using menu_testing::MenuWorld;

// Two overlays that can lie on top of the shop are played through in the real menu scene, a box
// purchase and the cross-promotion popup. Both tests send the back key through BackButtonClicked
// and check that one press closes the topmost overlay at most and leaves the shop open. The box
// test also follows the money: the balance changes at the confirmation, while the top bar shows
// the new coins only after Claim. Time is run on after each action so its transition can end
// before the next one.
bool QuitShown(MenuController& menu) { return menu.quitWindow && menu.quitWindow->gameObject().activeSelf(); }

TEST(MenuBoxes, ABoxBoughtFromTheShopPlaysOverTheMenuAndTheBarCatchesUpAtClaim) {
  MenuWorld w;
  w.Language(0);
  w.world.CreateGameObject("BoxRewardGenerator").AddComponent<BoxRewardGenerator>();
  w.Record();
  // Set before the menu opens, so the top bar starts from known values. The 40 coins are what it
  // must still show while the box plays.
  BalanceManager::gems = 100;
  BalanceManager::coins = 40;
  MenuController& menu = w.OpenMenu();
  ASSERT_TRUE(StoreController::I && BoxBuyConfirmationDialog::I && BoxOpeningScreen::I);
  StoreController& shop = *StoreController::I;
  BoxBuyConfirmationDialog& dialog = *BoxBuyConfirmationDialog::I;
  BoxOpeningScreen& screen = *BoxOpeningScreen::I;

  shop.ShowStore();
  w.RunSeconds(0.8f);
  shop.card_SmallBox->Buy();
  w.RunSeconds(0.6f);
  ASSERT_TRUE(dialog.isOpened);
  // The first purchase is only opened and called off, so the gems are untouched when the second
  // one is confirmed.
  menu.BackButtonClicked();
  w.RunSeconds(0.6f);
  EXPECT_FALSE(dialog.isOpened) << "the back key closes the box dialog first";
  EXPECT_TRUE(shop.storeOpened);

  shop.card_SmallBox->Buy();
  w.RunSeconds(0.6f);
  dialog.ConfirmClicked();
  w.RunSeconds(1.2f);
  ASSERT_TRUE(screen.window->activeSelf());
  // The reward is already in the balance here, though the screen has yet to reveal it. This sum is
  // what the bar has to show after Claim. The gems have gone from 100 to 40, so the box cost 60.
  int coins = BalanceManager::coins;
  EXPECT_EQ(BalanceManager::gems, 40);
  EXPECT_EQ(menu.topbar->coinsText->text(), CoinAnimator::FormatN0(40)) << "the bar keeps the old coins";
  menu.BackButtonClicked();
  w.RunSeconds(0.6f);
  EXPECT_TRUE(shop.storeOpened) << "the back key leaves a playing box and what is under it";
  EXPECT_FALSE(QuitShown(menu));
  // Each tap moves the opening one step on and gets 2.2 s to play out. Claim can only be pressed
  // once the overview has become interactable, which is asserted before the press.
  for (int tap = 0; tap < 4; ++tap) {
    screen.OnInputCatcherClicked();
    w.RunSeconds(2.2f);
  }
  ASSERT_TRUE(screen.content_Overview_CG->interactable);
  screen.ClaimButtonClicked();
  w.RunSeconds(1.0f);
  EXPECT_FALSE(screen.window->activeSelf());
  EXPECT_EQ(menu.topbar->coinsText->text(), CoinAnimator::FormatN0(coins));
  EXPECT_EQ(menu.topbar->gemsText->text(), CoinAnimator::FormatN0(40));
}

TEST(MenuBoxes, TheEnvelopeShowsWithTheSwitchOnAndTheBackKeyClosesItsPopupFirst) {
  // Every pass has a menu of its own, since the switch is fetched before the menu opens. With it
  // off the controller still exists and only the envelope button is hidden.
  for (bool on : {false, true}) {
    MenuWorld w;
    w.Language(0);
    if (on) {
      ASSERT_TRUE(box_testing::FetchRemoteValues(w.world, {{"crossPromoEnabled", true}}));
    }
    MenuController& menu = w.OpenMenu();
    ASSERT_TRUE(CrossPromoController::I);
    CrossPromoController& promo = *CrossPromoController::I;
    EXPECT_EQ(promo._garageButton->activeInHierarchy(), on);
    if (!on) continue;
    EXPECT_TRUE(promo._garageEnvelopeNotif->activeSelf()) << "new at the first start";
    w.Shot("menu_envelope_en.png");
    // The shop is opened under the popup on purpose: a back press that closed more than the top
    // layer would show in storeOpened.
    StoreController::I->ShowStore();
    w.RunSeconds(0.8f);
    promo.ShowPopup();
    w.RunSeconds(0.5f);
    w.Shot("menu_cross_promo_en.png");
    menu.BackButtonClicked();
    w.RunSeconds(0.5f);
    EXPECT_FALSE(promo.Opened);
    EXPECT_TRUE(StoreController::I->storeOpened) << "only the popup closed";
    EXPECT_FALSE(promo._garageEnvelopeNotif->activeSelf()) << "opened once: plain";
  }
}

}  // namespace
