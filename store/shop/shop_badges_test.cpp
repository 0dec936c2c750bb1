// The shop's badges: what the shop button counts and when, the tab badges, the
// bookkeeping at closing and the hourly recount.
#include <gtest/gtest.h>

#include "store/offers/testing/offer_shop.h"
#include "store/shop/shop_notifications.h"

namespace {

using namespace std::chrono;
using offer_testing::OfferShop;

// The flags 0,1,1,0,0,1 give "011001" with three on. The table then compares pairs in both
// directions, including a shorter new sequence: against "0100" the old "010000" still shares its
// second position, and the cut-off tail counts as off.
TEST(ShopNotifications, SequencesAndTheirComparisons) {
  bool flags[] = {false, true, true, false, false, true};
  EXPECT_EQ(ShopNotifications::ConstructSequence(flags), std::make_pair(std::string("011001"), 3));
  struct Case {
    const char* before;
    const char* now;
    bool isNew, left;
  };
  const Case cases[] = {
      {"000000", "000000", false, false}, {"000000", "010000", true, false},  {"010000", "010000", false, true},
      {"010000", "011000", true, true},   {"011000", "000000", false, false}, {"010000", "0100", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShopNotifications::HasNewNotif(c.before, c.now), c.isNew) << c.before << " > " << c.now;
    EXPECT_EQ(ShopNotifications::HasAnyNotifsLeft(c.before, c.now), c.left) << c.before << " > " << c.now;
  }
}

class ShopBadges : public ::testing::Test {
 protected:
  // Recounts first and then reads the menu button's badge, so a case sees the current state and
  // not the last refresh. A hidden badge reads as 0; a visible one must hold a plain number for
  // the conversion to work.
  int Count() {
    o.shop->UpdateVykricnikNumber();
    return o.shop->menuShopBtnNotifIcon->gameObject().activeSelf() ? std::stoi(o.shop->menuShopBtnNotifIcon->GetText())
                                                                   : 0;
  }
  // Runs 40 frames after the closing so its slide can play out. HideStore does nothing while the
  // window is still moving, so a close placed right after another animation would be lost.
  void Close() {
    o.shop->HideStore();
    o.Run(40);
  }
  /// Offer 1 bought an hour ago, so only the offers a case starts run.
  void BlockOfferOne() { ShopClock::WriteDate("storeOfferSpecial_1lastBuy", ShopClock::Now() - hours(1)); }
  OfferShop o;
};

TEST_F(ShopBadges, NothingCountsBeforeTheStartUp) {
  o.UnlockLevels(2);
  o.Visit(false);
  o.shop->UpdateCategoryNotifIcons();  // as the no-internet windows do before the start-up
  EXPECT_EQ(o.shop->GetNotificationCount(), 0);
  EXPECT_EQ(Count(), 0);
  for (auto& tab : o.shop->categoryNotifIcons) EXPECT_FALSE(tab->gameObject().activeSelf());
}

TEST_F(ShopBadges, AFirstStartCountsEveryFlagThatIsOn) {
  o.UnlockLevels(2);
  o.Remote(R"({"coinsIAPEnabled": false})");
  o.Visit();
  // Position 0 is the coin-pack offer and position 1 is offer 1. The later cases show the rest of
  // the order: offer 2 sits at position 2 and the ad cards at position 5.
  EXPECT_EQ(o.shop->NotificationFlags(), (std::array<bool, 6>{true, true, false, false, false, false}));
  EXPECT_EQ(Count(), 2) << "the coin-pack offer and offer 1";
  EXPECT_EQ(o.shop->menuShopBtnImage, nullptr);
}

TEST_F(ShopBadges, AfterAClosingOnlySomethingNewBringsTheNumberBackAndThenItCountsAll) {
  o.UnlockLevels(2);
  BlockOfferOne();
  // A last launch 30 hours back has offer 2 running after the visit. The assertion below checks
  // that first, so a wrong count cannot be mistaken for an offer that never started.
  ShopClock::WriteDate("lastGameLaunch", ShopClock::Now() - hours(30));
  o.Visit();
  ASSERT_TRUE(o.shop->card_SpecialOffer(2)->Running());
  EXPECT_EQ(Count(), 1);
  Close();
  // With offer 1 blocked only position 2 is on, and the closing stores that as acknowledged. The
  // same flag then no longer brings up a number.
  EXPECT_EQ(ShopNotifications::CachedSequence(), "001000");
  EXPECT_EQ(Count(), 0) << "seen at the closing";
  o.shop->StartSpecialOffer3();
  // The new flag decides whether a number is shown, but the number is the total that is on: 2
  // here, not 1.
  EXPECT_EQ(Count(), 2) << "offer 3 is new; both running offers count";
}

TEST_F(ShopBadges, AStillRunningOfferCountsAgainMoreThanTwelveHoursAfterTheClosing) {
  o.UnlockLevels(2);
  o.Visit();
  Close();
  EXPECT_EQ(Count(), 0);
  // 12 hours less 0.7 s, plus the 0.67 s that the 40 frames took, is just under 12 hours since the
  // closing. The further second below takes it past the limit.
  OfferShop::Advance(hours(12) - milliseconds(700));  // the closing ran 40 frames (2/3 s) ago
  EXPECT_EQ(Count(), 0) << "12 hours after the closing";
  OfferShop::Advance(seconds(1));
  EXPECT_EQ(Count(), 1) << "12 hours and a second";
}

TEST_F(ShopBadges, TheTabBadgesFollowTheOffersAndTheAdCardsWithTheWindowShut) {
  o.UnlockLevels(2);
  o.Remote(R"({"coinsIAPEnabled": false})");
  ShopClock::WriteDate("lastGameLaunch", ShopClock::Now() - hours(30));
  o.Visit();
  ASSERT_FALSE(o.shop->window->gameObject().activeSelf());
  // The ad card's badge is switched on by hand, so both the second tab's number and flag 5 must
  // come from that object's state.
  o.shop->card_Ads[1]->notifIcon->SetActive(true);
  o.shop->UpdateCategoryNotifIcons();
  auto tab = [&](int i) {
    NotifIcon& badge = *o.shop->categoryNotifIcons[i];
    return badge.gameObject().activeSelf() ? badge.GetText() : std::string("off");
  };
  EXPECT_EQ(tab(0), "2") << "offers 1 and 2, not seen yet";
  EXPECT_EQ(tab(1), "1") << "one ad card's badge";
  EXPECT_EQ(tab(2), "off");
  EXPECT_EQ(tab(3), "1") << "the coin-pack offer";
  EXPECT_TRUE(o.shop->NotificationFlags()[5]);
  EXPECT_FALSE(o.shop->window->gameObject().activeSelf()) << "left as it was";
  Close();
  o.shop->UpdateCategoryNotifIcons();
  EXPECT_EQ(tab(0), "off") << "seen at the closing";
  EXPECT_FALSE(o.shop->card_SpecialOffer(1)->notifIcon->activeSelf());
}

TEST_F(ShopBadges, TheHourlyRecountPicksUpWhatChangedMeanwhile) {
  o.UnlockLevels(2);
  BlockOfferOne();
  o.Visit();
  Close();
  EXPECT_EQ(Count(), 0);
  // Offer 2 starts behind the shop's back (as a record of another visit would).
  SpecialOffer("storeOfferSpecial_2", 12).ConditionMet();
  const auto& table = StoreData::Shared().specialOfferRewards;
  // Finds the first reward entry that belongs to offer 2. The loop has no end check, so the table
  // must contain one.
  int index = 0;
  while (table[index].productID != IAPManager::PRODUCT_SPECIAL_OFFER_2) ++index;
  o.shop->card_SpecialOffer(2)->rewardIndex(index);
  auto shown = [&] { return o.shop->menuShopBtnNotifIcon->gameObject().activeSelf(); };
  // 660 frames are 11 seconds at 60 a second. The same run is repeated after the clock moves on by
  // an hour, so only that hour can explain the badge appearing.
  o.Run(60 * 11);
  EXPECT_FALSE(shown()) << "not due yet";
  OfferShop::Advance(hours(1));
  o.Run(60 * 11);
  EXPECT_TRUE(shown()) << "the hour is up: recounted";
}

}  // namespace
