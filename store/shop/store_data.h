#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "store/shop/decimal.h"

/// A shop item that is not a pack, looked up by id.
struct StoreItem {
  std::string id;
  int value = 0;
  /// Carried in the table; nothing reads it.
  int value2 = 0;
  bool multiplyValuePerLevel = false;
  int costInGems = 0;
};

/// One possible reward of a special offer.
struct SpecialOfferReward {
  std::string productID;
  int coins = 0, gems = 0, fuel = 0;
  int spriteIndex = 0;

  /// Whether coins, gems and fuel are each non-zero.
  std::array<bool, 3> Combination() const { return {coins != 0, gems != 0, fuel != 0}; }
  /// The coins × the levels unlocked now (the coins grow with the player).
  int GetCoinsMultipliedByLevel() const;
};

/// The pack economics: units per euro, the packs' euro prices, the fuel packs'
/// gem prices, the refill's price and each pack's multiplier, every list indexed
/// by the pack's place in its category.
struct ShopRemoteVariables {
  static constexpr int kPacks = 7;
  using Row = std::array<Decimal, kPacks>;
  Decimal CoinsToEur, GemsToEur, FuelToEur;
  Row CoinPackEurPrices{}, GemPackEurPrices{}, FuelPackEurPrices{};
  Row FuelPackGemPrices{};
  int FuelRefillGemsPrice = 0;
  Row CoinPackValuePercents{}, GemPackValuePercents{}, FuelPackValuePercents{};
};

/// The shop's value table: what each pack gives, what the gem-priced items cost,
/// the special-offer and ad rewards. One table serves the whole run (the result
/// screen of a stage and the tutorial read it with no shop around), loaded from
/// assets/store/store_data.json on first use; the remote values replace parts of
/// it at every shop start-up, each checked whole first.
class StoreData {
 public:
  std::vector<StoreItem> storeItems;
  std::vector<SpecialOfferReward> specialOfferRewards;
  ShopRemoteVariables shopRemoteVariables;
  /// The video cards' rewards, x coins (per unlocked level), y gems, z fuel: each
  /// entry has fuel and coins or gems, and pays the two in turn.
  std::vector<engine::Vec3> adRewards;
  /// The daily free bonus: x coins (per unlocked level) twice, then y gems.
  engine::Vec3 adFreeReward{};
  std::string defaultShopRemoteVariables, defaultAdRewards, defaultAdFreeReward, defaultSpecialOfferRewards;

  static const std::array<std::string, ShopRemoteVariables::kPacks> kCoinPacks, kGemPacks, kFuelPacks;

  /// The run's table (loaded on first use).
  static StoreData& Shared();
  /// The shared table read again from its file, remote values dropped (tests, restarts).
  static void ReloadShared();
  /// A table from the asset's text; nullopt (logged) when the text or a default value is bad.
  static std::optional<StoreData> FromJson(std::string_view text, std::string_view file);

  int GetPackValue(const std::string& productID) const;
  int GetCoinPackValue(const std::string& productID) const;
  int GetGemPackValue(const std::string& productID) const;
  int GetFuelPackValue(const std::string& productID) const;
  int GetCoinPackPriceInGems(const std::string& productID) const;
  int GetFuelPackPriceInGems(const std::string& productID) const;
  int FindIndexOfProductInItsCategory(const std::string& productID) const;
  int GetItemValue(const std::string& itemID) const;
  int GetItemCostInGems(const std::string& itemID) const;

  /// The entry of adRewards the next draw takes, 0 to 2.
  static int adRewardIndex();
  static void adRewardIndex(int value);
  /// Video cards draw from the first three entries of adRewards, in turn.
  static constexpr int kAdRewardsDrawn = 3;
  /// The next video card's reward: the entry at adRewardIndex (which moves on),
  /// fuel or its other part as that entry's stored toggle says (which flips).
  /// The rewards already on the cards are passed and change nothing.
  engine::Vec3 GetRandomAdReward(std::span<const engine::Vec3> rewardsInUse = {}) const;

  /// The four remote values, in their order. A value
  /// that fails its check is logged and the default text is used instead.
  void ApplyRemoteValues();

  // Each parses one remote value's text and checks it whole; false (table unchanged) when bad.
  bool SetSpecialOfferRewards(std::string_view text, std::string* error = nullptr);
  bool SetAdRewards(std::string_view text, std::string* error = nullptr);
  bool SetAdFreeReward(std::string_view text, std::string* error = nullptr);
  bool SetShopRemoteVariables(std::string_view text, std::string* error = nullptr);

 private:
  static int Category(const std::string& productID, int& index);
};
