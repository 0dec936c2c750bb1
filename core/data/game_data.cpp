/*
 * Turns the balance asset into a GameData and answers price, coin, weight and distance look-ups
 * from it. Load hands the text to FromJson, which starts from Defaults, overwrites the fields the
 * JSON supplies and then pads the per-car and per-section tables that came out short. The car
 * count has to be settled first, since it sets the length of those tables. The look-ups go through
 * At, so an index outside a table gives a neutral value instead of reading out of bounds.
 */
#include "core/data/game_data.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"
#include "core/util/resources.h"
#include "engine/core/log.h"
#include "engine/platform/json_read.h"

namespace {

using nlohmann::json;

constexpr int kUpgradeKinds = 8;
constexpr size_t kSectionsPerLevel = GameData::kSectionsPerLevel;

}  // namespace

// A chest reward record: its three reward kinds and the three amounts.
template <>
struct JsonValue<ChestRewardsData> {
  // All or nothing: one bad part rejects the whole record, so no half-filled reward reaches the
  // table.
  static std::optional<ChestRewardsData> From(const json& j) {
    if (!j.is_object()) return std::nullopt;
    ChestRewardsData d;
    auto types = j.find("rewardTypes");
    auto rewards = j.find("rewards");
    if (types == j.end() || rewards == j.end() || !types->is_array()) return std::nullopt;
    for (const json& t : *types) {
      auto v = JsonValue<int>::From(t);
      // The range check has to come before the cast, which would turn any number into a
      // RewardType.
      if (!v || *v < 0 || *v > 2) return std::nullopt;
      d.rewardTypes.push_back(static_cast<ChestRewardsData::RewardType>(*v));
    }
    // Each section of a level needs its own kind, so too few are refused. Extra ones are kept.
    if (d.rewardTypes.size() < GameData::kSectionsPerLevel) return std::nullopt;
    auto amounts = JsonValue<engine::Vec3>::From(*rewards);
    if (!amounts) return std::nullopt;
    d.rewards = *amounts;
    return d;
  }
};

namespace {

// A per-car or per-section table shorter than wanted takes default values for the rest.
template <class T>
void Pad(const JsonFieldReader& r, const char* name, std::vector<T>& table, size_t wanted,
         const std::vector<T>& defaults) {
  if (table.size() >= wanted) return;
  r.Problem(name, fmt::format("has {} entries, {} needed; the rest take default values", table.size(), wanted));
  // Continues at the same index in the defaults, not at their start: {7, 7} padded to five with
  // {5, 5, 10, 8, 50} becomes 7, 7, 10, 8, 50. The modulo covers defaults shorter than `wanted`,
  // but they must not be empty.
  for (size_t i = table.size(); i < wanted; ++i) table.push_back(defaults[i % defaults.size()]);
}

template <class T>
T At(const std::vector<T>& table, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : fallback;
}

}  // namespace

int GameData::GetUpgradePrice(int carID, int carUpgrade, int upgradeLevel) const {
  // Indexed by carUpgrade, so the order must match the upgrade numbering: turbo, tyre, armour,
  // weapon, fuel, weight, engine, transmission.
  const std::vector<int>* prices[kUpgradeKinds] = {
      &basicTurboUpgradePrices, &basicWheelUpgradePrices,  &basicArmorgradePrices,    &basicWeaponUpgradePrices,
      &basicFuelUpgradePrices,  &basicWeightUpgradePrices, &basicEngineUpgradePrices, &basicTransmissionUpgradePrices};
  if (carUpgrade < 0 || carUpgrade >= kUpgradeKinds) return 0;
  // Multiplied in 64 bits and clamped afterwards, because 12800 times 200000 already exceeds an
  // int. A level outside the price table costs 0, and a car without a multiplier counts as 1.
  long long price =
      static_cast<long long>(At(*prices[carUpgrade], upgradeLevel, 0)) * At(carUpgradePricesMultipliers, carID, 1);
  return static_cast<int>(std::clamp<long long>(price, 0, INT32_MAX));
}

float GameData::GetCarCoinMultiplier(int carID) const { return At(carCoinMultipliers, carID, 1.f); }

float GameData::GetCrateWeightCoef(int crateIdx) const { return At(crateWeightCoefs, crateIdx, 1.f); }

float GameData::GetSectionDistance(int levelID, int sectionID) const {
  // Sections count from 1, not 0. The check comes before checkpointIdx, as an out-of-range section
  // could otherwise land on a neighbouring level's entry.
  if (sectionID < 1 || sectionID > kSectionsPerLevel) return 0;
  return At(sectionDistances, checkpointIdx(levelID, sectionID), 0.f);
}

float GameData::GetLevelDistance(int levelID) const {
  return GetSectionDistance(levelID, 1) + GetSectionDistance(levelID, 2) + GetSectionDistance(levelID, 3);
}

// Only logs an estimate and changes nothing. With 48 sections of 500 the total is 8000 + 24000 =
// 32000, and 32000 / 1000 * 22 * 3 gives 2112.0 KB. The frame rate appears in the text but does
// not enter the sum.
void GameData::CalcTotalDistance(int ghostFrameRate) const {
  int total = 8000;
  for (float d : sectionDistances) total += static_cast<int>(d);
  engine::LogInfo(fmt::format("Total distance of all levels is {}", total));
  engine::LogInfo(fmt::format(
      "at {}fps, if 1000 units of distance cost us {} KB, all(20*3*3 = 180) ghost recordings will be {:.1f} KB",
      ghostFrameRate, 22, total / 1000.0 * 22 * 3));
}

GameData GameData::Defaults(int cars) {
  GameData d;
  d.carCount = cars;
  const int sections = cars * kSectionsPerLevel;
  d.carUpgradePricesMultipliers.assign(cars, 1);
  d.carCoinMultipliers.assign(cars, 1.f);
  d.chestCoins.assign(cars, 10.f);
  d.ZombieCoins = {5, 5, 10, 8, 50};
  d.fuelCosts.assign(sections, 5);
  d.crateWeightCoefs = {1.f, 1.5f, 2.f};
  d.sectionDistances.assign(sections, 500.f);
  d.chestsCounts.assign(cars, engine::Vec3{1, 1, 1});
  d.chestRewards.assign(cars,
                        ChestRewardsData{{ChestRewardsData::RewardType::COINS, ChestRewardsData::RewardType::COINS,
                                          ChestRewardsData::RewardType::COINS},
                                         {50, 50, 50}});
  // All eight upgrade kinds share this doubling table, with prices for levels 0 to 7.
  const std::vector<int> prices = {100, 200, 400, 800, 1600, 3200, 6400, 12800};
  for (auto* table : {&d.basicTurboUpgradePrices, &d.basicWheelUpgradePrices, &d.basicArmorgradePrices,
                      &d.basicWeaponUpgradePrices, &d.basicFuelUpgradePrices, &d.basicWeightUpgradePrices,
                      &d.basicEngineUpgradePrices, &d.basicTransmissionUpgradePrices})
    *table = prices;
  return d;
}

GameData GameData::FromJson(std::string_view text, std::string_view fileName) {
  // Text that does not parse becomes a null value, so it takes the same exit as valid JSON that is
  // no object.
  json root = engine::platform::ParseJson(text).value_or(json());
  if (!root.is_object()) {
    engine::LogError(fmt::format("[GameData] {} is no JSON object; using built-in defaults", fileName));
    return Defaults();
  }
  JsonFieldReader r(root, "[GameData]", fileName);
  int cars = 16;
  r.Read("carCount", cars);
  // Checked before the count is used as a table size; a negative one would turn into a huge length
  // in assign.
  if (cars < 1 || cars > 99) {
    engine::LogError(fmt::format("[GameData] {}: field \"carCount\" is {}, out of range; using 16", fileName, cars));
    cars = 16;
  }
  GameData d = Defaults(cars);
  // A second, untouched copy: the reads below replace the tables in d, and Pad still needs the
  // original values.
  const GameData def = Defaults(cars);
  r.Read("defaultFuelCostsJSON", d.defaultFuelCostsJSON);
  r.Read("defaultGameData0JSON", d.defaultGameData0JSON);
  r.Read("defaultSurvivorsWaitDurationJSON", d.defaultSurvivorsWaitDurationJSON);
  r.Read("carUpgradePricesMultipliers", d.carUpgradePricesMultipliers);
  r.Read("carCoinMultipliers", d.carCoinMultipliers);
  r.Read("chestCoins", d.chestCoins);
  r.Read("ZombieCoins", d.ZombieCoins);
  r.Read("distanceMultiplier", d.distanceMultiplier);
  r.Read("averageSpeedMultiplier", d.averageSpeedMultiplier);
  r.Read("fuelCosts", d.fuelCosts);
  r.Read("crateWeightCoefs", d.crateWeightCoefs);
  r.Read("sectionDistances", d.sectionDistances);
  r.Read("chestsCounts", d.chestsCounts);
  r.Read("chestRewards", d.chestRewards);
  r.Read("basicTurboUpgradePrices", d.basicTurboUpgradePrices);
  r.Read("basicWheelUpgradePrices", d.basicWheelUpgradePrices);
  r.Read("basicArmorgradePrices", d.basicArmorgradePrices);
  r.Read("basicWeaponUpgradePrices", d.basicWeaponUpgradePrices);
  r.Read("basicFuelUpgradePrices", d.basicFuelUpgradePrices);
  r.Read("basicWeightUpgradePrices", d.basicWeightUpgradePrices);
  r.Read("basicEngineUpgradePrices", d.basicEngineUpgradePrices);
  r.Read("basicTransmissionUpgradePrices", d.basicTransmissionUpgradePrices);

  // With three sections per level, 16 cars need 16 entries per car table and 48 per section table.
  const size_t perCar = cars, perSection = cars * kSectionsPerLevel;
  Pad(r, "carUpgradePricesMultipliers", d.carUpgradePricesMultipliers, perCar, def.carUpgradePricesMultipliers);
  Pad(r, "carCoinMultipliers", d.carCoinMultipliers, perCar, def.carCoinMultipliers);
  Pad(r, "chestCoins", d.chestCoins, perCar, def.chestCoins);
  Pad(r, "ZombieCoins", d.ZombieCoins, kZombieKinds, def.ZombieCoins);
  Pad(r, "fuelCosts", d.fuelCosts, perSection, def.fuelCosts);
  // One crate entry is enough, since GetCrateWeightCoef gives 1 for an index past the end.
  Pad(r, "crateWeightCoefs", d.crateWeightCoefs, 1, def.crateWeightCoefs);
  Pad(r, "sectionDistances", d.sectionDistances, perSection, def.sectionDistances);
  Pad(r, "chestsCounts", d.chestsCounts, perCar, def.chestsCounts);
  Pad(r, "chestRewards", d.chestRewards, perCar, def.chestRewards);
  return d;
}

GameData GameData::Load() {
  auto text = Resources::LoadText(kAssetPath);
  if (!text) {
    engine::LogError(std::string("[GameData] No balance asset ") + kAssetPath + "; using built-in defaults");
    return Defaults();
  }
  // The asset path carries no extension; it is added here so that log messages name the actual
  // file.
  return FromJson(*text, std::string(kAssetPath) + ".json");
}
