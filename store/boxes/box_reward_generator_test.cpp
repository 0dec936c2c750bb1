/*
 * Checks the draw, the parsing of the remote record and the moment at which a generator takes its
 * settings. The static draw is tested with the default limits alone; the other tests create a
 * generator in a shop world and use its bounds queries to see which settings it holds. Where
 * timing matters, the order of creating the generator, fetching and first querying it is what is
 * under test.
 */
#include "store/boxes/box_reward_generator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "core/save/player_prefs_x.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "store/boxes/testing/remote_values.h"
#include "store/shop/testing/shop_world.h"

namespace {

// Comparing whole sets checks two things at once: no amount outside the steps turns up, and each
// step is reached, both ends included. With at most four amounts, 300 even draws make a missed one
// practically impossible.
TEST(BoxRewards, DrawsWithinTheLimitsThatGrowWithTheLevels) {
  engine::testing::HeadlessWorld world;
  struct Case {
    const char* id;
    int levels;
    std::set<int> coins;
    int fuelMin, fuelMax, gemsMin, gemsMax;
  };
  const Case cases[] = {
      {"box_small", 3, {500, 600, 700, 800}, 15, 25, 0, 0},
      {"mega_box", 1, {5000, 6000}, 150, 300, 100, 200},
      {"nothing", 5, {0}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::set<int> coins;
    for (int i = 0; i < 300; ++i) {
      BoxReward r = BoxRewardGenerator::Draw(BoxRewardSettings::Default, c.id, c.levels);
      coins.insert(r.coins);
      EXPECT_GE(r.fuel, c.fuelMin);
      EXPECT_LE(r.fuel, c.fuelMax);
      EXPECT_GE(r.gems, c.gemsMin);
      EXPECT_LE(r.gems, c.gemsMax);
    }
    EXPECT_EQ(coins, c.coins) << c.id;
  }
}

TEST(BoxRewards, ARemoteRecordMissingAFieldOrInvertedIsRejectedWhole) {
  auto all = BoxRewardSettings::FromJson(BoxRewardSettings::DefaultString());
  ASSERT_TRUE(all);
  EXPECT_EQ(all->MegaBox_GemsMax, 200);
  std::string error;
  // The record holds the first field of the table, so the parser stops at the second, which is the
  // name the error must contain.
  EXPECT_FALSE(BoxRewardSettings::FromJson(R"({"SmallBox_CoinsMin": 10})", &error));
  EXPECT_NE(error.find("SmallBox_CoinsStep"), std::string::npos);
  std::string inverted = BoxRewardSettings::DefaultString();
  // The 21 characters are the quoted name, the colon and the two digits. The search relies on the
  // compact dump without spaces and on the default of 15. A minimum of 99 then lies above the
  // maximum of 25.
  inverted.replace(inverted.find("\"SmallBox_FuelMin\":15"), 21, "\"SmallBox_FuelMin\":99");
  EXPECT_FALSE(BoxRewardSettings::FromJson(inverted));
  // Valid JSON, but an array and not an object.
  EXPECT_FALSE(BoxRewardSettings::FromJson("[1, 2]"));
}

// The generator of a run is made in the splash, before any remote value is in:
// the remote record counts from the first draw on, whole or not at all.
TEST(BoxRewards, TheRemoteRecordCountsFromTheFirstDrawWholeOrNotAtAll) {
  nlohmann::json full = nlohmann::json::parse(BoxRewardSettings::DefaultString());
  struct Case {
    const char* what;
    nlohmann::json record;
    int smallCoinsMin;
    bool rejected;
  };
  // Gives a copy of the full record with one field changed, or removed when the value is null, so
  // each case departs from a valid record in a single place.
  auto with = [&](const char* field, nlohmann::json value) {
    nlohmann::json r = full;
    if (value.is_null()) {
      r.erase(field);
    } else {
      r[field] = value;
    }
    return r;
  };
  const Case cases[] = {
      {"a whole record", with("SmallBox_CoinsMin", 900), 900, false},
      {"a field missing", with("SmallBox_CoinsStep", nullptr), 500, true},
      {"a negative value", with("HeavyBox_FuelMin", -5), 500, true},
      {"a minimum above its maximum", with("MegaBox_GemsMin", 500), 500, true},
      {"a value of text", with("SmallBox_CoinsMin", "900"), 500, true},
  };
  for (const Case& c : cases) {
    shop_testing::ShopWorld w(nullptr, false);
    // The generator exists before the fetch, so the 900 of the first case can only be seen if the
    // settings are read later than Awake.
    auto& generator = w.world.CreateGameObject("BoxRewardGenerator").AddComponent<BoxRewardGenerator>();
    ASSERT_TRUE(box_testing::FetchRemoteValues(w.world, {{"boxRewards", c.record.dump()}})) << c.what;
    // Capturing has to start before the first query, since that is when the record is parsed and
    // the error logged.
    engine::testing::LogCapture log;
    EXPECT_EQ(generator.GetRewardOdds_Min("box_small").coins, c.smallCoinsMin) << c.what;
    EXPECT_GE(generator.GenerateReward("box_small").coins, c.smallCoinsMin) << c.what;
    // In the cases that spoil another field, the small box's minimum is 500 whether the record is
    // taken or refused, so the log is what shows the refusal.
    EXPECT_EQ(log.Contains("the defaults stand"), c.rejected) << c.what;
  }
}

TEST(BoxRewards, ALaterGeneratorChangesNothing) {
  shop_testing::ShopWorld w(nullptr, false);
  auto& first = w.world.CreateGameObject("BoxRewardGenerator").AddComponent<BoxRewardGenerator>();
  // This query makes the first generator store its settings. Without it, the fetch below would
  // come first and the generator would answer 4000.
  EXPECT_EQ(first.GetRewardOdds_Min("box_big").coins, 1500);
  nlohmann::json other = nlohmann::json::parse(BoxRewardSettings::DefaultString());
  other["HeavyBox_CoinsMin"] = 4000;
  ASSERT_TRUE(box_testing::FetchRemoteValues(w.world, {{"boxRewards", other.dump()}}));
  w.world.LoadScene("later", [](engine::Scene& s) { s.CreateGameObject("Again").AddComponent<BoxRewardGenerator>(); });
  ASSERT_EQ(BoxRewardGenerator::I.get(), &first) << "the first generator lives on";
  EXPECT_EQ(BoxRewardGenerator::I->GetRewardOdds_Min("box_big").coins, 1500) << "its settings never change";
  // The static call goes through the registered generator, so it gives the stored 1500 although
  // the remote value is 4000 by now.
  EXPECT_EQ(BoxRewardGenerator::CurrentSettings().HeavyBox_CoinsMin, 1500);
}

TEST(BoxRewards, TheDialogsRangeGrowsWithEveryUnlockedLevelAndHoldsEveryDraw) {
  shop_testing::ShopWorld w(nullptr, false);
  auto& generator = w.world.CreateGameObject("BoxRewardGenerator").AddComponent<BoxRewardGenerator>();
  for (int levels = 1; levels <= 4; ++levels) {
    // The generator stays the same through the loop; only the saved level flags change. The range
    // must follow them although the settings are already stored.
    if (levels > 1) PlayerPrefsX::SetBool("level" + std::to_string(levels) + "unlocked", true);
    for (const char* id : {"box_small", "box_big", "mega_box"}) {
      BoxReward low = generator.GetRewardOdds_Min(id), high = generator.GetRewardOdds_Max(id);
      const BoxRewardSettings& s = BoxRewardSettings::Default;
      int step = std::string(id) == "box_small" ? s.SmallBox_CoinsStep
                 : std::string(id) == "box_big" ? s.HeavyBox_CoinsStep
                                                : s.MegaBox_CoinsStep;
      // The lowest roll is 0 and the highest is the level count, so the gap is that many steps: a
      // big box at 3 levels spans 3 * 300 = 900 coins.
      EXPECT_EQ(high.coins - low.coins, levels * step) << id << " at " << levels;
      for (int i = 0; i < 50; ++i) {
        BoxReward r = generator.GenerateReward(id);
        EXPECT_GE(r.coins, low.coins) << id;
        EXPECT_LE(r.coins, high.coins) << id;
        EXPECT_GE(r.fuel, low.fuel) << id;
        EXPECT_LE(r.fuel, high.fuel) << id;
        EXPECT_GE(r.gems, low.gems) << id;
        EXPECT_LE(r.gems, high.gems) << id;
      }
    }
  }
  EXPECT_EQ(generator.GetRewardOdds_Max("box_small").gems, 0);
  // A product that is no box gets zero bounds and not an error.
  BoxReward none = generator.GetRewardOdds_Max("fuel_refill");
  EXPECT_EQ(none.coins + none.fuel + none.gems, 0);
}

}  // namespace
