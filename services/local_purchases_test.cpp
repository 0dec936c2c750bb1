/*
 * Drives the purchase service through the shared Services registry, with answers scripted by
 * ServiceScript and time moved on frame by frame in a headless world. A test typically starts the
 * store, buys something, and compares the future's answer with the onPurchaseCompleted events.
 * Services::Reset plays a restart: the service object goes, the world's data folder stays, so
 * whatever comes back was read from disk. A reference to the service must therefore be fetched
 * again after each restart.
 */
#include "services/local_purchases.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/testing/log_capture.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;
using testing::RunUntilDone;

// The game's catalogue, in the order it registers it.
std::vector<ProductDefinition> GameCatalogue() {
  std::vector<ProductDefinition> c;
  for (const char* id : {"not_enough_coins", "not_enough_gems",    "gems_small_pack",     "gems_medium_pack",
                         "gems_large_pack",  "gems_huge_pack",     "gems_gigantic_pack",  "gems_ultimate_pack",
                         "not_enough_fuel",  "product_small_pack", "product_medium_pack", "product_large_pack",
                         "huge_pack",        "gigantic_pack",      "ultimate_pack",       "product_welcome_offer",
                         "special_offer_1",  "special_offer_2",    "special_offer_3",     "special_offer_4",
                         "mega_box",         "result_multiplier"}) {
    c.push_back({id, ProductType::Consumable});
  }
  // The pass is the one NonConsumable among the 24 entries, so the ownership checks rely on it.
  // steel_pass_temp is a Consumable despite its similar name.
  c.push_back({"product_steel_pass", ProductType::NonConsumable});
  c.push_back({"steel_pass_temp", ProductType::Consumable});
  return c;
}

// Each test gets its own world and delivery list. The helpers check with EXPECT because gtest's
// ASSERT macros cannot be used in functions that return a value.
class PurchasesTest : public ::testing::Test {
 protected:
  Purchases& Started() {
    auto& p = Services::purchases();
    auto f = p.Start(GameCatalogue());
    EXPECT_TRUE(RunUntilDone(world, f));
    EXPECT_TRUE(f.Get().status.ok) << f.Get().status.name;
    return p;
  }
  // Purchase answers on a later frame, so frames must run before the result can be read. The
  // purchase is left unconfirmed; a test that wants to buy the same consumable again must call
  // ConfirmPurchase first.
  PurchaseResult Buy(Purchases& p, const std::string& id) {
    auto f = p.Purchase(id);
    EXPECT_TRUE(RunUntilDone(world, f));
    return f.Get();
  }
  // A new start of the app: fresh service objects that read their files again.
  std::vector<std::string> RestartAndCollectDeliveries() {
    Services::Reset();
    // Emptied on each restart, so the returned list holds this start's deliveries and not those of
    // an earlier one.
    delivered.clear();
    // Subscribing has to come before Started(): leftover transactions are handed over while the
    // store starts, and a later subscriber would miss them.
    Services::purchases().onPurchaseCompleted.Subscribe(
        [this](const Transaction& t) { delivered.push_back(t.transactionId); });
    Started();
    return delivered;
  }

  HeadlessWorld world;
  std::vector<std::string> delivered;
};

TEST_F(PurchasesTest, StartReportsEveryProductWithItsPriceOnALaterFrame) {
  auto& p = Services::purchases();
  auto f = p.Start(GameCatalogue());
  // Even an immediate success is not visible inside the call. The future and isReady() both change
  // on the next frame, so callers never see an answer before Start has returned.
  EXPECT_FALSE(f.IsDone());
  EXPECT_FALSE(p.isReady());
  world.RunFrames(1);
  ASSERT_TRUE(f.IsDone());
  ASSERT_TRUE(f.Get().status.ok);
  // Equal sizes mean that no registered id was dropped for want of a price.
  EXPECT_EQ(f.Get().products.size(), GameCatalogue().size());
  EXPECT_TRUE(p.isReady());
  for (const ProductDefinition& def : GameCatalogue()) {
    const Product* product = p.FindProduct(def.id);
    ASSERT_NE(product, nullptr) << def.id;
    EXPECT_FALSE(product->priceText.empty()) << def.id;
    EXPECT_GT(product->price, 0) << def.id;
  }
  EXPECT_EQ(p.FindProduct("gems_medium_pack")->priceText, "$4.99");
  EXPECT_EQ(p.FindProduct("gems_medium_pack")->currency, "USD");
  EXPECT_EQ(p.FindProduct("coins_small_pack"), nullptr);  // offered by the store but not registered
}

TEST_F(PurchasesTest, AFailedOrSilentStartLeavesTheStoreUnusable) {
  ServiceScript::Set("purchases.start", Behaviour::Fail("unavailable"));
  auto& p = Services::purchases();
  auto failed = p.Start(GameCatalogue());
  ASSERT_TRUE(RunUntilDone(world, failed));
  EXPECT_EQ(failed.Get().status.name, "unavailable");
  EXPECT_FALSE(p.isReady());
  EXPECT_EQ(p.FindProduct("mega_box"), nullptr);
  // Buying from a store that did not start still gets an answer, with a reason, rather than a
  // future that stays open.
  EXPECT_EQ(Buy(p, "mega_box").failure, PurchaseFailure::NotInitialised);

  // The script outlives Reset, so the fresh service's start picks up this behaviour. The 600
  // frames are ten seconds at 60 frames a second.
  ServiceScript::Set("purchases.start", Behaviour::Never());
  Services::Reset();
  auto never = Services::purchases().Start(GameCatalogue());
  world.RunFrames(600);
  EXPECT_FALSE(never.IsDone());
}

TEST_F(PurchasesTest, APersonCanTakeTheStoreOfflineInServicesJson) {
  testing::WriteDataFile(world, "services.json",
                         R"({"purchases": {"start": {"outcome": "fail:unavailable", "delay": 1}}})");
  auto f = Services::purchases().Start(GameCatalogue());
  // The delay is in seconds. 59 frames fall just short of one second at 60 frames a second; the
  // two further frames bring it to 61, past the limit with room for rounding.
  world.RunFrames(59);
  EXPECT_FALSE(f.IsDone());
  world.RunFrames(2);
  ASSERT_TRUE(f.IsDone());
  EXPECT_EQ(f.Get().status.name, "unavailable");
}

TEST_F(PurchasesTest, APurchaseIsDeliveredBeforeItsAnswerAndAgainUntilConfirmed) {
  auto& p = Started();
  // One list for both kinds of event, so that their order can be compared and not just their
  // number.
  std::vector<std::string> events;
  p.onPurchaseCompleted.Subscribe([&](const Transaction& t) { events.push_back("completed " + t.productId); });
  auto f = p.Purchase("gems_small_pack");
  f.Then([&](const PurchaseResult&) { events.push_back("answered"); });
  // Neither the event nor the answer may come from within Purchase itself; both arrive in the
  // single frame run next.
  EXPECT_TRUE(events.empty());
  world.RunFrames(1);
  ASSERT_EQ(events, (std::vector<std::string>{"completed gems_small_pack", "answered"}));
  // Copied, because the id is still needed after the service that made it has been replaced.
  Transaction first = f.Get().transaction;
  EXPECT_FALSE(first.transactionId.empty());

  // Granted but the app died before confirming: the store hands it over again.
  EXPECT_EQ(RestartAndCollectDeliveries(), std::vector<std::string>{first.transactionId});
  // The second restart shows that handing a transaction over does not count as confirming it.
  EXPECT_EQ(RestartAndCollectDeliveries(), std::vector<std::string>{first.transactionId});

  // Confirmed on the current service object, which learned of the transaction from the file; p
  // belongs to the object from before the restarts.
  Services::purchases().ConfirmPurchase(first.transactionId);
  auto second = Buy(Services::purchases(), "gems_small_pack");
  ASSERT_TRUE(second.ok());
  // Ids must stay distinct across restarts. If numbering began again, a new purchase could be
  // mistaken for the one already confirmed.
  EXPECT_NE(second.transaction.transactionId, first.transactionId);
  Services::purchases().ConfirmPurchase(second.transaction.transactionId);
  EXPECT_TRUE(RestartAndCollectDeliveries().empty());
}

TEST_F(PurchasesTest, FailuresCarryTheirReasons) {
  auto& p = Started();
  ServiceScript::Set("purchases.purchase", Behaviour::Cancel());
  EXPECT_EQ(Buy(p, "mega_box").failure, PurchaseFailure::Cancelled);
  ServiceScript::Set("purchases.purchase", Behaviour::Fail("declined"));
  EXPECT_EQ(Buy(p, "mega_box").failure, PurchaseFailure::Declined);
  // A failure scripted without a reason is reported as Declined, the same as the named one above.
  ServiceScript::Set("purchases.purchase", Behaviour::Fail());
  EXPECT_EQ(Buy(p, "mega_box").failure, PurchaseFailure::Declined);
  // With the script set to succeed, the refusals that follow come from the store's own rules. One
  // id is unknown everywhere; coins_small_pack has a price but was not registered, and both give
  // Unavailable.
  ServiceScript::Set("purchases.purchase", Behaviour::Succeed());
  EXPECT_EQ(Buy(p, "no_such_product").failure, PurchaseFailure::Unavailable);
  EXPECT_EQ(Buy(p, "coins_small_pack").failure, PurchaseFailure::Unavailable);

  auto pass = Buy(p, "product_steel_pass");
  ASSERT_TRUE(pass.ok());
  // Ownership shows as soon as the purchase completes, before it is confirmed.
  EXPECT_TRUE(p.FindProduct("product_steel_pass")->owned);
  // Confirming first matters: an unconfirmed purchase is also refused as AlreadyOwned, so without
  // this the next check would not prove that ownership alone blocks it.
  p.ConfirmPurchase(pass.transaction.transactionId);
  EXPECT_EQ(Buy(p, "product_steel_pass").failure, PurchaseFailure::AlreadyOwned);

  // A consumable cannot be bought again before the last purchase was confirmed.
  auto box = Buy(p, "mega_box");
  ASSERT_TRUE(box.ok());
  EXPECT_EQ(Buy(p, "mega_box").failure, PurchaseFailure::AlreadyOwned);
  p.ConfirmPurchase(box.transaction.transactionId);
  // This last box stays unconfirmed, so the restart below delivers it again. Its list is ignored
  // because only ownership is of interest there.
  EXPECT_TRUE(Buy(p, "mega_box").ok());

  // Ownership survives a restart.
  RestartAndCollectDeliveries();
  EXPECT_TRUE(Services::purchases().FindProduct("product_steel_pass")->owned);
  EXPECT_EQ(Buy(Services::purchases(), "product_steel_pass").failure, PurchaseFailure::AlreadyOwned);
  EXPECT_STREQ(PurchaseFailureName(PurchaseFailure::NotInitialised), "notInitialised");
  EXPECT_EQ(PurchaseFailureNamed("alreadyOwned"), PurchaseFailure::AlreadyOwned);
}

TEST_F(PurchasesTest, NeverAnsweringPurchaseGrantsNothing) {
  auto& p = Started();
  int completed = 0;
  p.onPurchaseCompleted.Subscribe([&](const Transaction&) { ++completed; });
  ServiceScript::Set("purchases.purchase", Behaviour::Never());
  auto f = p.Purchase("mega_box");
  world.RunFrames(600);
  EXPECT_FALSE(f.IsDone());
  EXPECT_EQ(completed, 0);
  // A restart delivers nothing, so the open purchase was not written to disk ahead of its answer.
  EXPECT_TRUE(RestartAndCollectDeliveries().empty());
}

TEST_F(PurchasesTest, APurchaseThatCannotBeRecordedIsRefused) {
  auto& p = Started();
  int completed = 0;
  p.onPurchaseCompleted.Subscribe([&](const Transaction&) { ++completed; });
  // The fault hits the write that records the purchase. A purchase that is not on disk could not
  // be delivered again after a crash, so it has to fail without raising the completed event.
  engine::platform::InjectFileFault(engine::platform::FileFault::FailWrite);
  EXPECT_EQ(Buy(p, "mega_box").failure, PurchaseFailure::Unavailable);
  EXPECT_EQ(completed, 0);
  // The fault is used up by one write. Success here also shows that the refused attempt was rolled
  // back: a transaction left pending would make this one AlreadyOwned.
  EXPECT_TRUE(Buy(p, "mega_box").ok());
}

TEST_F(PurchasesTest, ConnectionLossAfterStartIsReported) {
  auto& p = Started();
  std::vector<bool> changes;
  p.onAvailabilityChanged.Subscribe([&](bool up) { changes.push_back(up); });
  // SimulateConnection belongs to LocalPurchases and not to the interface. The static cast is
  // unchecked and holds only while the registry supplies that class.
  auto& local = static_cast<LocalPurchases&>(p);
  local.SimulateConnection(false);
  // The store stays ready until the next frame, so readiness and the event change together.
  EXPECT_TRUE(p.isReady());
  world.RunFrames(1);
  EXPECT_FALSE(p.isReady());
  EXPECT_EQ(Buy(p, "mega_box").failure, PurchaseFailure::NotInitialised);
  local.SimulateConnection(true);
  world.RunFrames(1);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  // The reconnected store sells again without another call to Start.
  EXPECT_TRUE(Buy(p, "mega_box").ok());
}

TEST_F(PurchasesTest, BadFilesAreLoggedAndSurvived) {
  auto& p = Started();
  ASSERT_TRUE(Buy(p, "product_steel_pass").ok());
  Services::Reset();
  // The text breaks off inside a string, as a half-written file would. It is written after Reset
  // so that the next start is the one to read it.
  engine::platform::WriteFileAtomic(LocalPurchases::File(), "{\"owned\": [\"product_st");
  engine::testing::LogCapture log;
  auto& fresh = Started();
  EXPECT_TRUE(log.Contains("purchases.json is corrupt"));
  EXPECT_TRUE(std::filesystem::exists(LocalPurchases::File().string() + ".corrupt-20260615T120000Z"));
  // The damaged file is set aside and the store starts with empty state, so the ownership bought
  // above is gone while the start itself succeeds.
  EXPECT_FALSE(fresh.FindProduct("product_steel_pass")->owned);

  // A store whose price list is missing offers nothing; an unknown id is named in the log.
  Services::Install(std::make_unique<LocalPurchases>(world.dataDir() / "missing.json"));
  auto none = Services::purchases().Start(GameCatalogue());
  ASSERT_TRUE(RunUntilDone(world, none));
  EXPECT_EQ(none.Get().status.name, "noProducts");
  // The second entry has a number for an id. It must be skipped without costing the valid entry
  // before it, which leaves one product.
  testing::WriteDataFile(world, "prices.json",
                         R"({"products": [{"id": "mega_box", "price": 1.5, "priceText": "1,50 €"}, {"id": 3}]})");
  Services::Install(std::make_unique<LocalPurchases>(world.dataDir() / "prices.json"));
  auto some = Services::purchases().Start(GameCatalogue());
  ASSERT_TRUE(RunUntilDone(world, some));
  ASSERT_EQ(some.Get().products.size(), 1u);
  // The price text is passed on exactly as the file has it, not formatted from the number 1.5.
  EXPECT_EQ(some.Get().products[0].priceText, "1,50 €");
  EXPECT_TRUE(log.Contains("does not offer 'not_enough_coins'"));
}

}  // namespace
}  // namespace services
