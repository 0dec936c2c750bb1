// The video cards' rules: the draws from the reward table, the daily free bonus,
// the ready times and a claim that pays and moves the cards on in one saved step.
#include "store/ads/ad_cards.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/save/player_prefs_x.h"
#include "core/util/date_text.h"
#include "engine/core/clock.h"
#include "engine/testing/log_capture.h"
#include "store/shop/testing/shop_world.h"

namespace {

using namespace std::chrono;
using engine::Vec3;
using shop_testing::ShopWorld;

// Three entries, each with fuel and either coins or gems, so both of the parts an entry alternates
// between pay something.
const char* kTable = R"([{"coins":100,"gems":0,"fuel":5},{"coins":0,"gems":3,"fuel":5},{"coins":0,"gems":2,"fuel":4}])";

void UseTable(StoreData& d) {
  ASSERT_TRUE(d.SetAdRewards(kTable));
  ASSERT_TRUE(d.SetAdFreeReward(R"({"coins":50,"gems":7,"fuel":0})"));
  // With the toggles at 0 each entry gives its fuel first, which makes the draws below
  // predictable.
  for (int i = 0; i < 3; ++i) PlayerPrefsBridge::SetInt("rewardLastPickedElement_" + std::to_string(i), 0);
}

// Comparing rewards as text makes a failed check print the three parts.
std::string Text(Vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

TEST(VideoCards, DrawsTakeEachEntryInTurnAndAlternateItsParts) {
  ShopWorld w(nullptr, false);
  StoreData& d = StoreData::Shared();
  UseTable(d);
  // Nine draws are three rounds of the table: fuel, then coins or gems, then fuel again, which
  // shows both the order of entries and the alternation.
  const Vec3 expected[] = {{0, 0, 5}, {0, 0, 5}, {0, 0, 4}, {100, 0, 0}, {0, 3, 0},
                           {0, 2, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 4}};
  for (const Vec3& e : expected) EXPECT_EQ(Text(d.GetRandomAdReward()), Text(e));

  // A stored index the table can't have starts over; an unset toggle is drawn once and kept.
  StoreData::adRewardIndex(7);
  PlayerPrefsBridge::DeleteKey("rewardLastPickedElement_1");
  engine::testing::LogCapture log;
  Vec3 first = d.GetRandomAdReward();
  EXPECT_TRUE(log.Contains("ad reward index 7 is out of range"));
  // Starting over means entry 0, so the draw is its fuel of 5 or its 100 coins, whichever its
  // toggle has reached.
  EXPECT_TRUE(first == Vec3(0, 0, 5) || first == Vec3(100, 0, 0)) << Text(first);
  // Entry 0 has been drawn, so the index now points at the next one.
  EXPECT_EQ(StoreData::adRewardIndex(), 1);
  // The fallback of -1337 would come back only if the key were still missing, so this shows that
  // the draw restored the toggle of entry 1 although it drew entry 0.
  EXPECT_NE(PlayerPrefsBridge::GetInt("rewardLastPickedElement_1", -1337), -1337);
}

TEST(VideoCards, ATableThatCouldOfferAnEmptyCardIsRefused) {
  ShopWorld w(nullptr, false);
  StoreData& d = StoreData::Shared();
  const std::pair<const char*, const char*> bad[] = {
      {"two entries", R"([{"coins":1,"gems":0,"fuel":1},{"coins":1,"gems":0,"fuel":1}])"},
      {"an entry without fuel",
       R"([{"coins":1,"gems":0,"fuel":1},{"coins":1,"gems":0,"fuel":0},{"coins":1,"gems":0,"fuel":1}])"},
      {"an entry of fuel only",
       R"([{"coins":1,"gems":0,"fuel":1},{"coins":0,"gems":0,"fuel":9},{"coins":1,"gems":0,"fuel":1}])"},
  };
  // Copied before the bad tables are tried, to show that a refusal leaves the old one in place.
  const auto before = d.adRewards;
  for (auto [what, text] : bad) {
    std::string error;
    EXPECT_FALSE(d.SetAdRewards(text, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_EQ(d.adRewards.size(), before.size()) << what << ": the table stays";
  }
  // The first lacks coins and the second lacks gems; fuel doesn't make up for a missing part.
  for (const char* bonus : {R"({"coins":0,"gems":5,"fuel":0})", R"({"coins":5,"gems":0,"fuel":9})"}) {
    EXPECT_FALSE(d.SetAdFreeReward(bonus)) << bonus << ": the bonus pays coins and gems in turn";
  }
  // The shipped table passes its own checks and never draws an empty card.
  StoreData::ReloadShared();
  // Twelve draws are four rounds of three entries, enough for each entry to show both of its
  // parts.
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(StoreData::Shared().GetRandomAdReward() == Vec3{});
}

TEST(VideoCards, TheFirstShopStartDrawsThreeRewardsAndPutsACoinBonusInTheClaimSlot) {
  ShopWorld w(nullptr, false);
  UseTable(StoreData::Shared());
  // Brings the unlocked levels to two, which the coin check below relies on.
  PlayerPrefsX::SetBool("level2unlocked", true);
  AdCards::Slots s = AdCards::StartUp();
  const auto now = ShopClock::Now();
  // Drawn A, B, C (all fuel) and stored latest first; the bonus pushed the oldest out.
  EXPECT_EQ(Text(s.rewards[0]), Text({0, 0, 5}));
  EXPECT_EQ(Text(s.rewards[1]), Text({0, 0, 5}));
  EXPECT_EQ(Text(s.rewards[2]), Text({-50, 0, 0}));
  EXPECT_EQ(AdCards::CoinsOf(s.rewards[2]), 100) << "50 coins × two unlocked levels";
  // The clock is read after StartUp, so the bonus is at least a day old by this reading even if
  // time has moved on.
  EXPECT_LE(s.readyTimes[2], now - hours(24));
  // Three draws bring the index round to 0, and pushing a card out steps it back to 2.
  EXPECT_EQ(StoreData::adRewardIndex(), 2) << "the next draw takes C again";
  EXPECT_EQ(PlayerPrefsX::GetVector3Array("AdRewardsSaved").size(), 3u);
  // Offering a bonus doesn't count as claiming it, so the date is still the first-time default of
  // five days ago. The expected value goes through the same text format because storing a date
  // drops its finer parts.
  EXPECT_EQ(ShopClock::ReadDate("LastFreeBonusClaim"), DateText::ParseShort(DateText::FormatShort(now - days(5))));

  // A second start finds the bonus still waiting and adds none.
  AdCards::Slots again = AdCards::StartUp();
  EXPECT_EQ(Text(again.rewards[2]), Text({-50, 0, 0}));
  EXPECT_EQ(Text(again.rewards[0]), Text(s.rewards[0]));
}

TEST(VideoCards, TheFreeBonusComesOnceADayCoinsCoinsGems) {
  ShopWorld w(nullptr, false);
  UseTable(StoreData::Shared());
  // Two full cycles, so the test also covers the count going back to 0 after the gems.
  const char* expected[] = {"coins", "coins", "gems", "coins", "coins", "gems"};
  for (const char* kind : expected) {
    AdCards::Slots s = AdCards::StartUp();
    ASSERT_TRUE(AdCards::IsFreeBonus(s.rewards[2]));
    EXPECT_STREQ(s.rewards[2].x < 0 ? "coins" : "gems", kind);
    AdCards::Payout p = AdCards::Claim(s);
    EXPECT_TRUE(p.freeBonus);
    // Exactly a day later there is no bonus yet; a second more and there is.
    engine::Clock::AdvanceTestTime(hours(24));
    // StartUp asks for a gap greater than one day, so equality gives nothing and the claim slot
    // holds an ordinary card.
    EXPECT_FALSE(AdCards::IsFreeBonus(AdCards::StartUp().rewards[2]));
    engine::Clock::AdvanceTestTime(seconds(1));
  }
  // Four coin bonuses of 50 with one unlocked level make 200, and two gem bonuses of 7 make 14;
  // the video cards are not claimed here, so they add nothing.
  EXPECT_EQ(BalanceManager::coins, 4 * 50);
  EXPECT_EQ(BalanceManager::gems, 2 * 7);
}

TEST(VideoCards, AClaimPaysTheBottomCardAndTheClaimedCardComesBackOnTopWaiting) {
  struct Case {
    const char* what;
    Vec3 claimed;
    // Left empty, no remote value is set up and the default of 8 hours applies.
    std::optional<int> resetHours;  // the remote "AdsResetTime"
    seconds wait;                   // of the claimed card, back on top
  };
  const Case cases[] = {
      {"a video, the default wait", {0, 0, 5}, std::nullopt, hours(8)},
      {"a video, a remote wait", {0, 3, 0}, 2, hours(2)},
      {"a free bonus", {-50, 0, 0}, std::nullopt, seconds(-5)},
  };
  for (const Case& c : cases) {
    ShopWorld w(nullptr, false);
    if (c.resetHours) {
      // The file is written before the services are reset, so that the new set finds it.
      // Initialising and fetching are both asynchronous, so the world runs until each has
      // finished.
      std::ofstream(w.world.dataDir() / "remote_config.json") << nlohmann::json{{"AdsResetTime", *c.resetHours}}.dump();
      services::Services::Reset();
      auto& remote = services::Services::remoteConfig();
      auto init = remote.InitializeOnlineServices();
      w.world.RunUntil([&] { return init.IsDone(); }, 30);
      auto fetch = remote.FetchConfigs({}, {});
      w.world.RunUntil([&] { return fetch.IsDone(); }, 30);
    }
    UseTable(StoreData::Shared());
    const auto now = ShopClock::Now();
    AdCards::Slots s;
    // Built by hand instead of through StartUp, so no daily bonus can replace the card under test.
    // The three times differ so that each can be followed to its new slot.
    s.readyTimes = {now + hours(3), now + hours(1), now - minutes(1)};
    s.rewards = {Vec3{0, 2, 0}, Vec3{0, 0, 4}, c.claimed};
    // Noted before the claim because the record starts with fuel of its own, and only the
    // difference belongs to the payout.
    int fuel = w.data->CurrentFuel();
    AdCards::Payout p = AdCards::Claim(s);
    // Each case fills a single part, so the sum is that part's amount: 50 coins, 3 gems or 5 fuel.
    EXPECT_EQ(p.fuel + p.gems + p.coins, c.claimed.x != 0 ? 50 : c.claimed.y != 0 ? 3 : 5) << c.what;
    EXPECT_EQ(w.data->CurrentFuel(), fuel + p.fuel) << c.what;
    EXPECT_EQ(s.readyTimes[0], now + c.wait) << c.what;
    EXPECT_EQ(s.readyTimes[1], now + hours(3)) << c.what;
    EXPECT_EQ(s.readyTimes[2], now + hours(1)) << c.what << ": the next card moves into the claim slot";
    EXPECT_EQ(Text(s.rewards[1]), Text({0, 2, 0})) << c.what;
    EXPECT_EQ(Text(s.rewards[2]), Text({0, 0, 4})) << c.what;
    // The first draw from the prepared table is entry 0's fuel, and it differs from both cards
    // that moved down.
    EXPECT_EQ(Text(s.rewards[0]), Text({0, 0, 5})) << c.what << ": a fresh draw on top";
    // Saved at once: a restart from the file finds the cards moved and the reward paid.
    auto saved = w.Take();
    ShopWorld restarted(&saved, false);
    AdCards::Slots back{AdCards::LoadAdDateTimes(), AdCards::adRewards()};
    // Rewards are compared slot by slot because loading doesn't reorder them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(back.rewards[i]), Text(s.rewards[i])) << c.what;
    // Sends a time through the stored text format and back, so the expected value loses the same
    // precision as the saved one.
    auto toSeconds = [](ShopClock::TimePoint t) { return *DateText::ParseShort(DateText::FormatShort(t)); };
    // Loading sorts the times while a claim only shifts them. After a free bonus the slots hold −5
    // seconds, +3 hours and +1 hour, which load as +3 hours, +1 hour and −5 seconds.
    auto sorted = AdCards::SortDateTimes(s.readyTimes[0], s.readyTimes[1], s.readyTimes[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.readyTimes[i], toSeconds(sorted[i])) << c.what;
    // Adding up coins, gems and the fuel gained covers whichever part was paid, and shows that the
    // restart neither lost the reward nor paid it twice.
    EXPECT_EQ(BalanceManager::coins + BalanceManager::gems + restarted.data->CurrentFuel() - fuel,
              p.coins + p.gems + p.fuel)
        << c.what;
  }
}

TEST(VideoCards, StoredReadyTimesAreSortedLatestFirstAndABadOneIsReadyNow) {
  ShopWorld w(nullptr, false);
  const auto now = ShopClock::Now();
  // Saved out of order on purpose, with the latest in the middle slot.
  AdCards::SaveAdDateTimes({now - hours(1), now + hours(5), now + hours(2)});
  auto t = AdCards::LoadAdDateTimes();
  EXPECT_EQ(t[0], DateText::ParseShort(DateText::FormatShort(now + hours(5))));
  EXPECT_EQ(t[2], DateText::ParseShort(DateText::FormatShort(now - hours(1)))) << "the earliest is claimable";

  // The month, day and hour are all out of range, so the text can't be read as a date.
  PlayerPrefsBridge::SetString("ad_ReadyDateTime_0", "13/45/26 99:00:00");
  PlayerPrefsBridge::SetString("ad_ReadyDateTime_1", DateText::FormatShort(now + days(40)));
  engine::testing::LogCapture log;
  t = AdCards::LoadAdDateTimes();
  EXPECT_TRUE(log.Contains("ad_ReadyDateTime_0"));
  // The date 40 days ahead is cut to the default wait of 8 hours, and still sorts first.
  EXPECT_EQ(t[0], now + hours(8)) << "a date written with the clock far ahead waits one wait at most";
  // Slot 2 keeps its 2 hours from the save above, so the sorted times are 8 hours ahead, 2 hours
  // ahead and now.
  EXPECT_EQ(t[2], now) << "unreadable: ready now";
}

}  // namespace
