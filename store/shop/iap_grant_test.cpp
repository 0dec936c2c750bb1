// Every completed purchase is paid exactly once: through the one grant path, with
// the ledger in the save, across failures, silences, late answers and restarts.
#include <gtest/gtest.h>

#include "core/save/player_prefs_x.h"
#include "engine/core/main_thread.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_writer.h"
#include "engine/testing/log_capture.h"
#include "progression/passes/steel_pass_state.h"
#include "services/local_purchases.h"
#include "services/overlays/purchase_dialog.h"
#include "services/testing/overlay_test.h"
#include "store/shop/purchase_ledger.h"
#include "store/shop/testing/shop_world.h"

namespace {

using services::Behaviour;
using shop_testing::ShopWorld;
using Kind = PurchaseOutcome::Kind;

// Read from the shared table instead of written as a number, so the tests keep holding when the
// pack's value is changed there.
int GemsOfSmallPack() { return StoreData::Shared().GetPackValue(IAPManager::GEMS_SMALL_PACK); }

// Collects the answer to one purchase. The callback keeps a pointer to this object, so a Buy must
// stay in place for as long as an answer can still arrive. Start runs the world until the answer
// comes or the limit of 60 * 40 runs out. In the second case outcome stays empty, so check it
// before reading it.
struct Buy {
  std::optional<PurchaseOutcome> outcome;
  void Start(ShopWorld& w, const std::string& id) {
    IAPManager::StartPurchase(id, [this](const PurchaseOutcome& o) { outcome = o; });
    w.world.RunUntil([&] { return outcome.has_value(); }, 60 * 40);
  }
};

// Each row scripts one reaction of the store and checks everything the player could notice: the
// kind of outcome, the message, whether buying is possible again, and the gems both in memory and
// in the save.
TEST(PurchaseOutcomes, OneGrantOrNoneSavedAndTheMessage) {
  struct Case {
    const char* what;
    Behaviour behaviour;
    bool forceOverlay;
    Kind expected;
    bool granted;
    const char* message;  // the English message, "" for none
  };
  const Case cases[] = {
      {"succeeds", Behaviour::Succeed(), false, Kind::Completed, true, ""},
      {"cancelled", Behaviour::Cancel(), false, Kind::Cancelled, false, "Purchase cancelled"},
      {"declined", Behaviour::Fail("declined"), false, Kind::Declined, false, "The payment was declined"},
      {"store unreachable", Behaviour::Fail("unavailable"), false, Kind::Unavailable, false,
       "Please check your internet connection"},
      {"not initialised", Behaviour::Fail("notInitialised"), false, Kind::Unavailable, false,
       "Please check your internet connection"},
      {"already owned", Behaviour::Fail("alreadyOwned"), false, Kind::AlreadyOwned, false, "Owned"},
      {"never answers", Behaviour::Never(), false, Kind::StillWaiting, false,
       "Still waiting for the store. You get it as soon as it answers."},
  };
  for (const Case& c : cases) {
    // A new world for each row starts the wallet at zero, which is why the checks below can
    // compare whole balances instead of differences.
    ShopWorld w;
    // A store that is down also answers Unavailable, so without this check the two Unavailable
    // rows could pass without their scripted failure ever being reached.
    ASSERT_TRUE(w.iap->_isInitialized) << c.what;
    services::ServiceScript::Set("purchases.purchase", c.behaviour);
    Buy buy;
    buy.Start(w, IAPManager::GEMS_SMALL_PACK);
    ASSERT_TRUE(buy.outcome) << c.what;
    EXPECT_EQ(buy.outcome->kind, c.expected) << c.what;
    EXPECT_EQ(buy.outcome->Message(), c.message) << c.what;
    // This holds for the row that never answers too: the time limit ends the wait and frees the
    // buttons although the store is still silent.
    EXPECT_FALSE(w.iap->purchaseInProgress()) << c.what << ": the buttons are free again";
    int gems = c.granted ? GemsOfSmallPack() : 0;
    EXPECT_EQ(BalanceManager::gems, gems) << c.what;
    // A save without a gems entry counts as zero, which is the normal state after a purchase that
    // paid nothing.
    EXPECT_EQ(w.SavedInt("gems").value_or(0), gems) << c.what;
  }
}

TEST(PurchaseOutcomes, TheCancelButtonOfTheStoresSheetChangesNothing) {
  ShopWorld w;
  services::testing::UseOverlaysHeadless();
  Buy buy;
  // Buy::Start is not used here because it would run the world until an answer arrives, and the
  // answer depends on the click made below.
  IAPManager::StartPurchase(IAPManager::GEMS_SMALL_PACK, [&](const PurchaseOutcome& o) { buy.outcome = o; });
  ASSERT_TRUE(w.world.RunUntil([] { return engine::FindObjectOfType<services::overlays::PurchaseDialog>(); }, 60));
  services::testing::Click(engine::FindObjectOfType<services::overlays::PurchaseDialog>()->cancelButton());
  w.world.RunUntil([&] { return buy.outcome.has_value(); }, 120);
  // The overlay mode is set back before the assertions that follow, because a failing ASSERT_TRUE
  // leaves the test at once and would skip it.
  services::overlays::SetMode(services::overlays::Mode::Auto);
  ASSERT_TRUE(buy.outcome);
  EXPECT_EQ(buy.outcome->kind, Kind::Cancelled);
  EXPECT_EQ(BalanceManager::gems, 0);
}

TEST(PurchaseOutcomes, RefusedWithoutStartingWhileBusyUnknownOrDown) {
  ShopWorld w;
  services::ServiceScript::Set("purchases.purchase", Behaviour::Never());
  Buy first, second, unknown;
  // The first request never gets an answer, so it is still open when the next two are made in the
  // same frame. Calling StartPurchase directly avoids waiting for its time limit.
  IAPManager::StartPurchase(IAPManager::GEMS_SMALL_PACK, [&](const PurchaseOutcome& o) { first.outcome = o; });
  IAPManager::StartPurchase(IAPManager::GEMS_MEDIUM_PACK, [&](const PurchaseOutcome& o) { second.outcome = o; });
  IAPManager::StartPurchase("box_small", [&](const PurchaseOutcome& o) { unknown.outcome = o; });
  w.world.RunFrames(2);
  ASSERT_TRUE(second.outcome);
  EXPECT_EQ(second.outcome->kind, Kind::Busy) << "one purchase at a time";
  ASSERT_TRUE(unknown.outcome);
  // Even a product the store does not know is answered with Busy here, while the same id gives
  // Unavailable when no purchase is running. Being busy is therefore decided before the product is
  // looked at.
  EXPECT_EQ(unknown.outcome->kind, Kind::Busy);
  // Refusing the other two must not end or answer the purchase that is still running.
  EXPECT_FALSE(first.outcome);

  // The world is built with its store not yet started, so that the failure of the start itself can
  // be scripted before StartStore runs.
  ShopWorld down(nullptr, false);
  services::ServiceScript::Set("purchases.start", Behaviour::Fail("unavailable"));
  down.StartStore();
  Buy offline, notSold;
  IAPManager::StartPurchase(IAPManager::GEMS_SMALL_PACK, [&](const PurchaseOutcome& o) { offline.outcome = o; });
  down.world.RunFrames(2);
  ASSERT_TRUE(offline.outcome);
  EXPECT_EQ(offline.outcome->kind, Kind::Unavailable);
}

TEST(PurchaseOutcomes, AProductTheStoreDoesNotKnowStartsNothing) {
  ShopWorld w;
  // The missing price confirms that the store has no such product, so the outcome below comes from
  // the unknown id and not from a scripted failure.
  EXPECT_EQ(w.iap->GetProductPriceString("box_small"), "N/A");
  Buy buy;
  buy.Start(w, "box_small");
  ASSERT_TRUE(buy.outcome);
  EXPECT_EQ(buy.outcome->kind, Kind::Unavailable);
}

TEST(LateAnswers, ACompletionAfterTheTimeLimitOrASceneChangeIsStillGranted) {
  for (bool changeScene : {false, true}) {
    ShopWorld w;
    // The limit of 2 seconds passes before the scripted answer at 3 seconds. The buyer is first
    // told StillWaiting with nothing paid, and the completion arrives afterwards with no dialog
    // waiting for it.
    w.iap->purchaseTimeLimitSeconds = 2;
    services::ServiceScript::Set("purchases.purchase", Behaviour::Succeed().After(3));
    Buy buy;
    buy.Start(w, IAPManager::GEMS_SMALL_PACK);
    ASSERT_TRUE(buy.outcome);
    EXPECT_EQ(buy.outcome->kind, Kind::StillWaiting);
    EXPECT_EQ(BalanceManager::gems, 0);
    // The scene changes in the gap between the time limit and the late answer, so the grant must
    // not depend on anything that is destroyed with the old scene.
    if (changeScene) w.world.LoadScene("elsewhere", [](engine::Scene&) {});
    // These frames have to cover the rest of the store's delay as well as the grant and its save.
    w.world.RunFrames(90);
    EXPECT_EQ(BalanceManager::gems, GemsOfSmallPack()) << changeScene;
    EXPECT_EQ(w.SavedInt("gems"), GemsOfSmallPack()) << changeScene;
  }
}

TEST(Ledger, OneTransactionDeliveredTwiceIsPaidOnce) {
  ShopWorld w;
  services::Transaction t{IAPManager::GEMS_SMALL_PACK, "T-1", {}};
  // Both deliveries carry the id T-1. The first pays and enters the id in the ledger, the second
  // finds it there, so the balance is one pack and not two. Tests that expect several payments
  // must therefore use a new id for each.
  w.iap->GrantProduct(t);
  w.iap->GrantProduct(t);
  EXPECT_EQ(BalanceManager::gems, GemsOfSmallPack());
  EXPECT_TRUE(PurchaseLedger::IsGranted("T-1"));
}

// A kill at each point of the grant, then a restart: the store delivers what was
// never confirmed again, and the save decides whether it still needs paying.
TEST(Ledger, AGemPackRaisesGemsOnceAcrossAKillAtEachPointAndARestart) {
  // No process is really killed. Each case is put together from two snapshots, which hold the
  // game's save and the store's purchase records separately, and a second world is started from
  // the result.
  enum class Kill { BeforeTheSave, AfterTheSaveBeforeTheConfirm, AfterTheConfirm };
  for (Kill kill : {Kill::BeforeTheSave, Kill::AfterTheSaveBeforeTheConfirm, Kill::AfterTheConfirm}) {
    ShopWorld::Snapshot beforeGrant, afterGrant;
    {
      ShopWorld w(nullptr, false);
      // Heard before the grant (subscribed first): the moment the store has recorded the purchase.
      auto c = services::Services::purchases().onPurchaseCompleted.Subscribe(
          [&](const services::Transaction&) { beforeGrant = w.Take(); });
      // The store starts only after the subscription above, which keeps that handler ahead of the
      // one that grants.
      ASSERT_TRUE(w.StartStore());
      Buy buy;
      buy.Start(w, IAPManager::GEMS_SMALL_PACK);
      ASSERT_EQ(buy.outcome->kind, Kind::Completed);
      afterGrant = w.Take();
      // The handler refers to w, so it has to be removed before this block ends and destroys the
      // world.
      services::Services::purchases().onPurchaseCompleted.Unsubscribe(c);
    }
    // After the confirm, both halves are new and nothing is left to deliver. Before the save, both
    // are old, so the restart has to pay. In between, the new save meets the old purchase records:
    // the store delivers again, and the ledger in the save must stop a second payment. All three
    // have to end with exactly one pack.
    ShopWorld::Snapshot at = afterGrant;
    if (kill == Kill::BeforeTheSave) at = beforeGrant;
    if (kill == Kill::AfterTheSaveBeforeTheConfirm) at = {afterGrant.save, beforeGrant.purchases};
    ShopWorld restarted(&at);
    restarted.world.RunFrames(5);
    EXPECT_EQ(BalanceManager::gems, GemsOfSmallPack()) << static_cast<int>(kill);
    EXPECT_EQ(restarted.SavedInt("gems"), GemsOfSmallPack()) << static_cast<int>(kill);
    // The list of pending transactions is read from the local store's own class, hence the cast
    // and the null check before it is used.
    auto* store = dynamic_cast<services::LocalPurchases*>(&services::Services::purchases());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->pendingTransactions().empty()) << "confirmed at last";
  }
}

TEST(Ledger, ADeliveryDuringTheSplashWaitsForTheWalletToBeRead) {
  ShopWorld w(nullptr, false);
  PlayerPrefsBridge::SetInt("gems", 40);
  // This recreates the moment before the wallet is read: 40 gems are stored, but the balance in
  // memory is still 0. A grant made now would build on the 0 instead of the 40.
  BalanceManager::loaded = false;
  BalanceManager::gems = 0;
  services::Transaction t{IAPManager::GEMS_SMALL_PACK, "T-early", {}};
  // The manager is added by hand because this world's store was never started, and the transaction
  // is handed to it directly.
  w.iap = &w.world.CreateGameObject("IAPManager").AddComponent<IAPManager>();
  w.iap->GrantProduct(t);
  w.world.RunFrames(3);
  EXPECT_EQ(BalanceManager::gems, 0) << "nothing granted before the load";
  BalanceManager::LoadBalance();
  w.world.RunFrames(2);
  // The sum shows that neither side was lost: 40 alone would mean the load wiped out the grant,
  // and the pack alone would mean the stored gems were overwritten.
  EXPECT_EQ(BalanceManager::gems, 40 + GemsOfSmallPack());
}

TEST(Ledger, AFailedSaveHoldsTheConfirmUntilAGoodOne) {
  ShopWorld w(nullptr, false);
  auto* store = dynamic_cast<services::LocalPurchases*>(&services::Services::purchases());
  ASSERT_NE(store, nullptr);
  // Heard before the grant: the save's next write, the grant's, fails.
  auto c = services::Services::purchases().onPurchaseCompleted.Subscribe(
      [](const services::Transaction&) { engine::platform::InjectFileFault(engine::platform::FileFault::FailWrite); });
  ASSERT_TRUE(w.StartStore());
  Buy buy;
  buy.Start(w, IAPManager::GEMS_SMALL_PACK);
  services::Services::purchases().onPurchaseCompleted.Unsubscribe(c);
  // The purchase stays pending at the store, so it would be delivered again if the game stopped
  // before a save succeeded.
  EXPECT_EQ(store->pendingTransactions().size(), 1u) << "not confirmed without a save";
  // The order matters: request a new save, wait until it has been written, then run frames so that
  // the game can react to the success and confirm the purchase.
  PlayerPrefsBridge::Flush();
  engine::platform::WaitForWrites();
  w.world.RunFrames(2);
  EXPECT_TRUE(store->pendingTransactions().empty());
  // One pack, not two: the later save stores the grant already made and does not pay it again.
  EXPECT_EQ(w.SavedInt("gems"), GemsOfSmallPack());
}

TEST(Grants, WhatEachProductPays) {
  ShopWorld w;
  const StoreData& d = StoreData::Shared();
  PlayerPrefsBridge::SetInt("CurrentFuel", 100);
  // The amounts are expected increases. The zeros are checked as well, so a pack that also paid in
  // another currency would fail.
  struct Case {
    std::string id;
    int coins, gems, fuel;
  };
  const Case cases[] = {
      {IAPManager::NOT_ENOUGH_GEMS, 0, d.GetPackValue(IAPManager::NOT_ENOUGH_GEMS), 0},
      {IAPManager::GEMS_ULTIMATE_PACK, 0, d.GetPackValue(IAPManager::GEMS_ULTIMATE_PACK), 0},
      {IAPManager::NOT_ENOUGH_COINS, d.GetPackValue(IAPManager::NOT_ENOUGH_COINS), 0, 0},
      {IAPManager::COINS_SMALL_PACK, d.GetPackValue(IAPManager::COINS_SMALL_PACK), 0, 0},
      {IAPManager::NOT_ENOUGH_FUEL, 0, 0, d.GetPackValue(IAPManager::NOT_ENOUGH_FUEL)},
      {IAPManager::FUEL_LARGE_PACK, 0, 0, d.GetPackValue(IAPManager::FUEL_LARGE_PACK)},
      {IAPManager::PRODUCT_WELCOME_OFFER, d.GetItemValue(IAPManager::PRODUCT_WELCOME_OFFER), 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // All rows share one world and the balances add up from row to row, so each grant is measured
    // against the values just before it.
    int coins = BalanceManager::coins, gems = BalanceManager::gems, fuel = w.data->CurrentFuel();
    // The counter gives every grant its own transaction id, W-0, W-1 and so on. With a repeated id
    // the ledger would treat the row as already paid and the increase would be zero.
    w.iap->GrantProduct({c.id, "W-" + std::to_string(n++), {}});
    EXPECT_EQ(BalanceManager::coins - coins, c.coins) << c.id;
    EXPECT_EQ(BalanceManager::gems - gems, c.gems) << c.id;
    EXPECT_EQ(w.data->CurrentFuel() - fuel, c.fuel) << c.id << ": a pack may fill the tank over its capacity";
  }
  EXPECT_GT(w.data->CurrentFuel(), w.data->GetTankCapacity());
  // Set by the last row: buying the welcome offer also ends it.
  EXPECT_TRUE(PlayerPrefsX::GetBool("welcomeOfferExpired"));
}

TEST(Grants, OffersPayTheirStoredRewardTimesTheLevelsNowAndAreRecordedAsBought) {
  ShopWorld w;
  // With levels 2 and 3 unlocked the coins are paid three times over, while the gems are not
  // multiplied. An entry of 500 coins and 10 gems would pay 1500 coins and 10 gems.
  PlayerPrefsX::SetBool("level2unlocked", true);
  PlayerPrefsX::SetBool("level3unlocked", true);
  const auto& table = StoreData::Shared().specialOfferRewards;
  int index = 0;
  // Looks for an entry with both amounts above zero, because a zero would look the same with or
  // without the multiplier.
  while (index < static_cast<int>(table.size()) && (table[index].productID != IAPManager::PRODUCT_SPECIAL_OFFER_2 ||
                                                    table[index].coins == 0 || table[index].gems == 0)) {
    ++index;
  }
  ASSERT_LT(index, static_cast<int>(table.size())) << "an entry of offer 2 with coins and gems";
  // The stored index counts through the whole reward table, not just through the entries of this
  // offer, and the grant reports the same number to its listeners.
  PlayerPrefsBridge::SetInt("specialOfferRewardIndex_special_offer_2", index);
  std::optional<ProductGrant> heard;
  auto c = IAPManager::OnProductGranted.Subscribe([&](const ProductGrant& g) { heard = g; });
  w.iap->GrantProduct({IAPManager::PRODUCT_SPECIAL_OFFER_2, "O-1", {}});
  // The handler writes to a local variable, so it is removed as soon as the grant has been heard.
  IAPManager::OnProductGranted.Unsubscribe(c);
  EXPECT_EQ(BalanceManager::coins, table[index].coins * 3);
  EXPECT_EQ(BalanceManager::gems, table[index].gems);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->rewardIndex, index);
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("storeOfferSpecial_2lastBuy"));
  EXPECT_TRUE(PlayerPrefsX::GetBool("hasSeenstoreOfferSpecial_2"));

  // A second transaction for the same offer finds no reward any more: it pays nothing and stays unconfirmed.
  engine::testing::LogCapture log;
  int coins = BalanceManager::coins;
  w.iap->GrantProduct({IAPManager::PRODUCT_SPECIAL_OFFER_2, "O-2", {}});
  EXPECT_EQ(BalanceManager::coins, coins);
  EXPECT_FALSE(PurchaseLedger::IsGranted("O-2"));
  EXPECT_GE(log.CountAtLevel(engine::LogLevel::Error), 1u);
}

TEST(Grants, TheMegaBoxIsDrawnCreditedAndLeftForItsScreen) {
  ShopWorld w;
  w.iap->GrantProduct({IAPManager::PRODUCT_MEGA_BOX, "M-1", {}});
  // The contents are already in the wallet at this point. What BoxToShow returns is only for
  // display, and it must match the credited amounts exactly.
  auto box = ProductGrants::BoxToShow();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->productID, IAPManager::PRODUCT_MEGA_BOX);
  // The draw is random, so only the lower bounds can be fixed: at least 5000 coins and, below, at
  // least 100 gems.
  EXPECT_GE(box->coins, 5000);
  EXPECT_EQ(BalanceManager::coins, box->coins);
  EXPECT_EQ(BalanceManager::gems, box->gems);
  EXPECT_GE(box->gems, 100);
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("storeOfferSpecial_MegaBoxlastBuy"));
}

TEST(Grants, PassesDoublerAndResultMultiplierWriteTheirStateAndReportAsTheyShould) {
  ShopWorld w;
  w.data->SetActualLevelID(14);
  // The result multiplier has no amount in a table here: it pays the coins left under this key.
  PlayerPrefsBridge::SetInt(ProductGrants::kResultMultiplierRewardKey, 4200);
  w.iap->GrantProduct({IAPManager::PRODUCT_NORMAL_STEEL_PASS, "P-1", {}});
  EXPECT_EQ(SteelPassState::GetPassTier(12), SteelPassState::PassTier::NOT_PURCHASED);
  // With level ID 14 the normal pass covers cars 13 to 15, and car 12 just outside stays without
  // one.
  for (int car : {13, 14, 15}) EXPECT_EQ(SteelPassState::GetPassTier(car), SteelPassState::PassTier::NORMAL) << car;
  w.iap->GrantProduct({IAPManager::PRODUCT_STEEL_PASS, "P-2", {}});
  EXPECT_TRUE(SteelPassState::IsPremiumSteelPassPurchased());
  // Car 0 is far from the current level, which shows that the premium pass is not bound to it as
  // the normal pass is.
  EXPECT_EQ(SteelPassState::GetPassTier(0), SteelPassState::PassTier::PREMIUM);
  w.iap->GrantProduct({IAPManager::PRODUCT_CASH_DOUBLER, "P-3", {}});
  EXPECT_EQ(BalanceManager::coinDoubler, 2);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coinDoubler"), 2);
  w.iap->GrantProduct({IAPManager::RESULT_MULTIPLIER, "P-4", {}});
  // Exactly the stored 4200, although the doubler was bought just before: this payment is not
  // doubled to 8400. Removing the key afterwards keeps the same reward from being paid by another
  // purchase.
  EXPECT_EQ(BalanceManager::coins, 4200);
  EXPECT_FALSE(PlayerPrefsBridge::HasKey(ProductGrants::kResultMultiplierRewardKey));

  std::ifstream in(w.world.dataDir() / "analytics.jsonl");
  std::string log((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(log.find("\"shop_event\""), std::string::npos) << "passes and the doubler send no event";
  // Finding this entry also proves that the log was written and read, so the missing shop_event
  // above is not just the result of an empty file.
  EXPECT_NE(log.find("iap_result_purchase"), std::string::npos);
}

TEST(Grants, AnIdWithoutAGrantIsLoggedNotConfirmedNotPaid) {
  // No result multiplier reward has been stored in these new worlds, so that id has nothing to pay
  // and is handled like the others.
  for (const char* id : {"fuel_refill", "box_small", "unheard_of", "result_multiplier"}) {
    ShopWorld w;
    engine::testing::LogCapture log;
    w.iap->GrantProduct({id, std::string("X-") + id, {}});
    EXPECT_EQ(BalanceManager::coins + BalanceManager::gems, 0) << id;
    EXPECT_FALSE(PurchaseLedger::IsGranted(std::string("X-") + id)) << id;
    // The capture begins after the world is built, so errors from the setup are not counted and
    // exactly one must come from the grant.
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 1u) << id;
  }
}

}  // namespace
