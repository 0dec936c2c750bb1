#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameData;

/// The remote value "fuelCosts": one text per level, "label:a,b,c" with the
/// fuel costs of its three sections; levels 1 to 12 in `fuelCosts`, the
/// following ones in `fuelCosts2`.
struct FuelCostsJson {
  std::vector<std::string> fuelCosts;
  std::vector<std::string> fuelCosts2;

  /// The record in a JSON text; nullopt and the reason when it is none.
  static std::optional<FuelCostsJson> Parse(std::string_view text, std::string* error);
  /// The cost of every section of `carCount` levels, in checkpoint order. A
  /// missing entry, a part that is no whole number or a negative cost makes
  /// the whole record unusable (nullopt and the reason), so costs are never
  /// half replaced.
  std::optional<std::vector<int>> SectionCosts(int carCount, std::string* error) const;
};

/// The remote value "gameData0": coin multipliers and coins per kill.
struct GameData0JSON {
  int version = 0;
  std::vector<float> carCoinMultipliers;
  std::vector<float> chestCoins;
  std::vector<int> ZombieCoins;
  float distanceMultiplier = 0;
  float averageSpeedMultiplier = 0;

  /// The record in a JSON text, checked against the asset's sizes: every
  /// member present with its type, a multiplier and a coin amount for every
  /// car and zombie kind, nothing negative. Otherwise nullopt and the reason.
  static std::optional<GameData0JSON> Parse(std::string_view text, int carCount, std::string* error);
  /// Replaces the asset's values in memory.
  void ApplyTo(GameData& data) const;
};
