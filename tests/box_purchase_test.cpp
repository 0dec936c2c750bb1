// Buying boxes: a gem box paid and given once, whatever the taps; the mega box
// bought through the store, credited once by its grant and shown by the box
// screen, also after a kill between the grant and the store's confirmation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "services/local_purchases.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/shop/product_grants.h"
#include "tests/box_menu.h"

namespace {

using box_testing::BoxMenu;
using services::Behaviour;
using shop_testing::ShopWorld;

// Each test builds a BoxMenu, opens the dialog through a shop card or by product id, confirms it
// and lets frames run. It then compares the balances in BalanceManager with the saved values and
// with what the box screen shows. The balances are static, so tests set them after the menu is
// built and copy them out when a later step needs the old value. A box's coins vary within a
// range, so the checks use bounds or compare two places that must agree.
constexpr int kSmallBoxGems = 60;

// The 0.6 s (36 frames) let the dialog finish opening. ASSERT_TRUE leaves only this helper, so
// after a failure the calling test still runs on.
void OpenDialogFromTheCard(BoxMenu& m, StoreCard& card) {
  card.Buy();
  m.RunSeconds(0.6f);
  ASSERT_TRUE(m.dialog->isOpened);
}

// The shop's mega-box card is a timed offer bought straight from its card; the
// dialog's mega-box form is opened by its id.
void OpenMegaBoxDialog(BoxMenu& m) {
  m.dialog->ToggleDialog(true, "mega_box");
  m.RunSeconds(0.6f);
  ASSERT_TRUE(m.dialog->isOpened);
}

// The device's language, for the dialog's number format, for one test.
class DeviceLanguage {
 public:
  explicit DeviceLanguage(const char* code) {
    // Copied into a string before setenv, because setenv may invalidate the pointer getenv
    // returned. An empty old_ means the variable was not set at all, and the destructor then
    // removes it instead of setting it to an empty text.
    if (const char* old = std::getenv("HILLHORDE_LANGUAGE")) old_ = old;
    setenv("HILLHORDE_LANGUAGE", code, 1);
  }
  ~DeviceLanguage() {
    if (old_) {
      setenv("HILLHORDE_LANGUAGE", old_->c_str(), 1);
    } else {
      unsetenv("HILLHORDE_LANGUAGE");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(BoxPurchase, TheDialogShowsTheBoxItsContentsAndItsPrice) {
  // Made before the menu and so destroyed after it: the language holds for the menu's whole life.
  DeviceLanguage english("en");
  BoxMenu m;
  struct Case {
    StoreCard* card;  // empty: the mega box, opened by its id
    const char* title;
    const char* price;
    const char* coins;
    bool gemsLine;
  };
  const Case cases[] = {
      {m.shop->card_SmallBox.get(), "SMALL BOX", "<sprite=1> 60", "500 - 600", false},
      {m.shop->card_BigBox.get(), "HEAVY BOX", "<sprite=1> 180", "1,500 - 1,800", false},
      {nullptr, "MEGA BOX", "$9.99", "5,000 - 6,000", true},
  };
  // All cases share one menu, so each closes the dialog and waits for it before the next one opens
  // it.
  for (const Case& c : cases) {
    if (c.card) {
      OpenDialogFromTheCard(m, *c.card);
    } else {
      OpenMegaBoxDialog(m);
    }
    EXPECT_EQ(m.dialog->title->text(), c.title);
    EXPECT_EQ(m.dialog->btnText->text(), c.price);
    EXPECT_EQ(m.dialog->oddsText_coins->text(), c.coins) << c.title;
    EXPECT_EQ(m.dialog->odds_gems->activeSelf(), c.gemsLine) << c.title;
    EXPECT_EQ(m.dialog->mayContainText->text(), "MAY CONTAIN:");
    m.dialog->ToggleDialog(false);
    m.RunSeconds(0.6f);
    EXPECT_FALSE(m.dialog->isOpened);
  }
  // Read after the loop, so these are the texts of the last case, the mega box. Another box placed
  // last would change what is compared here.
  EXPECT_EQ(m.dialog->oddsText_gems->text(), "100 - 200");
  EXPECT_EQ(m.dialog->oddsText_fuel->text(), "150 - 300");
}

TEST(BoxPurchase, TheContentsRangesFollowTheDevicesNumberFormat) {
  const std::pair<const char*, const char*> cases[] = {
      {"en", "5,000 - 6,000"}, {"de", "5.000 - 6.000"}, {"fr", "5\u00a0000 - 6\u00a0000"}};
  for (auto [code, range] : cases) {
    // Restored at the end of each pass, so every pass starts from the language the test was
    // started with.
    DeviceLanguage device(code);
    EXPECT_EQ(BoxBuyConfirmationDialog::Range(5000, 6000), range) << code;
  }
}

TEST(BoxPurchase, AGemBoxIsPaidOnlyWithEnoughGemsAndOpensOneSequenceForAnyNumberOfTaps) {
  struct Case {
    const char* what;
    int gems;
    int taps;
    bool bought;
  };
  // The double tap has gems for three boxes, and with the late tap it confirms three times. Being
  // charged once leaves 180 - 60 = 120; a charge for every tap would leave 0.
  const Case cases[] = {
      {"exactly enough", kSmallBoxGems, 1, true},
      {"one short", kSmallBoxGems - 1, 1, false},
      {"a double tap", kSmallBoxGems * 3, 2, true},
  };
  for (const Case& c : cases) {
    BoxMenu m;
    BalanceManager::gems = c.gems;
    BalanceManager::coins = 0;
    OpenDialogFromTheCard(m, *m.shop->card_SmallBox);
    for (int t = 0; t < c.taps; ++t) m.dialog->ConfirmClicked();
    m.world().RunFrames(1);
    m.dialog->ConfirmClicked();  // a late tap while the dialog slides away
    m.RunSeconds(0.6f);
    int gems = c.bought ? c.gems - kSmallBoxGems : c.gems;
    EXPECT_EQ(BalanceManager::gems, gems) << c.what;
    // The gems were set in memory only, so a refused purchase may leave nothing in the save, and
    // the fallback then matches. After a purchase the fallback cannot hide a missing save: with 60
    // gems it gives 60 where 0 is expected.
    EXPECT_EQ(m.game->SavedInt("gems").value_or(c.gems), gems) << c.what;
    EXPECT_FALSE(m.dialog->isOpened) << c.what << ": the dialog closes either way";
    EXPECT_EQ(m.Open(), c.bought) << c.what;
    // A second opening would wait behind the first, so a count of zero together with the open
    // screen means one sequence.
    EXPECT_EQ(m.screen->waitingCount(), 0u) << c.what << ": one sequence";
    EXPECT_EQ(m.shop->NotEnoughGemsPopup->gameObject().activeSelf(), !c.bought) << c.what;
    if (c.bought) {
      // Coins began at 0 and one small box gives 500 to 600, so two credits would come to at least
      // 1,000 and break the upper bound.
      EXPECT_GE(BalanceManager::coins, 500) << c.what;
      EXPECT_LE(BalanceManager::coins, 600) << c.what << ": one box's coins";
      EXPECT_EQ(m.game->SavedInt("coins"), BalanceManager::coins) << c.what << ": saved with the spend";
    } else {
      EXPECT_EQ(BalanceManager::coins, 0) << c.what;
    }
  }
}

TEST(BoxPurchase, TheMegaBoxIsCreditedOnceByItsGrantOrNotAtAllAndSaysWhy) {
  struct Case {
    const char* what;
    Behaviour answer;
    bool bought;
    const char* message;
  };
  const Case cases[] = {
      {"bought", Behaviour::Succeed(), true, ""},
      {"cancelled", Behaviour::Cancel(), false, "Purchase cancelled"},
      {"declined", Behaviour::Fail("declined"), false, "The payment was declined"},
  };
  for (const Case& c : cases) {
    BoxMenu m;
    services::ServiceScript::Set("purchases.purchase", c.answer);
    OpenMegaBoxDialog(m);
    m.dialog->ConfirmClicked();
    // No frame runs between the two confirms, so the second arrives before the first purchase has
    // had a frame to move on.
    m.dialog->ConfirmClicked();
    m.RunSeconds(1.0f);
    EXPECT_EQ(m.Open(), c.bought) << c.what;
    if (!c.bought) {
      // Holds because a new BoxMenu starts with empty balances, even though the bought case before
      // it left thousands of coins.
      EXPECT_EQ(BalanceManager::coins + BalanceManager::gems, 0) << c.what;
      EXPECT_EQ(m.shop->purchaseMessage->text(), c.message) << c.what;
      EXPECT_TRUE(m.shop->purchaseMessage->gameObject().activeSelf()) << c.what;
      continue;
    }
    EXPECT_GE(BalanceManager::coins, 5000) << c.what;
    EXPECT_GE(BalanceManager::gems, 100) << c.what;
    EXPECT_EQ(m.game->SavedInt("coins"), BalanceManager::coins) << c.what;
    EXPECT_TRUE(BoxMenu::Showing(m.screen->boxes_mega)) << c.what;
    EXPECT_FALSE(ProductGrants::BoxToShow()) << c.what << ": shown, so nothing waits";
    int coins = BalanceManager::coins;
    ASSERT_TRUE(m.PlayToOverview()) << c.what;
    // The balance began at 0, so it must equal the coins of the one box on show. A double credit
    // would make the balance larger than the overview's number.
    EXPECT_EQ(m.screen->rewardOverviewPanel_coins->text->text(), std::to_string(coins)) << c.what;
    m.Claim();
    EXPECT_EQ(BalanceManager::coins, coins) << c.what << ": the screen credits nothing again";
    EXPECT_EQ(m.TopBar(), BoxMenu::Bar(coins, BalanceManager::gems, GameDataManager::I->CurrentFuel()));
  }
}

// Killed after the grant's save and before the store heard the confirmation:
// the store delivers the purchase again at the next start, the ledger pays
// nothing twice, and the next menu visit shows the box.
TEST(BoxPurchase, AKillBetweenTheGrantAndTheConfirmCreditsOnceAndTheNextMenuShowsTheBox) {
  ShopWorld::Snapshot beforeGrant, afterGrant;
  int coins = 0, gems = 0;
  {
    BoxMenu m;
    // Taken inside the completion event, while the store still holds the purchase as unconfirmed.
    // Only the purchases half of this snapshot is used later.
    auto c = services::Services::purchases().onPurchaseCompleted.Subscribe(
        [&](const services::Transaction&) { beforeGrant = m.game->Take(); });
    OpenMegaBoxDialog(m);
    m.dialog->ConfirmClicked();
    m.RunSeconds(0.5f);
    afterGrant = m.game->Take();
    // The callback refers to m and beforeGrant, so it must be gone before m is destroyed at the
    // end of this block; the restarted game delivers the purchase again.
    services::Services::purchases().onPurchaseCompleted.Unsubscribe(c);
    // Copied out because the balances are static and the restarted game loads its own values into
    // them.
    coins = BalanceManager::coins;
    gems = BalanceManager::gems;
    ASSERT_GE(coins, 5000);
  }
  // Joins two moments: the save already holds the credited coins, while the store's record still
  // has the purchase open.
  ShopWorld::Snapshot killed{afterGrant.save, beforeGrant.purchases};
  BoxMenu restarted(&killed);
  EXPECT_EQ(BalanceManager::coins, coins);
  EXPECT_EQ(BalanceManager::gems, gems);
  auto* store = dynamic_cast<services::LocalPurchases*>(&services::Services::purchases());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->pendingTransactions().empty()) << "confirmed at last";
  EXPECT_FALSE(restarted.Open());
  // The waiting box opens by itself after pendingBoxDelay; the extra 0.2 s gives it some frames to
  // appear.
  restarted.RunSeconds(restarted.screen->pendingBoxDelay + 0.2f);
  ASSERT_TRUE(restarted.Open()) << "the next menu visit shows the box";
  EXPECT_TRUE(BoxMenu::Showing(restarted.screen->boxes_mega));
  ASSERT_TRUE(restarted.PlayToOverview());
  // The same coins as in the first run, so the box shows the reward that was granted and not a
  // newly drawn one.
  EXPECT_EQ(restarted.screen->rewardOverviewPanel_coins->text->text(), std::to_string(coins));
  restarted.Claim();
  EXPECT_EQ(BalanceManager::coins, coins);
  // Writes the preferences out first, so the next line reads what the save really holds.
  PlayerPrefsBridge::Flush();
  EXPECT_EQ(restarted.game->SavedInt("coins"), coins) << "exactly once in the save";
  EXPECT_FALSE(ProductGrants::BoxToShow());
}

}  // namespace
