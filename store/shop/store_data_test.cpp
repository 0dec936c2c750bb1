/*
 * Tests the exact decimal arithmetic, the pack formulas, the refusal of bad remote values and the
 * sizes of the shipped packs. The StoreData tests set up a ShopWorld and then work on the shared
 * table. One writes its own rates into that table so its sums can be checked by hand, one sends
 * bad values through the remote config service and ApplyRemoteValues, and one reads the shipped
 * numbers as they are.
 */
#include "store/shop/store_data.h"

#include <gtest/gtest.h>

#include "core/save/player_prefs_x.h"
#include "engine/testing/log_capture.h"
#include "store/shop/exact_json.h"
#include "store/shop/testing/shop_world.h"

namespace {

using shop_testing::ShopWorld;

TEST(Decimal, ProductsAreExactAndTruncateTowardZero) {
  struct Case {
    std::vector<const char*> factors;
    int truncated;
  };
  // Several rows have a fraction to lose: 100 × 0.29 × 1.5 is 43.5, 400 × 0.99 × 1.2 is 475.2 and
  // 99.99 × 100 × 1.75 is 17498.25. The -2.5 must become -2, where rounding down would give -3.
  const Case cases[] = {
      {{"100", "0.29"}, 29}, {{"100", "0.29", "1.5"}, 43}, {{"400", "0.99", "1.2"}, 475},     {{"-2.5", "1"}, -2},
      {{"1e2", "0.07"}, 7},  {{"0.1", "0.1", "100"}, 1},   {{"99.99", "100", "1.75"}, 17498},
  };
  for (const Case& c : cases) {
    // Starting from 1 leaves the product unchanged and lets the cases have two or three factors.
    Decimal product = Decimal::FromInt(1);
    for (const char* f : c.factors) product = product * *Decimal::Parse(f);
    EXPECT_EQ(product.TruncateToInt(), c.truncated) << c.factors[0] << " × " << c.factors[1];
  }
  // An empty text, a sign alone, a second point, letters, an exponent without digits and a hex
  // number must all be refused.
  for (const char* bad : {"", "-", "1.2.3", "abc", "1e", "0x10"}) EXPECT_FALSE(Decimal::Parse(bad)) << bad;
  // This has far more digits than the 17 or so a double can carry, so getting them all back shows
  // that the number never went through one.
  auto exact = exact_json::Parse(R"({"a": 0.1000000000000000000000000001})");
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact_json::AsDecimal((*exact)["a"])->ToString(), "0.1000000000000000000000000001");
}

// The text keeps every digit after the point, a zero before it and the sign (no trailing zeros).
TEST(Decimal, TextKeepsTheScaleTheLeadingZeroAndTheSign) {
  // The -0.05 case matters because its whole part is 0 and cannot carry the sign by itself.
  // Exponents are written out and a leading plus is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},      {"7", "7"},       {"-7", "-7"},   {"0.05", "0.05"},       {"-0.05", "-0.05"},   {"0.0", "0"},
      {"2.50", "2.5"}, {"-2.5", "-2.5"}, {"1e2", "100"}, {"123.456", "123.456"}, {"1.5e-3", "0.0015"}, {"+12", "12"},
  };
  for (const auto& [in, text] : cases) EXPECT_EQ(Decimal::Parse(in)->ToString(), text) << in;
}

TEST(StoreData, PackValuesAndPricesFollowTheTable) {
  ShopWorld w(nullptr, false);
  StoreData& d = StoreData::Shared();
  // Replaces the rates and prices only; the items looked up further down still come from the
  // shipped file.
  ASSERT_TRUE(d.SetShopRemoteVariables(R"({"CoinsToEur": 100, "GemsToEur": 100, "FuelToEur": 10,
      "CoinPackEurPrices": [0.29, 1, 2, 3, 4, 5, 6], "GemPackEurPrices": [1, 0.29, 2, 3, 4, 5, 6],
      "FuelPackEurPrices": [1, 2, 3, 4, 5, 6, 7], "FuelPackGemPrices": [0, 10, 20, 30, 40, 50, 60],
      "FuelRefillGemsPrice": 80, "CoinPackValuePercents": [1, 1, 1, 1, 1, 1, 1.5],
      "GemPackValuePercents": [1, 1.5, 1, 1, 1, 1, 1], "FuelPackValuePercents": [1, 1, 1, 1, 1, 1, 2]})"));
  EXPECT_EQ(d.GetPackValue("not_enough_coins"), 29) << "index 0, exactly 29";
  // 100 × 0.29 × 1.5, from place 1 of the gem rows.
  EXPECT_EQ(d.GetPackValue("gems_small_pack"), 43) << "43.5 truncated";
  // 100 × 6 × 1.5 with one level unlocked.
  EXPECT_EQ(d.GetPackValue("coins_ultimate_pack"), 900);
  // 10 × 7 × 2, from the last place of the fuel rows.
  EXPECT_EQ(d.GetPackValue("ultimate_pack"), 140);
  // The coin pack's 2 euros at 100 gems per euro.
  EXPECT_EQ(d.GetCoinPackPriceInGems("coins_medium_pack"), 200);
  EXPECT_EQ(d.GetFuelPackPriceInGems("huge_pack"), 40);
  // None of these ids is in a pack list, so the answer is -1 and not the 0 of the getters for one
  // category.
  for (const char* none : {"fuel_refill", "box_small", "special_offer_1", ""}) EXPECT_EQ(d.GetPackValue(none), -1);

  // Coin packs grow with the unlocked levels; gem and fuel packs do not.
  PlayerPrefsX::SetBool("level2unlocked", true);
  // Two levels are unlocked now, so the 900 from above doubles.
  EXPECT_EQ(d.GetPackValue("coins_ultimate_pack"), 1800);
  EXPECT_EQ(d.GetPackValue("gems_small_pack"), 43);
  EXPECT_EQ(d.GetItemValue("product_welcome_offer"), 2 * 3000) << "multiplied per level";
  // A gem cost is not multiplied by the levels.
  EXPECT_EQ(d.GetItemCostInGems("box_big"), 180);
  // Starts before the unknown lookups so that it catches their log line. Only the cost lookup
  // writes one.
  engine::testing::LogCapture log;
  EXPECT_EQ(d.GetItemCostInGems("nothing"), 0);
  EXPECT_EQ(d.GetItemValue("nothing"), 0);
  EXPECT_TRUE(log.Contains("Item not found, returning 0 gems! nothing"));
}

TEST(StoreData, ABadRemoteValueIsRejectedWholeAndItsDefaultStands) {
  struct Case {
    const char* what;
    const char* key;
    const char* value;
  };
  // Together these cover all four remote keys. The single offer is too few only while the shipped
  // table has at least two special offers.
  const Case cases[] = {
      {"not JSON", "shopRemoteVariables", "{oops"},
      {"six prices", "shopRemoteVariables",
       R"({"CoinsToEur":1,"GemsToEur":1,"FuelToEur":1,"CoinPackEurPrices":[1,1,1,1,1,1],"GemPackEurPrices":[1,1,1,1,1,1,1],"FuelPackEurPrices":[1,1,1,1,1,1,1],"FuelPackGemPrices":[1,1,1,1,1,1,1],"FuelRefillGemsPrice":1,"CoinPackValuePercents":[1,1,1,1,1,1,1],"GemPackValuePercents":[1,1,1,1,1,1,1],"FuelPackValuePercents":[1,1,1,1,1,1,1]})"},
      {"a rate of zero", "shopRemoteVariables",
       R"({"CoinsToEur":0,"GemsToEur":1,"FuelToEur":1,"CoinPackEurPrices":[1,1,1,1,1,1,1],"GemPackEurPrices":[1,1,1,1,1,1,1],"FuelPackEurPrices":[1,1,1,1,1,1,1],"FuelPackGemPrices":[1,1,1,1,1,1,1],"FuelRefillGemsPrice":1,"CoinPackValuePercents":[1,1,1,1,1,1,1],"GemPackValuePercents":[1,1,1,1,1,1,1],"FuelPackValuePercents":[1,1,1,1,1,1,1]})"},
      {"a missing key", "shopRemoteVariables", R"({"CoinsToEur":5})"},
      {"a text price", "shopRemoteVariables",
       R"({"CoinsToEur":1,"GemsToEur":1,"FuelToEur":1,"CoinPackEurPrices":["1",1,1,1,1,1,1],"GemPackEurPrices":[1,1,1,1,1,1,1],"FuelPackEurPrices":[1,1,1,1,1,1,1],"FuelPackGemPrices":[1,1,1,1,1,1,1],"FuelRefillGemsPrice":1,"CoinPackValuePercents":[1,1,1,1,1,1,1],"GemPackValuePercents":[1,1,1,1,1,1,1],"FuelPackValuePercents":[1,1,1,1,1,1,1]})"},
      {"too few offers", "specialOfferRewards", R"([{"coins":1,"gems":1,"fuel":1}])"},
      {"negative ad coins", "adRewards", R"([{"coins":-5,"gems":0,"fuel":1}])"},
      {"no ad rewards", "adRewards", "[]"},
      {"an ad reward that could draw nothing", "adRewards",
       R"([{"coins":5,"gems":0,"fuel":1},{"coins":5,"gems":0,"fuel":0},{"coins":5,"gems":0,"fuel":1}])"},
      {"a free bonus without gems", "defaultAdFreeReward", R"({"coins":10,"gems":0,"fuel":0})"},
      {"a free bonus of text", "defaultAdFreeReward", R"({"coins":"10","gems":0,"fuel":0})"},
  };
  for (const Case& c : cases) {
    ShopWorld w(nullptr, false);
    // The value goes in as text inside the JSON, so even the broken ones leave the file itself
    // readable. The temporary stream closes at the end of the statement, which puts the file on
    // disk before the fetch.
    std::ofstream(w.world.dataDir() / "remote_config.json") << nlohmann::json{{c.key, c.value}}.dump();
    services::Services::Reset();
    auto init = services::Services::remoteConfig().InitializeOnlineServices();
    w.world.RunUntil([&] { return init.IsDone(); }, 30);
    auto fetch = services::Services::remoteConfig().FetchConfigs({}, {});
    w.world.RunUntil([&] { return fetch.IsDone(); }, 30);
    // The fetch must succeed with a bad value in it, because the refusal is the job of StoreData
    // and not of the download.
    ASSERT_TRUE(fetch.Get().ok) << c.what;
    StoreData& d = StoreData::Shared();
    // A copy, since ApplyRemoteValues changes the shared table in place. It was just read from the
    // shared table, which starts out on the default values.
    StoreData before = d;
    engine::testing::LogCapture log;
    d.ApplyRemoteValues();
    // Without this check the comparisons below would also pass if the bad value had never arrived.
    EXPECT_TRUE(log.Contains(std::string("the remote value \"") + c.key + "\" is bad")) << c.what;
    EXPECT_EQ(d.GetPackValue("gems_large_pack"), before.GetPackValue("gems_large_pack")) << c.what;
    EXPECT_EQ(d.adRewards.size(), before.adRewards.size()) << c.what;
    EXPECT_EQ(d.specialOfferRewards[0].coins, before.specialOfferRewards[0].coins) << c.what;
  }
}

TEST(StoreData, TheShippedTableIsBalanced) {
  ShopWorld w(nullptr, false);
  const StoreData& d = StoreData::Shared();
  ASSERT_FALSE(d.storeItems.empty()) << "assets/store/store_data.json loaded";
  // A small coin pack buys a few upgrades of the first car: its first fuel, turbo and engine levels and more.
  EXPECT_GE(d.GetPackValue("coins_small_pack"), 300);
  int previous = 0;
  // Starts at place 1, so the not-enough pack takes no part in the order. Going back to 0 for each
  // list also requires its smallest pack to give something.
  for (const auto* list : {&StoreData::kCoinPacks, &StoreData::kGemPacks, &StoreData::kFuelPacks}) {
    previous = 0;
    for (int i = 1; i < 7; ++i) {
      int v = d.GetPackValue((*list)[i]);
      EXPECT_GT(v, previous) << (*list)[i] << ": a bigger pack gives more";
      previous = v;
    }
  }
  EXPECT_GT(d.shopRemoteVariables.FuelRefillGemsPrice, 0);
  // SetSpecialOfferRewards refuses negative amounts, so the sum is 0 only for an offer that gives
  // nothing at all.
  for (const auto& r : d.specialOfferRewards) EXPECT_NE(r.coins + r.gems + r.fuel, 0) << r.productID;
}

}  // namespace
