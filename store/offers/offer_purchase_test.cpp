// Buying a special offer or the mega box: it pays what the card showed exactly
// once, in the menu, after the menu is gone or delivered again after a restart,
// and blocks the offer; a failed purchase changes nothing and says why.
#include <gtest/gtest.h>

#include "core/data/balance_manager.h"
#include "engine/core/main_thread.h"
#include "services/local_purchases.h"
#include "store/offers/testing/offer_shop.h"
#include "store/shop/purchase_ledger.h"

namespace {

using namespace std::chrono;
using offer_testing::OfferShop;
using services::Behaviour;
using shop_testing::ShopWorld;

struct Shown {
  int coins, gems, fuel;
};

// Offer 2 running with the reward it drew, three levels unlocked.
Shown StartOfferTwo(OfferShop& o) {
  o.UnlockLevels(3);
  // InitOffers starts offer 2 only when the last launch lies more than 24 hours back, and 30 is
  // past that. The date has to be in place before the visit, which overwrites it with the present.
  ShopClock::WriteDate("lastGameLaunch", ShopClock::Now() - hours(30));
  o.Visit();
  SpecialOfferStoreCard& card = *o.shop->card_SpecialOffer(2);
  EXPECT_TRUE(card.Running());
  // The coins go through the same call that ShowReward uses for the card's line, so this is the
  // amount on display and not the bare table entry.
  return {card.reward.GetCoinsMultipliedByLevel(), card.reward.gems, card.reward.fuel};
}

void Tap(OfferShop& o, SpecialOfferStoreCard& card, int frames = 120) {
  card.Buy();
  o.Run(frames);
}

TEST(OfferPurchase, InTheMenuItPaysWhatTheCardShowedOnceFliesItAndTheCardGoes) {
  OfferShop o;
  Shown shown = StartOfferTwo(o);
  SpecialOfferStoreCard& card = *o.shop->card_SpecialOffer(2);
  int fuel = o.w.data->CurrentFuel();
  // Twice the usual frames: the flights must land and the 0.8 second shrink must end before the
  // slot is hidden and the scale restored.
  Tap(o, card, 240);
  EXPECT_EQ(BalanceManager::coins, shown.coins);
  EXPECT_EQ(BalanceManager::gems, shown.gems);
  EXPECT_EQ(o.w.data->CurrentFuel() - fuel, shown.fuel);
  EXPECT_EQ(o.w.SavedInt("coins").value_or(0), shown.coins) << "in the save before the store hears back";
  EXPECT_FALSE(card.Running());
  EXPECT_FALSE(o.SlotShown(card)) << "shrunk away after its flights";
  EXPECT_EQ(card.transform().localScale().x, 1) << "scaled back, hidden";
  EXPECT_EQ(card.rewardIndex(), -1);
  // A second tap finds nothing to sell and says so.
  Tap(o, card);
  EXPECT_EQ(BalanceManager::coins, shown.coins);
  EXPECT_EQ(o.shop->purchaseMessage->text(), "This offer has ended");
  // Blocked for its duration: no new start.
  card.ConditionMet();
  EXPECT_FALSE(card.Running());
}

TEST(OfferPurchase, ACancelledOrDeclinedPurchaseChangesNothingAndSaysWhy) {
  const std::pair<Behaviour, const char*> cases[] = {{Behaviour::Cancel(), "Purchase cancelled"},
                                                     {Behaviour::Fail("declined"), "The payment was declined"}};
  for (const auto& [behaviour, message] : cases) {
    OfferShop o;
    StartOfferTwo(o);
    SpecialOfferStoreCard& card = *o.shop->card_SpecialOffer(2);
    int index = card.rewardIndex();
    services::ServiceScript::Set("purchases.purchase", behaviour);
    Tap(o, card);
    EXPECT_EQ(BalanceManager::coins + BalanceManager::gems, 0) << message;
    EXPECT_EQ(o.shop->purchaseMessage->text(), message);
    EXPECT_TRUE(card.Running()) << message;
    EXPECT_TRUE(o.SlotShown(card)) << message << ": the card stays";
    EXPECT_EQ(card.rewardIndex(), index) << message;
    EXPECT_TRUE(card.cg->interactable) << message;
  }
}

TEST(OfferPurchase, CompletedAfterTheMenuIsGoneItPaysOnceAndTheNextVisitShowsNoOffer) {
  OfferShop o;
  Shown shown = StartOfferTwo(o);
  // The answer comes later than the 10 frames before Leave and within the 240 after it, so the
  // purchase completes with no shop there.
  services::ServiceScript::Set("purchases.purchase", Behaviour::Succeed().After(3));
  o.shop->card_SpecialOffer(2)->Buy();
  o.Run(10);
  o.Leave();
  o.Run(60 * 4);
  EXPECT_EQ(BalanceManager::coins, shown.coins);
  EXPECT_EQ(o.w.SavedInt("coins").value_or(0), shown.coins);
  o.Visit();
  // The end of the run still lies ahead; the purchase date, written without the shop, is what
  // makes OfferActive false here.
  EXPECT_FALSE(o.shop->card_SpecialOffer(2)->Running());
  EXPECT_FALSE(o.SlotShown(*o.shop->card_SpecialOffer(2)));
  o.shop->card_SpecialOffer(2)->ConditionMet();
  EXPECT_FALSE(o.shop->card_SpecialOffer(2)->Running()) << "bought within its 12 hours";
}

// The store recorded the purchase, the game was killed before it confirmed it;
// at the next start the store delivers it again.
TEST(OfferPurchase, DeliveredAgainAfterAKillItPaysOnceInTheSaveAndBlocksTheOffer) {
  enum class Kill { BeforeTheGrantsSave, AfterTheSaveBeforeTheConfirm };
  for (Kill kill : {Kill::BeforeTheGrantsSave, Kill::AfterTheSaveBeforeTheConfirm}) {
    ShopWorld::Snapshot beforeGrant, afterGrant;
    Shown shown{};
    {
      // The first game has a scope of its own, because it must be gone before the restarted one is
      // built from the snapshot.
      OfferShop o;
      shown = StartOfferTwo(o);
      // Puts the running offer and its drawn index in the save, so that the snapshots hold them.
      PlayerPrefsBridge::Flush();
      // Copies the world while the completion is being announced, when the store still has the
      // transaction unconfirmed.
      auto c = services::Services::purchases().onPurchaseCompleted.Subscribe(
          [&](const services::Transaction&) { beforeGrant = o.w.Take(); });
      Tap(o, *o.shop->card_SpecialOffer(2));
      afterGrant = o.w.Take();
      // The handler holds references to o and beforeGrant, so it must go before o does.
      services::Services::purchases().onPurchaseCompleted.Unsubscribe(c);
      ASSERT_EQ(BalanceManager::coins, shown.coins);
    }
    // The second case pairs the save made after the grant with the store's records from before the
    // confirmation: the coins are already there, yet the store delivers again.
    ShopWorld::Snapshot at =
        kill == Kill::BeforeTheGrantsSave ? beforeGrant : ShopWorld::Snapshot{afterGrant.save, beforeGrant.purchases};
    OfferShop restarted(&at);
    restarted.Run(10);
    int k = static_cast<int>(kill);
    // Both cases expect one payment. In the first the redelivery makes it; in the second it is
    // loaded from the save, and paying again would give twice the amount.
    EXPECT_EQ(BalanceManager::coins, shown.coins) << k;
    EXPECT_EQ(BalanceManager::gems, shown.gems) << k;
    EXPECT_EQ(restarted.w.SavedInt("coins").value_or(0), shown.coins) << k;
    auto* store = dynamic_cast<services::LocalPurchases*>(&services::Services::purchases());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->pendingTransactions().empty()) << k << ": confirmed at last";
    restarted.Visit();
    SpecialOfferStoreCard& card = *restarted.shop->card_SpecialOffer(2);
    EXPECT_FALSE(card.Running()) << k;
    card.ConditionMet();
    EXPECT_FALSE(card.Running()) << k << ": blocked";
  }
}

TEST(OfferPurchase, TheMegaBoxHidesItsCardAndLeavesItsBoxForTheScreen) {
  OfferShop o;
  o.UnlockLevels(2);
  o.Visit();
  std::optional<BoxReward> opened;
  StoreController::openBoxScreen = [&](const BoxReward& box) { opened = box; };
  SpecialOfferStoreCard& mega = *o.shop->card_MegaBox;
  // InitOffers gives the mega box its timing but never starts it, so the run needs this call.
  o.shop->StartMegaBoxOfferAfterPassClaim();
  ASSERT_TRUE(mega.Running());
  EXPECT_EQ(mega.priceText->text(), "$9.99");
  EXPECT_EQ(mega.oldPriceText->text(), "19.98");
  Tap(o, mega);
  // The hook is static and refers to a local of this test, so it is cleared as soon as the
  // purchase has run.
  StoreController::openBoxScreen = nullptr;
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->productID, IAPManager::PRODUCT_MEGA_BOX);
  EXPECT_EQ(BalanceManager::coins, opened->coins) << "paid by the grant, shown by the screen";
  EXPECT_FALSE(o.SlotShown(mega));
  o.shop->StartMegaBoxOfferAfterPassClaim();
  EXPECT_FALSE(mega.Running()) << "not again within 8 hours";
  // One second more than the 8 hours, because the block is lifted by a strictly greater
  // comparison: at exactly 8 the offer would still be refused.
  OfferShop::Advance(hours(8) + seconds(1));
  o.shop->StartMegaBoxOfferAfterPassClaim();
  EXPECT_TRUE(mega.Running());
}

}  // namespace
