// The special offers' rules over the shop clock, the start refusals and the draw.
#include "store/offers/special_offer.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/testing/log_capture.h"
#include "store/offers/testing/offer_shop.h"

namespace {

using namespace std::chrono;
using offer_testing::OfferShop;

// One offer of 24 hours, started or bought at the start, then the clock moves.
TEST(SpecialOfferRules, RunningBlockedAndEndedOverTheShopClock) {
  enum class Start { Run, Buy };
  struct Case {
    const char* what;
    Start start;
    std::vector<system_clock::duration> moves;  // device clock moves, in order
    bool active, didntBuy;
  };
  const auto D = hours(24);
  const Case cases[] = {
      {"just started", Start::Run, {}, true, true},
      {"a second before its end", Start::Run, {D - seconds(1)}, true, true},
      {"at its end", Start::Run, {D}, false, true},
      {"a second after its end", Start::Run, {D + seconds(1)}, false, true},
      {"ended, then the clock an hour back", Start::Run, {D + minutes(30), -hours(1)}, false, true},
      {"ended, then the clock 36 h back", Start::Run, {D + minutes(30), -hours(36)}, false, true},
      {"ended, then the clock three days back", Start::Run, {D + minutes(30), -hours(72)}, false, true},
      {"running, the clock back within two days", Start::Run, {hours(2), -hours(20)}, true, true},
      {"bought", Start::Buy, {}, false, false},
      {"bought, D later", Start::Buy, {D}, false, false},
      {"bought, D + 1 s later", Start::Buy, {D + seconds(1)}, false, true},
      {"bought, then the clock three days back", Start::Buy, {-hours(72)}, false, false},
  };
  for (const Case& c : cases) {
    OfferShop o;
    o.UnlockLevels(2);
    SpecialOffer offer("storeOfferSpecial_1", 24);
    if (c.start == Start::Run) {
      offer.ConditionMet();
    } else {
      offer.OfferBought();
    }
    for (auto by : c.moves) {
      OfferShop::Advance(by);
      ShopClock::Now();  // the running game reads its clock every second
    }
    EXPECT_EQ(offer.OfferActive(), c.active) << c.what;
    EXPECT_EQ(offer.DidntBuyThisOfferYet(), c.didntBuy) << c.what;
  }
}

TEST(SpecialOfferRules, NothingRunsOnTheFirstLevelAndMissingKeysReadAsFiveDaysAgo) {
  OfferShop o;
  SpecialOffer offer("storeOfferSpecial_2", 12);
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("storeOfferSpecial_2"));
  auto end = offer.offerEndTime();
  EXPECT_EQ(ShopClock::Now() - end, hours(120));
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("storeOfferSpecial_2")) << "the missing end is stored";
  EXPECT_TRUE(offer.DidntBuyThisOfferYet());
  EXPECT_TRUE(offer.PassedDurationSinceLastBuy());
  offer.ConditionMet();
  EXPECT_FALSE(offer.OfferActive()) << "one level unlocked";
  o.UnlockLevels(2);
  EXPECT_TRUE(offer.OfferActive());

  PlayerPrefsBridge::SetString("storeOfferSpecial_2", "13/45/26 99:00:00");
  engine::testing::LogCapture log;
  EXPECT_FALSE(offer.OfferActive()) << "an unreadable end is five days ago";
  EXPECT_GE(log.CountAtLevel(engine::LogLevel::Error), 1u);
}

TEST(SpecialOfferRules, PassedDurationCountsEitherWayAndBuyingMarksItSeen) {
  OfferShop o;
  SpecialOffer offer("storeOfferSpecial_MegaBox", 8);
  offer.OfferBought();
  EXPECT_TRUE(offer.HasSeen());
  EXPECT_FALSE(offer.PassedDurationSinceLastBuy());
  // A record made again within the duration after a purchase is "not seen".
  SpecialOffer again("storeOfferSpecial_MegaBox", 8);
  EXPECT_FALSE(again.HasSeen());
  OfferShop::Advance(hours(8) + seconds(1));
  EXPECT_TRUE(offer.PassedDurationSinceLastBuy());
  // Bought "in the future" (the clock set right after running ahead): past the duration both ways.
  ShopClock::WriteDate("storeOfferSpecial_MegaBoxlastBuy", ShopClock::Now() + hours(9));
  EXPECT_TRUE(offer.PassedDurationSinceLastBuy());
  EXPECT_FALSE(offer.DidntBuyThisOfferYet());
}

TEST(FindReward, NeverAPatternAnotherCardHoldsAndMinusOneWithoutACandidate) {
  std::vector<SpecialOfferReward> table = {
      {"special_offer_1", 100, 5, 0, 0},  // coins and gems
      {"special_offer_1", 0, 5, 5, 1},    // gems and fuel
      {"special_offer_2", 100, 5, 0, 0},  // another product's entry
      {"special_offer_1", 100, 0, 5, 2},  // coins and fuel
  };
  using C = SpecialOfferStoreCard::Combination;
  struct Case {
    const char* what;
    std::vector<C> taken;
    std::set<int> drawn;  // every index the draws may give
  };
  const Case cases[] = {
      {"nothing taken", {}, {0, 1, 3}},
      {"coins and gems taken", {C{true, true, false}}, {1, 3}},
      {"an empty card's pattern takes nothing", {C{false, false, false}}, {0, 1, 3}},
      {"all three taken", {C{true, true, false}, C{false, true, true}, C{true, false, true}}, {-1}},
  };
  for (const Case& c : cases) {
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
      seen.insert(SpecialOfferStoreCard::FindReward(table, "special_offer_1", c.taken, random));
    EXPECT_EQ(seen, c.drawn) << c.what;
  }
  // Seeded: the same seed draws the same offers.
  engine::Random a(3), b(3);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(SpecialOfferStoreCard::FindReward(table, "special_offer_1", {}, a),
              SpecialOfferStoreCard::FindReward(table, "special_offer_1", {}, b));
  }
}

TEST(FindReward, TheShippedTableNeverRunsOutWithEveryOfferRunning) {
  // However the other three cards and this card's last run hold their rewards, a fifth pattern is left.
  const auto& table = StoreData::Shared().specialOfferRewards;
  for (int n = 1; n <= 4; ++n) {
    std::string id = fmt::format("special_offer_{}", n);
    std::set<SpecialOfferStoreCard::Combination> patterns;
    for (const auto& r : table) {
      if (r.productID == id) patterns.insert(r.Combination());
    }
    EXPECT_GE(patterns.size(), 5u) << id;
  }
}

}  // namespace
