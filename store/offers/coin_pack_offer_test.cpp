// The coin-pack offer: its cycle in single precision, the remote values it
// refuses, the end time brought to the present, and the huge coin card.
#include "store/offers/coin_pack_offer.h"

#include <gtest/gtest.h>

#include "core/data/balance_manager.h"
#include "engine/testing/log_capture.h"
#include "store/offers/testing/offer_shop.h"

namespace {

using namespace std::chrono;
using offer_testing::OfferShop;

// The cases sit on both sides of each edge. Part hours are cut off, so 23.9 h still counts as hour
// 23 of period 0 and 35.9 h as hour 35, the last one of the off phase. At 72 h period 3 begins,
// which is odd and so starts off again.
TEST(CoinPackCycle, OffForTheFirstDurationOfEverySecondPeriod) {
  struct Case {
    float hours;
    int frequency, duration, cycle;
  };
  const Case cases[] = {
      {0, 24, 12, 0},  {23.9f, 24, 12, 0}, {24, 24, 12, 1}, {30, 24, 12, 1},  {35.9f, 24, 12, 1}, {36, 24, 12, 0},
      {40, 24, 12, 0}, {50, 24, 12, 0},    {72, 24, 12, 1}, {-30, 24, 12, 1},  // clock before the first run
      {13, 10, 3, 1},  // the hours in the period compute just below 3 in single precision
      {12, 10, 3, 1},  {14, 10, 3, 0},     {0, 0, 12, 0},   {30, 0, 12, 0},   {1000, 0, 12, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CoinPackOffer::OfferCycle(c.hours, c.frequency, c.duration), c.cycle)
        << c.hours << " h, F " << c.frequency << ", D " << c.duration;
  }
}

TEST(CoinPackOffer, RemoteValuesItCantRunWithTakeTheDefaults) {
  struct Case {
    int duration, frequency, wantDuration, wantFrequency;
    bool logged;
  };
  // Each value is judged alone: a duration of -3 is replaced while the frequency of 5 beside it
  // stays. A frequency of 0 is accepted without a warning.
  const Case cases[] = {
      {12, 24, 12, 24, false}, {0, 24, 12, 24, true}, {-3, 5, 12, 5, true}, {6, -1, 6, 24, true}, {6, 0, 6, 0, false}};
  for (const Case& c : cases) {
    OfferShop o;
    // The warnings come from the constructor, so the capture has to stand before it.
    engine::testing::LogCapture log;
    CoinPackOffer offer("storeOfferCoins", c.duration, c.frequency);
    EXPECT_EQ(offer.offerDurationInHours, c.wantDuration) << c.duration << "/" << c.frequency;
    EXPECT_EQ(offer.showFrequencyInHours, c.wantFrequency) << c.duration << "/" << c.frequency;
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning) > 0, c.logged) << c.duration << "/" << c.frequency;
  }
}

TEST(CoinPackOffer, TheEndTimeComesToThePresentByWholeDurations) {
  struct Case {
    const char* what;
    std::optional<system_clock::duration> storedFromNow;  // none: missing
    system_clock::duration expectedFromNow;
  };
  // Ten years and 30 minutes behind is 87600.5 h, or 7300 whole durations and a rest; 7301
  // durations forward land 11 h 30 min ahead. Five days and 20 minutes ahead loses ten durations
  // and keeps the 20 minutes.
  const Case cases[] = {
      {"first start-up: a day ago plus two whole durations and one more", std::nullopt, hours(12)},
      {"ten years behind", -hours(24 * 3650) - minutes(30), hours(11) + minutes(30)},
      {"already ahead within a duration", hours(5), hours(5)},
      {"five days ahead (the clock set right)", hours(120) + minutes(20), minutes(20)},
  };
  for (const Case& c : cases) {
    OfferShop o;
    // The exact 12 h of the first case needs the constructor to see this same time, since a
    // missing end is reckoned from the moment of reading.
    auto now = ShopClock::Now();
    if (c.storedFromNow) ShopClock::WriteDate("storeOfferCoins", now + *c.storedFromNow);
    CoinPackOffer offer("storeOfferCoins", 12, 24);
    auto end = offer.offerEndTime();
    EXPECT_EQ(end - now, c.expectedFromNow) << c.what;
    EXPECT_GT(end, now) << c.what;
    EXPECT_LE(end - now, hours(12)) << c.what;
  }
}

TEST(CoinPackOffer, RunsFromTheFirstStartUpAndNotForADurationAfterAPurchase) {
  OfferShop o;
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("firstRunDateTime"));
  CoinPackOffer offer("storeOfferCoins", 12, 24);
  // This call is also what stores the first run; the constructor doesn't touch that key.
  EXPECT_TRUE(offer.Running()) << "hour 0 of the first period";
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("firstRunDateTime"));
  // Hour 30 is 6 h into period 1, inside its first 12 h.
  OfferShop::Advance(hours(30));
  EXPECT_FALSE(offer.Running()) << "hour 30: the cycle's off phase";
  // Hour 40 is 16 h into period 1, past the off phase, so the purchase below is the only thing
  // that can switch the offer off.
  OfferShop::Advance(hours(10));
  EXPECT_TRUE(offer.Running());
  offer.OfferBought();
  EXPECT_FALSE(offer.Running());
  // Hour 52 lies in period 2, where the cycle shows the offer. What still keeps it off is the
  // purchase, as the comparison is strict.
  OfferShop::Advance(hours(12));
  EXPECT_FALSE(offer.Running()) << "exactly one duration later";
  OfferShop::Advance(seconds(1));
  EXPECT_TRUE(offer.Running());
  // Once the date is replaced by the present, the cycle is back at hour 0 and the offer shows.
  PlayerPrefsBridge::SetString("firstRunDateTime", "not a date");
  engine::testing::LogCapture log;
  EXPECT_TRUE(offer.Running()) << "an unreadable first run restarts the cycle now";
  EXPECT_NE(PlayerPrefsBridge::GetString("firstRunDateTime"), "not a date");
}

class HugeCoinCard : public ::testing::Test {
 protected:
  // The card is looked up at each call, so no test holds on to a card across leaving and visiting
  // the shop again.
  StoreCard& Huge() { return *o.shop->card_CoinsHugePack(); }
  OfferShop o;
};

TEST_F(HugeCoinCard, GoldWithTheGiganticPacksCoinsWhileTheOfferRunsOnGemsOnly) {
  o.Visit();
  EXPECT_FALSE(o.shop->CoinsOfferRunning()) << "coins sold for money: a real-money purchase pays the huge pack";
  EXPECT_FALSE(Huge().limitedTimeOfferPanel->counting());

  // The switch is set between two visits, and the offer is expected from the second visit on.
  o.Remote(R"({"coinsIAPEnabled": false})");
  o.Leave();
  o.Visit();
  const StoreData& d = StoreData::Shared();
  ASSERT_TRUE(o.shop->CoinsOfferRunning());
  EXPECT_TRUE(Huge().limitedTimeOfferPanel->counting());
  EXPECT_EQ(Huge().valueHintText->text(), "100% " + TextManager::MORE);
  EXPECT_TRUE(Huge().valueHintText->gameObject().activeSelf());
  EXPECT_EQ(Huge().valueText->text(), CoinAnimator::FormatN0(d.GetPackValue(IAPManager::COINS_GIGANTIC_PACK)));
  EXPECT_TRUE(o.shop->categoryNotifIcons[3]->gameObject().activeSelf());
  EXPECT_EQ(o.shop->categoryNotifIcons[3]->GetText(), "1");

  // Plenty of gems, so that neither of the two purchases can fail on the price.
  BalanceManager::gems = 100000;
  int coins = BalanceManager::coins;
  ASSERT_TRUE(o.shop->BuyCoinsForGemsConfirm(IAPManager::COINS_HUGE_PACK));
  // The huge pack is what is bought, yet the gigantic pack's coins must arrive, the same amount
  // that the card showed above.
  EXPECT_EQ(BalanceManager::coins - coins, d.GetPackValue(IAPManager::COINS_GIGANTIC_PACK));
  EXPECT_FALSE(o.shop->CoinsOfferRunning()) << "bought: off for its duration";
  EXPECT_FALSE(Huge().limitedTimeOfferPanel->counting());
  // Buying has to turn the card back at once, without another visit; otherwise it would promise
  // coins that the next purchase doesn't give.
  EXPECT_FALSE(Huge().valueHintText->gameObject().activeSelf());
  EXPECT_EQ(Huge().valueText->text(), CoinAnimator::FormatN0(d.GetPackValue(IAPManager::COINS_HUGE_PACK)));
  // The balance is taken again, so that the second difference holds the second purchase alone.
  coins = BalanceManager::coins;
  ASSERT_TRUE(o.shop->BuyCoinsForGemsConfirm(IAPManager::COINS_HUGE_PACK));
  EXPECT_EQ(BalanceManager::coins - coins, d.GetPackValue(IAPManager::COINS_HUGE_PACK)) << "the second: its own coins";
}

// The countdown and the cycle are separate clocks. The first end falls at hour 12, where the offer
// goes on, and the second at hour 24, where the cycle switches it off.
TEST_F(HugeCoinCard, ItsCountdownRunsOnAtItsEndAndTheCardTurnsBackWhenTheCycleEnds) {
  o.Remote(R"({"coinsIAPEnabled": false})");
  o.Visit();
  ASSERT_TRUE(o.shop->CoinsOfferRunning());
  auto firstEnd = o.shop->storeOffer_Coins->offerEndTime();
  OfferShop::Advance(hours(12) + seconds(5));  // the countdown's end; the cycle still shows (hour 12 of 24)
  o.Run(70);
  EXPECT_TRUE(o.shop->CoinsOfferRunning());
  EXPECT_TRUE(Huge().limitedTimeOfferPanel->counting()) << "counting to the next end";
  // Five seconds past the end is less than one whole duration, so the end moves on by exactly one.
  EXPECT_EQ(o.shop->storeOffer_Coins->offerEndTime(), firstEnd + hours(12));
  // The five seconds from before still count, so this lands just past the start of period 1 and
  // not right on its edge.
  OfferShop::Advance(hours(12));  // hour 24: the cycle's off phase begins
  o.Run(70);
  EXPECT_FALSE(o.shop->CoinsOfferRunning());
  EXPECT_FALSE(Huge().limitedTimeOfferPanel->gameObject().activeSelf());
  EXPECT_FALSE(Huge().valueHintText->gameObject().activeSelf()) << "no promise the purchase won't keep";
}

}  // namespace
