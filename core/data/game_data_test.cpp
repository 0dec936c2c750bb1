/*
 * Checks the balance tables in two ways. The shipped asset is loaded and tested for completeness
 * and for agreement with the default remote texts it carries, using the same parsers that read
 * real remote values. Hand-made tables and broken JSON then show that lookups stay inside their
 * arrays and that a bad field falls back to its default without spoiling the others.
 */
#include "core/data/game_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/data/game_data_manager.h"
#include "core/data/remote_game_values.h"
#include "core/util/resources.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

// Sections are counted as three per car, so 16 cars need 48 distances and fuel costs. A table that
// is too short would be padded with defaults and logged as an error, which is why the log is
// checked first.
TEST(ShippedGameData, IsCompleteFor16CarsAnd48Sections) {
  engine::testing::LogCapture log;
  GameData d = GameData::Load();
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u) << log.Joined();
  ASSERT_EQ(d.carCount, 16);
  EXPECT_EQ(d.carUpgradePricesMultipliers.size(), 16u);
  EXPECT_EQ(d.carCoinMultipliers.size(), 16u);
  EXPECT_EQ(d.chestCoins.size(), 16u);
  EXPECT_EQ(d.chestsCounts.size(), 16u);
  EXPECT_EQ(d.chestRewards.size(), 16u);
  EXPECT_EQ(d.ZombieCoins.size(), 5u);
  EXPECT_EQ(d.fuelCosts.size(), 48u);
  EXPECT_EQ(d.sectionDistances.size(), 48u);
  EXPECT_FALSE(d.crateWeightCoefs.empty());
  EXPECT_GT(d.distanceMultiplier, 0);
  // Every level the garage lets a player buy has a price.
  engine::testing::HeadlessWorld world;
  // The number of levels per upgrade kind belongs to the manager, not to the balance data, so a
  // record is needed to know how many prices the tables must cover.
  auto& record = world.CreateGameObject("record").AddComponent<GameDataManager>();
  for (int car = 0; car < 16; ++car) {
    for (int kind = 0; kind < 8; ++kind) {
      const int levels = record.GetMaxUpdateLevel(static_cast<GameDataManager::CarUpgrade>(kind));
      EXPECT_GT(levels, 0) << kind;
      // Prices are looked up by the level the car has now, so a kind with 8 levels needs prices at
      // 0 to 7.
      for (int level = 0; level < levels; ++level)
        EXPECT_GT(d.GetUpgradePrice(car, kind, level), 0) << car << "/" << kind << "/" << level;
    }
  }
  for (int i = 0; i < 48; ++i) {
    EXPECT_GT(d.sectionDistances[i], 0) << i;
    EXPECT_GT(d.fuelCosts[i], 0) << i;
    EXPECT_LE(d.fuelCosts[i], 100) << i;  // one full tank always pays a start
  }
  for (const auto& c : d.chestRewards) EXPECT_EQ(c.rewardTypes.size(), 3u);
  // The tutorial's 50 coins buy the first fuel upgrade of car 0.
  EXPECT_LE(d.GetUpgradePrice(0, 4, 0), 50);
}

// The default texts repeat numbers that the asset also holds as tables. If only one of the two
// were edited, a player's prices would depend on which source was applied.
TEST(ShippedGameData, DefaultRemoteTextsAgreeWithTheAsset) {
  GameData d = GameData::Load();
  std::string error;
  auto fuel = FuelCostsJson::Parse(d.defaultFuelCostsJSON, &error);
  ASSERT_TRUE(fuel) << error;
  auto costs = fuel->SectionCosts(d.carCount, &error);
  ASSERT_TRUE(costs) << error;
  EXPECT_EQ(*costs, d.fuelCosts);

  auto gd0 = GameData0JSON::Parse(d.defaultGameData0JSON, d.carCount, &error);
  ASSERT_TRUE(gd0) << error;
  EXPECT_EQ(gd0->carCoinMultipliers, d.carCoinMultipliers);
  EXPECT_EQ(gd0->chestCoins, d.chestCoins);
  EXPECT_EQ(gd0->ZombieCoins, d.ZombieCoins);
  EXPECT_FLOAT_EQ(gd0->distanceMultiplier, d.distanceMultiplier);

  // With exceptions turned off, text that does not parse gives a discarded value, which then fails
  // the is_object check instead of throwing.
  auto survivors = nlohmann::json::parse(d.defaultSurvivorsWaitDurationJSON, nullptr, false);
  ASSERT_TRUE(survivors.is_object());
  ASSERT_TRUE(survivors["durations"].is_array());
  EXPECT_EQ(survivors["durations"].size(), 16u);
  for (auto& s : survivors["durations"]) EXPECT_GT(s.get<int>(), 0);
}

TEST(GameDataTables, IndexStagesAndGuardEveryLookup) {
  GameData d = GameData::Defaults(16);
  // Every distance differs, so a wrong index shows as a wrong number. Level 4, section 3 is 3 * 3
  // + 2 = 11, which holds 111.
  for (int i = 0; i < 48; ++i) d.sectionDistances[i] = 100.f + i;
  EXPECT_EQ(GameData::checkpointIdx(1, 1), 0);
  EXPECT_EQ(GameData::checkpointIdx(2, 1), 3);
  EXPECT_EQ(GameData::checkpointIdx(4, 3), 11);
  EXPECT_FLOAT_EQ(d.GetSectionDistance(4, 3), 111.f);
  EXPECT_FLOAT_EQ(d.GetLevelDistance(1), 100.f + 101.f + 102.f);
  // Out of range: nothing is read past a table.
  EXPECT_FLOAT_EQ(d.GetSectionDistance(17, 1), 0);
  // Section 4 of level 1 would compute index 3 and return level 2's 103, so the section is checked
  // on its own, not just the final index.
  EXPECT_FLOAT_EQ(d.GetSectionDistance(1, 4), 0);
  EXPECT_FLOAT_EQ(d.GetSectionDistance(0, 1), 0);
  d.carUpgradePricesMultipliers[3] = 3;
  // A price is the table's entry times the car's multiplier. A bad kind or level gives 0, while an
  // unknown car falls back to a multiplier of 1.
  EXPECT_EQ(d.GetUpgradePrice(3, 0, 2), 3 * d.basicTurboUpgradePrices[2]);
  EXPECT_EQ(d.GetUpgradePrice(3, -1, 0), 0);                             // None
  EXPECT_EQ(d.GetUpgradePrice(3, 8, 0), 0);                              // no such kind
  EXPECT_EQ(d.GetUpgradePrice(3, 0, 99), 0);                             // past the table
  EXPECT_EQ(d.GetUpgradePrice(99, 0, 0), d.basicTurboUpgradePrices[0]);  // unknown car: multiplier 1
  EXPECT_FLOAT_EQ(d.GetCrateWeightCoef(-1), 1.f);
  EXPECT_FLOAT_EQ(d.GetCarCoinMultiplier(40), 1.f);
}

TEST(GameDataTables, BadFieldsAreLoggedAndKeepTheirDefaults) {
  engine::testing::LogCapture log;
  // carCount sets the size the per-car tables need, here 2. One bad element costs its whole field,
  // so the valid 1.5 is lost along with "x", whereas a short list keeps its entries and is padded:
  // [3] becomes 3, 10.
  GameData d = GameData::FromJson(R"({
    "carCount": 2,
    "carCoinMultipliers": [1.5, "x"],
    "chestCoins": [3],
    "distanceMultiplier": "fast",
    "fuelCosts": [1, 2, 3, 4, 5, 6, 7],
    "chestsCounts": [{"x": 1, "y": 2, "z": 3}, {"x": 1}],
    "chestRewards": [{"rewardTypes": [1, 2, 0], "rewards": {"x": 10, "y": 5, "z": 1}}],
    "basicTurboUpgradePrices": [1.5]
  })",
                                  "test.json");
  EXPECT_EQ(d.carCount, 2);
  EXPECT_EQ(d.carCoinMultipliers, (std::vector<float>{1, 1}));  // wrong type: default
  EXPECT_TRUE(log.Contains("test.json: field \"carCoinMultipliers\" has the wrong type"));
  EXPECT_EQ(d.chestCoins, (std::vector<float>{3, 10}));  // too short: padded
  EXPECT_TRUE(log.Contains("field \"chestCoins\" has 1 entries, 2 needed"));
  EXPECT_FLOAT_EQ(d.distanceMultiplier, 0.1f);
  // Two cars need six costs; the seventh is kept, as only short tables are adjusted.
  EXPECT_EQ(d.fuelCosts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(d.chestsCounts.size(), 2u);  // the broken vector makes the whole field default
  EXPECT_TRUE(log.Contains("field \"chestsCounts\" has the wrong type"));
  ASSERT_EQ(d.chestRewards.size(), 2u);
  EXPECT_FLOAT_EQ(d.chestRewards[0].rewards.x, 10);
  EXPECT_TRUE(log.Contains("field \"basicTurboUpgradePrices\" has the wrong type"));  // 1.5 is no price
  EXPECT_TRUE(log.Contains("field \"defaultFuelCostsJSON\" is missing"));

  // Empty text, an array, cut-off JSON and a car count below 1 all end in the full 16-car
  // defaults, so no caller gets empty tables.
  for (const char* broken : {"", "[1,2]", "{", "{\"carCount\": 0}", "{\"carCount\": -3}"}) {
    GameData g = GameData::FromJson(broken, "broken.json");
    EXPECT_EQ(g.carCount, 16) << broken;
    EXPECT_EQ(g.sectionDistances.size(), 48u) << broken;
  }
}

TEST(GameDataTables, AMissingAssetGivesAPlayableDefault) {
  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
  // Points at a subfolder the test never creates, so the asset cannot be found.
  Resources::SetAssetsFolder(world.dataDir() / "none");
  GameData d = GameData::Load();
  EXPECT_EQ(d.carCount, 16);
  EXPECT_EQ(d.fuelCosts.size(), 48u);
  EXPECT_TRUE(log.Contains("No balance asset"));
}

}  // namespace
