/*
 * Feeds JSON texts to the parsers of two remote records and checks what comes out. A fuel text
 * goes through Parse and then SectionCosts, which turns the two level lists into one flat vector
 * indexed by checkpoint; a coin record goes through Parse and then ApplyTo, which writes into a
 * GameData. The rejection tests want a reason in the error string along with the refusal, and for
 * fuel costs either stage may be the one that refuses.
 */
#include "core/data/remote_game_values.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/data/game_data.h"

namespace {

// A "fuelCosts" text for `levels` levels whose level L costs L, L+1, L+2.
std::string FuelText(int levels, const std::string& level13 = "") {
  std::string first, second;
  for (int l = 1; l <= levels; ++l) {
    std::string entry = fmt::format("\"lvl{}:{},{},{}\"", l, l, l + 1, l + 2);
    // Replaces the whole JSON value, quotes included, so a caller can pass a bare 13 to put a
    // number where a text belongs. It has no effect when fewer than 13 levels are asked for.
    if (l == 13 && !level13.empty()) entry = level13;
    std::string& list = l <= 12 ? first : second;
    // The comma goes before an entry unless its list is still empty, so neither list starts or
    // ends with one.
    list += (list.empty() ? "" : ",") + entry;
  }
  // Doubled braces are literal braces to fmt.
  return fmt::format("{{\"fuelCosts\":[{}],\"fuelCosts2\":[{}]}}", first, second);
}

TEST(RemoteFuelCosts, LevelsPast12ComeFromTheSecondList) {
  std::string error;
  auto record = FuelCostsJson::Parse(FuelText(16), &error);
  ASSERT_TRUE(record) << error;
  auto costs = record->SectionCosts(16, &error);
  ASSERT_TRUE(costs) << error;
  // 16 levels with 3 sections each make 48 costs.
  ASSERT_EQ(costs->size(), 48u);
  EXPECT_EQ((*costs)[GameData::checkpointIdx(13, 1)], 13);  // first entry of fuelCosts2
  // Level 16 costs 16, 17 and 18, so its third section is 18.
  EXPECT_EQ((*costs)[GameData::checkpointIdx(16, 3)], 18);
  EXPECT_EQ((*costs)[GameData::checkpointIdx(1, 1)], 1);
}

TEST(RemoteFuelCosts, EntriesAreReadLeniently) {
  struct Case {
    const char* entry;
    int a, b, c;
  };
  const Case cases[] = {
      {"\"7,8,9\"", 7, 8, 9},           // no label: split as a whole
      {"\"lvl13: 7, 8 ,9\"", 7, 8, 9},  // blanks around numbers
      {"\"x:7,8,9,10,11\"", 7, 8, 9},   // parts past the third ignored
      {"\"a:b:7,8,9\"", -1, 0, 0},      // only the first ':' splits: "b:7" is no number
  };
  for (const Case& c : cases) {
    std::string error;
    auto record = FuelCostsJson::Parse(FuelText(13, c.entry), &error);
    ASSERT_TRUE(record) << error;
    auto costs = record->SectionCosts(13, &error);
    // A negative first cost marks a case that must be refused: Parse still accepts the text, and
    // SectionCosts turns it down.
    if (c.a < 0) {
      EXPECT_FALSE(costs) << c.entry;
      continue;
    }
    ASSERT_TRUE(costs) << c.entry << ": " << error;
    // Index 36 is the first section of level 13, as the 12 levels before it take 3 entries each.
    EXPECT_EQ((*costs)[36], c.a) << c.entry;
    EXPECT_EQ((*costs)[37], c.b) << c.entry;
    EXPECT_EQ((*costs)[38], c.c) << c.entry;
  }
}

TEST(RemoteFuelCosts, AnyBadPartRejectsTheWholeRecord) {
  const std::string bad[] = {
      FuelText(12),                               // no entries for levels 13 to 16
      FuelText(16, "\"lvl13:3,4\""),              // two costs only
      FuelText(16, "\"lvl13:3,x,5\""),            // no number
      FuelText(16, "\"lvl13:3,-4,5\""),           // negative
      FuelText(16, "\"lvl13:3,4.5,5\""),          // no whole number
      FuelText(16, "\"lvl13:99999999999,1,1\""),  // out of range
      FuelText(16, "13"),                         // no text
      "{\"fuelCosts\": \"1,2,3\"}",
      "{\"fuelCosts\":" + std::string(1000000, '[') + std::string(1000000, ']') + "}",  // far too deep
      "[]",
      "not json",
      "",
  };
  for (const std::string& text : bad) {
    std::string error;
    auto record = FuelCostsJson::Parse(text, &error);
    // Parse may pass a text whose costs are bad, so both stages count; the && keeps SectionCosts
    // from being called on an empty optional.
    bool usable = record && record->SectionCosts(16, &error);
    EXPECT_FALSE(usable) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(RemoteGameData0, GoodRecordsReplaceTheCoinValues) {
  std::string error;
  auto r = GameData0JSON::Parse(
      R"({"version": 3, "carCoinMultipliers": [2, 2.5], "chestCoins": [30, 40], "ZombieCoins": [1, 2, 3, 4, 5],
          "distanceMultiplier": 0.2, "averageSpeedMultiplier": 7})",
      2, &error);
  ASSERT_TRUE(r) << error;
  GameData d = GameData::Defaults(2);
  r->ApplyTo(d);
  EXPECT_EQ(d.carCoinMultipliers, (std::vector<float>{2, 2.5f}));
  EXPECT_EQ(d.chestCoins, (std::vector<float>{30, 40}));
  EXPECT_EQ(d.ZombieCoins, (std::vector<int>{1, 2, 3, 4, 5}));
  // 0.2 has no exact binary form, so this comparison allows a tiny difference; the 2.5 above is
  // exact in a float and can be compared with ==.
  EXPECT_FLOAT_EQ(d.distanceMultiplier, 0.2f);
  EXPECT_FLOAT_EQ(d.averageSpeedMultiplier, 7);
}

TEST(RemoteGameData0, ShortMistypedOrNegativeRecordsAreRejected) {
  // The members that follow carCoinMultipliers, spliced into the first five cases so that these
  // vary in the car multipliers alone.
  const char* good = R"("chestCoins": [30, 40], "ZombieCoins": [1, 2, 3, 4, 5], "distanceMultiplier": 0.2,
                        "averageSpeedMultiplier": 0)";
  // The number cases sit just past a type's range: a float ends near 3.4e38, so 1e39 fits a double
  // but no float, and 3e9 is above the int limit 2147483647.
  const std::string bad[] = {
      fmt::format(R"({{"carCoinMultipliers": [2], {}}})", good),         // one car short
      fmt::format(R"({{"carCoinMultipliers": "2,2", {}}})", good),       // no array
      fmt::format(R"({{"carCoinMultipliers": [2, "x"], {}}})", good),    // no number
      fmt::format(R"({{"carCoinMultipliers": [2, -1], {}}})", good),     // negative
      fmt::format(R"({{"carCoinMultipliers": [2, 1e300], {}}})", good),  // no float holds it
      fmt::format(R"({{"carCoinMultipliers": [2, 2], "chestCoins": [30, 40], "ZombieCoins": [1, 2, 3, 4, 5],
                       "distanceMultiplier": 1e39, "averageSpeedMultiplier": 0}})"),
      R"({"carCoinMultipliers": [2, 2], "chestCoins": [30, 40], "ZombieCoins": [1, 2, 3, 4, 3e9],
          "distanceMultiplier": 0.2, "averageSpeedMultiplier": 0})",                           // no int holds it
      "{\"carCoinMultipliers\":" + std::string(100000, '[') + std::string(100000, ']') + "}",  // far too deep
      R"({"carCoinMultipliers": [2, 2], "chestCoins": [30, 40], "ZombieCoins": [1, 2, 3, 4],
          "distanceMultiplier": 0.2, "averageSpeedMultiplier": 0})",                           // a zombie kind short
      R"({"carCoinMultipliers": [2, 2], "chestCoins": [30, 40], "ZombieCoins": [1, 2, 3, 4, 5.5],
          "distanceMultiplier": 0.2, "averageSpeedMultiplier": 0})",                           // coins are whole
      R"({"carCoinMultipliers": [2, 2], "chestCoins": [30, 40], "ZombieCoins": [1, 2, 3, 4, 5]})",  // no multiplier
      "{}",
      "{broken",
  };
  for (const std::string& text : bad) {
    std::string error;
    EXPECT_FALSE(GameData0JSON::Parse(text, 2, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
