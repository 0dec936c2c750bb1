// The offer cards in a menu visit: what starts them at the shop's start-up, what
// refuses a start, what a card shows, the offers tab, and the countdown's end.
#include <gtest/gtest.h>

#include "core/util/date_text.h"
#include "engine/testing/log_capture.h"
#include "store/offers/testing/offer_shop.h"

namespace {

using namespace std::chrono;
using offer_testing::OfferShop;

class OfferCards : public ::testing::Test {
 protected:
  // The hook is static and the test below gives it a lambda that refers to its loop variable; left
  // in place, a later call would reach a row that no longer exists.
  void TearDown() override { StoreController::isLevelUp = nullptr; }
};

TEST_F(OfferCards, WhatTheShopsStartUpStarts) {
  struct Case {
    const char* what;
    int levels;
    std::function<void()> before;  // the state of the previous visits
    bool levelUp;
    int section;
    // Offers 1 to 4 in order, so offer n is at n - 1.
    std::array<bool, 4> running;
  };
  // Gives back a function, so the date is worked out when the row runs, by the clock of that
  // moment. The age is captured by value because the outer parameter is gone by then.
  auto lastLaunch = [](system_clock::duration ago) {
    return [ago] { ShopClock::WriteDate("lastGameLaunch", ShopClock::Now() - ago); };
  };
  // The rows sit on both sides of a day: 24 h and 1 s starts offer 2, 23 h 59 min doesn't. A
  // negative age puts the launch ahead, as now - (-30 h) is now + 30 h. The two level-up rows
  // differ only in the section, which alone decides about offer 4.
  const Case cases[] = {
      {"one level: nothing", 1, lastLaunch(hours(30)), true, 1, {false, false, false, false}},
      {"offer 1 at every start-up", 2, nullptr, false, 1, {true, false, false, false}},
      {"a day and a second away: offer 2", 2, lastLaunch(hours(24) + seconds(1)), false, 1, {true, true, false, false}},
      {"23 h 59 min away: no offer 2", 2, lastLaunch(hours(23) + minutes(59)), false, 1, {true, false, false, false}},
      {"a launch dated a day ahead: no offer 2", 2, lastLaunch(-hours(30)), false, 1, {true, false, false, false}},
      {"a new level reached: offer 4", 3, nullptr, true, 1, {true, false, false, true}},
      {"a new section only: no offer 4", 3, nullptr, true, 2, {true, false, false, false}},
      {"offer 1 bought an hour ago: not again",
       2,
       [] { ShopClock::WriteDate("storeOfferSpecial_1lastBuy", ShopClock::Now() - hours(1)); },
       false,
       1,
       {false, false, false, false}},
  };
  for (const Case& c : cases) {
    OfferShop o;
    o.UnlockLevels(c.levels);
    // The stored state, the hook and the section all have to be in place before Visit, where the
    // start-up decides what runs.
    if (c.before) c.before();
    StoreController::isLevelUp = [&c] { return c.levelUp; };
    o.w.data->SectionID(c.section);
    o.Visit();
    for (int n = 1; n <= 4; ++n) {
      SpecialOfferStoreCard& card = *o.shop->card_SpecialOffer(n);
      EXPECT_EQ(card.Running(), c.running[n - 1]) << c.what << ": offer " << n;
      EXPECT_EQ(o.SlotShown(card), c.running[n - 1]) << c.what << ": offer " << n;
    }
    // The tab is expected exactly when at least one of the four offers runs. The mega box is not
    // among them and is checked on its own.
    bool any = std::find(c.running.begin(), c.running.end(), true) != c.running.end();
    EXPECT_EQ(o.shop->groups[0]->gameObject().activeSelf(), any) << c.what << ": the offers tab";
    EXPECT_FALSE(o.shop->card_MegaBox->Running()) << c.what;
  }
}

TEST_F(OfferCards, AStartIsRefusedOnTheFirstLevelWhileRunningAndAfterAPurchase) {
  OfferShop o;
  o.Visit();
  SpecialOfferStoreCard& third = *o.shop->card_SpecialOffer(3);
  third.ConditionMet();
  EXPECT_EQ(third.rewardIndex(), -1) << "one level: nothing drawn";
  EXPECT_FALSE(o.SlotShown(third));

  o.UnlockLevels(2);
  third.ConditionMet();
  ASSERT_TRUE(third.Running());
  // The end is compared as stored text. An accepted second start an hour later would write a later
  // end and might draw another reward.
  std::string end = PlayerPrefsBridge::GetString("storeOfferSpecial_3");
  int index = third.rewardIndex();
  OfferShop::Advance(hours(1));
  third.ConditionMet();
  EXPECT_EQ(PlayerPrefsBridge::GetString("storeOfferSpecial_3"), end) << "a running offer keeps its end";
  EXPECT_EQ(third.rewardIndex(), index);

  third.specialOffer->OfferBought();
  OfferShop::Advance(hours(6) + seconds(10));  // ended, but bought within its 6 h
  // Setting the end an hour back means a running offer can't be the reason for the refusal; the
  // purchase five hours ago, within its six, is the only one left.
  third.specialOffer->offerEndTime(ShopClock::Now() - hours(1));
  ShopClock::WriteDate("storeOfferSpecial_3lastBuy", ShopClock::Now() - hours(5));
  third.ConditionMet();
  EXPECT_FALSE(third.Running());
  // The end is still the one set above, which shows that the refused start wrote nothing.
  EXPECT_EQ(PlayerPrefsBridge::GetString("storeOfferSpecial_3"), DateText::FormatShort(ShopClock::Now() - hours(1)));
}

TEST_F(OfferCards, WithEveryPatternTakenTheOfferDoesntStartAndSaysSo) {
  OfferShop o;
  o.UnlockLevels(2);
  o.Visit();
  // Offer 1 runs; give the other cards every pattern offer 2 has.
  const auto& table = StoreData::Shared().specialOfferRewards;
  std::vector<int> ofTwo;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    if (table[i].productID == IAPManager::PRODUCT_SPECIAL_OFFER_2) ofTwo.push_back(i);
  }
  // Five patterns for the five cards below, one each. With more in the table one would stay free
  // and the offer could start; with fewer, the loop would read past the end of ofTwo.
  ASSERT_EQ(ofTwo.size(), 5u);
  std::vector<SpecialOfferStoreCard*> holders = {o.shop->card_SpecialOffer(1), o.shop->card_SpecialOffer(3),
                                                 o.shop->card_SpecialOffer(4), o.shop->card_MegaBox.get(),
                                                 o.shop->card_SpecialOffer(2)};
  for (size_t i = 0; i < holders.size(); ++i) {
    // Any index other than the -1 of an empty card; the pattern itself is put in directly on the
    // next line and need not be the table's entry 0.
    holders[i]->rewardIndex(0);
    holders[i]->reward = table[ofTwo[i]];
  }
  // Opened after the visit, so the message can only come from the start attempted below.
  engine::testing::LogCapture log;
  SpecialOfferStoreCard& second = *o.shop->card_SpecialOffer(2);
  second.ConditionMet();
  EXPECT_TRUE(log.Contains("couldn't find special offer reward :/ "));
  // The card had been given index 0 above, so -1 shows that the failed start cleared it.
  EXPECT_EQ(second.rewardIndex(), -1);
  EXPECT_FALSE(second.specialOffer->OfferActive());
  EXPECT_FALSE(o.SlotShown(second));
}

TEST_F(OfferCards, ACardShowsItsRewardTimesTheLevelsItsBundleAndTwiceThePrice) {
  struct Case {
    int coins, gems, fuel;
    const char* bundle;
    float imageY;
    // Whether the coins, gems and fuel lines show, in that order.
    std::array<bool, 3> lines;
  };
  // Each pair has its own bundle picture at height 20. All three kinds share the "everything"
  // picture at 45, and a single kind uses it too, but at 0.
  const Case cases[] = {
      {1000, 50, 0, "coinsgems", 20, {true, true, false}}, {0, 50, 40, "fuelgems", 20, {false, true, true}},
      {1000, 0, 40, "fuelcoins", 20, {true, false, true}}, {1000, 50, 40, "everything", 45, {true, true, true}},
      {1000, 0, 0, "everything", 0, {true, false, false}},
  };
  for (const Case& c : cases) {
    OfferShop o;
    o.UnlockLevels(3);
    o.Visit();
    // After the start-up, which lays the remote values over the table.
    StoreData::Shared().specialOfferRewards = {{IAPManager::PRODUCT_SPECIAL_OFFER_2, c.coins, c.gems, c.fuel, 1}};
    SpecialOfferStoreCard& card = *o.shop->card_SpecialOffer(2);
    // A separate sprite for each name, so comparing pointers tells which one the card picked.
    std::map<std::string, engine::render::SpritePtr> bundles;
    for (const char* name : {"coinsgems", "fuelgems", "fuelcoins", "everything"}) {
      bundles[name] = std::make_shared<engine::render::Sprite>();
    }
    card._specialOfferSpriteCoinsGems = bundles["coinsgems"];
    card._specialOfferSpriteFuelGems = bundles["fuelgems"];
    card._specialOfferSpriteFuelCoins = bundles["fuelcoins"];
    card._specialOfferSpriteEverything = bundles["everything"];
    // The expected picture is at index 1 and index 0 is null, so a card that took the first one
    // would fail.
    o.shop->specialOfferSprites = {nullptr, std::make_shared<engine::render::Sprite>()};
    card.ConditionMet();
    ASSERT_TRUE(card.Running()) << c.bundle;
    EXPECT_EQ(card._specialOfferImage->sprite, bundles[c.bundle]) << c.bundle;
    EXPECT_EQ(card.productImage->sprite, o.shop->specialOfferSprites[1]);
    EXPECT_EQ(card.productImage->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, c.imageY);
    EXPECT_EQ(card.rewardText_Coins->gameObject().activeSelf(), c.lines[0]) << c.bundle;
    EXPECT_EQ(card.rewardText_Gems->gameObject().activeSelf(), c.lines[1]) << c.bundle;
    EXPECT_EQ(card.rewardText_Fuel->gameObject().activeSelf(), c.lines[2]) << c.bundle;
    // Coins are either 0 or 1000 in the rows, so one expected text serves: 1000 × 3 levels, with a
    // blank between the thousands.
    if (c.coins) {
      EXPECT_EQ(card.rewardText_Coins->text(), " <sprite=0><alpha=#CC> 3 000") << "1000 × 3 levels";
    }
    EXPECT_EQ(card.priceText->text(), "$4.99");
    // Twice 4.99, written without the currency sign that the price itself carries.
    EXPECT_EQ(card.oldPriceText->text(), "9.98");
    EXPECT_TRUE(card.cg->interactable);
  }
}

TEST_F(OfferCards, AStoredIndexTheTableCantPayIsNoOfferAndIsLogged) {
  for (int index : {99, 0}) {  // past the end; an entry of another product
    OfferShop o;
    o.UnlockLevels(2);
    // Starts the offer in the store ahead of the visit, so that it is running there and the bad
    // index is the only thing against it.
    SpecialOffer("storeOfferSpecial_2", 12).ConditionMet();
    PlayerPrefsBridge::SetInt("specialOfferRewardIndex_special_offer_2", index);
    // The stored index is looked at during Visit, so the capture has to be open before it.
    engine::testing::LogCapture log;
    o.Visit();
    SpecialOfferStoreCard& card = *o.shop->card_SpecialOffer(2);
    EXPECT_FALSE(card.Running()) << index;
    EXPECT_FALSE(o.SlotShown(card)) << index;
    EXPECT_FALSE(card.Buyable()) << index;
    EXPECT_TRUE(log.Contains("can't pay")) << index;
  }
}

TEST_F(OfferCards, AnEndedCountdownHidesItsCardOnceHoweverOftenItStarted) {
  OfferShop o;
  o.UnlockLevels(2);
  o.Visit();
  SpecialOfferStoreCard& fourth = *o.shop->card_SpecialOffer(4);
  // Were the card to subscribe to the countdown at each start, three rounds would leave three
  // subscriptions and the end would be handled several times; the count after the loop must still
  // be 1.
  for (int start = 0; start < 3; ++start) {
    fourth.ConditionMet();
    ASSERT_TRUE(o.SlotShown(fourth));
    // Five seconds past the end, and the card has to hide during Run, without a new visit.
    OfferShop::Advance(hours(3) + seconds(5));
    o.Run(70);
    EXPECT_FALSE(o.SlotShown(fourth)) << "ended: hidden at once, run " << start;
  }
  EXPECT_EQ(fourth.limitedTimeOfferPanel->timerEndedCount(), 1u) << "one subscription for the card";
}

TEST_F(OfferCards, AClockSetBackAnHourAfterAnOfferEndedShowsNoOffer) {
  OfferShop o;
  o.UnlockLevels(2);
  o.Visit();
  SpecialOfferStoreCard& third = *o.shop->card_SpecialOffer(3);
  third.ConditionMet();
  ASSERT_TRUE(o.SlotShown(third));
  OfferShop::Advance(hours(6) + minutes(10));
  o.Run(70);
  ASSERT_FALSE(o.SlotShown(third));
  // Ten minutes past the six-hour end, minus an hour, is 5 h 10 min after the start, so the clock
  // stands 50 minutes before the end again. Comparing the end with the clock alone would bring the
  // offer back.
  OfferShop::Advance(-hours(1));
  o.shop->UpdateSpecialOffersVisibility();
  EXPECT_FALSE(o.SlotShown(third)) << "in the same visit";
  // A new visit starts from what was stored, so the end has to be remembered there and not only in
  // the card.
  o.Leave();
  o.Visit();
  // Fetched anew from the shop, since the reference above belongs to the visit that was left.
  EXPECT_FALSE(o.shop->card_SpecialOffer(3)->Running()) << "at the next visit";
  EXPECT_FALSE(o.SlotShown(*o.shop->card_SpecialOffer(3)));
}

}  // namespace
