#include "core/data/game_data.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/startup/resources.h"
#include "engine/core/log.h"

namespace {

using nlohmann::json;

constexpr int kUpgradeKinds = 8;
constexpr size_t kSectionsPerLevel = GameData::kSectionsPerLevel;

// Reads one field of the asset, strictly: a field that is missing or of
// another type is logged and the default stays.
class FieldReader {
 public:
  FieldReader(const json& root, std::string_view file) : root_(root), file_(file) {}

  template <class T>
  void Read(const char* name, T& out) {
    auto it = root_.find(name);
    if (it == root_.end()) return Problem(name, "is missing");
    std::optional<T> value = Convert<T>(*it);
    if (!value) return Problem(name, "has the wrong type");
    out = std::move(*value);
  }

  template <class T>
  void Pad(const char* name, std::vector<T>& table, size_t wanted, const std::vector<T>& defaults) {
    if (table.size() >= wanted) return;
    Problem(name, fmt::format("has {} entries, {} needed; the rest take default values", table.size(), wanted));
    for (size_t i = table.size(); i < wanted; ++i) table.push_back(defaults[i % defaults.size()]);
  }

 private:
  void Problem(const char* name, const std::string& what) {
    engine::LogError(fmt::format("[GameData] {}: field \"{}\" {}", file_, name, what));
  }

  template <class T>
  static std::optional<T> Convert(const json& j) {
    if constexpr (std::is_same_v<T, int>) {
      if (!j.is_number() || (j.is_number_float() && j.get<double>() != static_cast<int>(j.get<double>())))
        return std::nullopt;
      return j.get<int>();
    } else if constexpr (std::is_same_v<T, float>) {
      if (!j.is_number()) return std::nullopt;
      return j.get<float>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return std::nullopt;
      return j.get<std::string>();
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
      if (!j.is_object()) return std::nullopt;
      engine::Vec3 v;
      for (auto [key, member] : {std::pair{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}) {
        auto c = j.find(key);
        if (c == j.end() || !c->is_number()) return std::nullopt;
        *member = c->template get<float>();
      }
      return v;
    } else if constexpr (std::is_same_v<T, ChestRewardsData>) {
      if (!j.is_object()) return std::nullopt;
      ChestRewardsData d;
      auto types = j.find("rewardTypes");
      auto rewards = j.find("rewards");
      if (types == j.end() || rewards == j.end() || !types->is_array()) return std::nullopt;
      for (const json& t : *types) {
        auto v = Convert<int>(t);
        if (!v || *v < 0 || *v > 2) return std::nullopt;
        d.rewardTypes.push_back(static_cast<ChestRewardsData::RewardType>(*v));
      }
      if (d.rewardTypes.size() < kSectionsPerLevel) return std::nullopt;
      auto amounts = Convert<engine::Vec3>(*rewards);
      if (!amounts) return std::nullopt;
      d.rewards = *amounts;
      return d;
    } else {  // std::vector<E>
      if (!j.is_array()) return std::nullopt;
      T out;
      for (const json& e : j) {
        auto v = Convert<typename T::value_type>(e);
        if (!v) return std::nullopt;
        out.push_back(std::move(*v));
      }
      return out;
    }
  }

  const json& root_;
  std::string_view file_;
};

template <class T>
T At(const std::vector<T>& table, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : fallback;
}

}  // namespace

int GameData::GetUpgradePrice(int carID, int carUpgrade, int upgradeLevel) const {
  const std::vector<int>* prices[kUpgradeKinds] = {
      &basicTurboUpgradePrices, &basicWheelUpgradePrices,  &basicArmorgradePrices,    &basicWeaponUpgradePrices,
      &basicFuelUpgradePrices,  &basicWeightUpgradePrices, &basicEngineUpgradePrices, &basicTransmissionUpgradePrices};
  if (carUpgrade < 0 || carUpgrade >= kUpgradeKinds) return 0;
  long long price =
      static_cast<long long>(At(*prices[carUpgrade], upgradeLevel, 0)) * At(carUpgradePricesMultipliers, carID, 1);
  return static_cast<int>(std::clamp<long long>(price, 0, INT32_MAX));
}

float GameData::GetCarCoinMultiplier(int carID) const { return At(carCoinMultipliers, carID, 1.f); }

float GameData::GetCrateWeightCoef(int crateIdx) const { return At(crateWeightCoefs, crateIdx, 1.f); }

float GameData::GetSectionDistance(int levelID, int sectionID) const {
  if (sectionID < 1 || sectionID > kSectionsPerLevel) return 0;
  return At(sectionDistances, checkpointIdx(levelID, sectionID), 0.f);
}

float GameData::GetLevelDistance(int levelID) const {
  return GetSectionDistance(levelID, 1) + GetSectionDistance(levelID, 2) + GetSectionDistance(levelID, 3);
}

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
  const std::vector<int> prices = {100, 200, 400, 800, 1600, 3200, 6400, 12800};
  for (auto* table : {&d.basicTurboUpgradePrices, &d.basicWheelUpgradePrices, &d.basicArmorgradePrices,
                      &d.basicWeaponUpgradePrices, &d.basicFuelUpgradePrices, &d.basicWeightUpgradePrices,
                      &d.basicEngineUpgradePrices, &d.basicTransmissionUpgradePrices})
    *table = prices;
  return d;
}

GameData GameData::FromJson(std::string_view text, std::string_view fileName) {
  json root = json::parse(text, nullptr, false);
  if (!root.is_object()) {
    engine::LogError(fmt::format("[GameData] {} is no JSON object; using built-in defaults", fileName));
    return Defaults();
  }
  FieldReader r(root, fileName);
  int cars = 16;
  r.Read("carCount", cars);
  if (cars < 1 || cars > 99) {
    engine::LogError(fmt::format("[GameData] {}: field \"carCount\" is {}, out of range; using 16", fileName, cars));
    cars = 16;
  }
  GameData d = Defaults(cars);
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

  const size_t perCar = cars, perSection = cars * kSectionsPerLevel;
  r.Pad("carUpgradePricesMultipliers", d.carUpgradePricesMultipliers, perCar, def.carUpgradePricesMultipliers);
  r.Pad("carCoinMultipliers", d.carCoinMultipliers, perCar, def.carCoinMultipliers);
  r.Pad("chestCoins", d.chestCoins, perCar, def.chestCoins);
  r.Pad("ZombieCoins", d.ZombieCoins, kZombieKinds, def.ZombieCoins);
  r.Pad("fuelCosts", d.fuelCosts, perSection, def.fuelCosts);
  r.Pad("crateWeightCoefs", d.crateWeightCoefs, 1, def.crateWeightCoefs);
  r.Pad("sectionDistances", d.sectionDistances, perSection, def.sectionDistances);
  r.Pad("chestsCounts", d.chestsCounts, perCar, def.chestsCounts);
  r.Pad("chestRewards", d.chestRewards, perCar, def.chestRewards);
  return d;
}

GameData GameData::Load() {
  auto text = Resources::LoadText(kAssetPath);
  if (!text) {
    engine::LogError(std::string("[GameData] No balance asset ") + kAssetPath + "; using built-in defaults");
    return Defaults();
  }
  return FromJson(*text, std::string(kAssetPath) + ".json");
}
