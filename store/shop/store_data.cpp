/*
 * Loads the shop's table from JSON, checks it, and answers what a pack gives, what it costs in
 * gems and what the next video card pays. FromJson runs the default texts through the same Set
 * functions that ApplyRemoteValues uses later, so shipped and remote values obey one set of rules.
 * Each Set function parses into locals and writes to the table last, so a refused text leaves the
 * earlier values standing. Pack lookups turn a product id into its place in its category and
 * multiply the entries at that place. The ad draw keeps its turn in PlayerPrefs, so it outlives a
 * reload of the table.
 */
#include "store/shop/store_data.h"

#include <fmt/format.h>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/util/log.h"
#include "core/util/resources.h"
#include "engine/core/random.h"
#include "engine/platform/json_read.h"
#include "services/services.h"
#include "store/shop/exact_json.h"

namespace {

using nlohmann::json;

constexpr const char* kFile = "store/store_data.json";

// At least 1, with no manager or a count of 0 too, so multiplying by it cannot wipe out a value.
int UnlockedLevels() { return GameDataManager::I ? std::max(1, GameDataManager::I->UnlockedLevelsCount()) : 1; }

// Empty for a missing key and for a number written as 5.0 or "5". Reading into a long long first
// lets 3000000000 be refused rather than wrapped into an int.
std::optional<int> Int(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  long long v = it->get<long long>();
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

// coins, gems and fuel of one reward object, each a whole number of at least 0.
std::optional<std::array<int, 3>> Amounts(const json& j) {
  if (!j.is_object()) return std::nullopt;
  auto c = Int(j, "coins"), g = Int(j, "gems"), f = Int(j, "fuel");
  if (!c || !g || !f || *c < 0 || *g < 0 || *f < 0) return std::nullopt;
  return std::array<int, 3>{*c, *g, *f};
}

// Returns false in every case, so a check can fail and set its message in one return statement. A
// null error drops the message.
bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

// A default text may be authored as the JSON value itself or as its text.
std::string TextOf(const json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

}  // namespace

// The position in each list is the index into the matching rows of ShopRemoteVariables, with the
// not-enough pack at 0. Reordering a list without its rows would give a pack another pack's price.
const std::array<std::string, ShopRemoteVariables::kPacks> StoreData::kCoinPacks = {
    "not_enough_coins", "coins_small_pack",    "coins_medium_pack",  "coins_large_pack",
    "coins_huge_pack",  "coins_gigantic_pack", "coins_ultimate_pack"};
const std::array<std::string, ShopRemoteVariables::kPacks> StoreData::kGemPacks = {
    "not_enough_gems", "gems_small_pack",    "gems_medium_pack",  "gems_large_pack",
    "gems_huge_pack",  "gems_gigantic_pack", "gems_ultimate_pack"};
const std::array<std::string, ShopRemoteVariables::kPacks> StoreData::kFuelPacks = {
    "not_enough_fuel", "product_small_pack", "product_medium_pack", "product_large_pack",
    "huge_pack",       "gigantic_pack",      "ultimate_pack"};

// Multiplies in 64 bits and caps the result: 1500000000 coins at 2 levels would be 3000000000, so
// 2147483647 is returned.
int SpecialOfferReward::GetCoinsMultipliedByLevel() const {
  long long v = static_cast<long long>(coins) * UnlockedLevels();
  return static_cast<int>(std::min<long long>(v, INT_MAX));
}

namespace {

// A static inside a function is built on the first call, so the slot is ready even for code that
// runs during start-up. Empty means not loaded yet.
std::optional<StoreData>& SharedSlot() {
  static std::optional<StoreData> table;
  return table;
}

}  // namespace

// A failed load stores an empty table, so the error is logged once and later calls do not try the
// file again until ReloadShared. The reference points into the slot and must not be kept across
// ReloadShared.
StoreData& StoreData::Shared() {
  auto& slot = SharedSlot();
  if (!slot) {
    auto text = Resources::LoadText(kFile);
    if (text) slot = FromJson(*text, kFile);
    if (!slot) {
      Log::Error(fmt::format("StoreData: {} could not be read; the shop has no values", kFile));
      slot = StoreData{};
    }
  }
  return *slot;
}

// Only empties the slot; the file is read at the next call of Shared.
void StoreData::ReloadShared() { SharedSlot().reset(); }

std::optional<StoreData> StoreData::FromJson(std::string_view text, std::string_view file) {
  // Text that does not parse becomes a JSON null, which the object check below turns away.
  json root = engine::platform::ParseJson(text).value_or(json());
  if (!root.is_object()) {
    Log::Error(fmt::format("StoreData {}: not a JSON object", file));
    return std::nullopt;
  }
  StoreData d;
  // at() throws on a missing key and get() on a wrong type, so one catch covers the whole read and
  // the half-filled table is dropped.
  try {
    for (const json& item : root.at("storeItems")) {
      // The fields read with value() may be left out and then take the given default, but a
      // present one of the wrong type still throws.
      d.storeItems.push_back({item.at("id").get<std::string>(), item.at("value").get<int>(), item.value("value2", 0),
                              item.value("multiplyValuePerLevel", false), item.value("costInGems", 0)});
    }
    for (const json& r : root.at("specialOfferRewards")) {
      d.specialOfferRewards.push_back({r.at("productID").get<std::string>(), r.at("coins").get<int>(),
                                       r.at("gems").get<int>(), r.at("fuel").get<int>(), r.value("spriteIndex", 0)});
    }
    d.defaultShopRemoteVariables = TextOf(root.at("defaultShopRemoteVariables"));
    d.defaultAdRewards = TextOf(root.at("defaultAdRewards"));
    d.defaultAdFreeReward = TextOf(root.at("defaultAdFreeReward"));
    d.defaultSpecialOfferRewards = TextOf(root.at("defaultSpecialOfferRewards"));
  } catch (const std::exception& e) {
    Log::Error(fmt::format("StoreData {}: {}", file, e.what()));
    return std::nullopt;
  }
  // The offers must be in the table before this point, because SetSpecialOfferRewards compares its
  // entry count with theirs and then replaces their amounts with those of the default text.
  std::string error;
  // The defaults are what every bad remote value falls back to, so they must pass the same checks.
  if (!d.SetShopRemoteVariables(d.defaultShopRemoteVariables, &error) || !d.SetAdRewards(d.defaultAdRewards, &error) ||
      !d.SetAdFreeReward(d.defaultAdFreeReward, &error) ||
      !d.SetSpecialOfferRewards(d.defaultSpecialOfferRewards, &error)) {
    Log::Error(fmt::format("StoreData {}: a default value is bad: {}", file, error));
    return std::nullopt;
  }
  return d;
}

// ---- Lookups ----

int StoreData::Category(const std::string& productID, int& index) {
  // The order here fixes the returned numbers that GetPackValue switches on: 0 coins, 1 gems, 2
  // fuel. An unknown id gives -1 both as the result and as the index.
  const std::array<std::string, ShopRemoteVariables::kPacks>* lists[] = {&kCoinPacks, &kGemPacks, &kFuelPacks};
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < ShopRemoteVariables::kPacks; ++i) {
      if ((*lists[c])[i] == productID) {
        index = i;
        return c;
      }
    }
  }
  index = -1;
  return -1;
}

int StoreData::FindIndexOfProductInItsCategory(const std::string& productID) const {
  int index;
  if (Category(productID, index) < 0) Log::Error("Couldnt find productID");
  return index;
}

// Asks for the category first, so an id that is no pack gives -1 without a log line. The getters
// for one category log such an id and give 0 instead.
int StoreData::GetPackValue(const std::string& productID) const {
  int index;
  switch (Category(productID, index)) {
    case 0:
      return GetCoinPackValue(productID);
    case 1:
      return GetGemPackValue(productID);
    case 2:
      return GetFuelPackValue(productID);
    default:
      return -1;
  }
}

// Units per euro × euro price × multiplier × unlocked levels. At 100, 6, 1.5 and 2 levels that is
// 1800. The index comes from whichever list holds the id, so the caller must pass a coin pack: a
// gem pack's id would be valued by the coin rows at the same place.
int StoreData::GetCoinPackValue(const std::string& productID) const {
  int i = FindIndexOfProductInItsCategory(productID);
  if (i < 0) return 0;
  const auto& v = shopRemoteVariables;
  // Decimal keeps the product exact until this one cut. In double, 100 × 0.29 falls just below 29
  // and would be cut to 28.
  return (v.CoinsToEur * v.CoinPackEurPrices[i] * v.CoinPackValuePercents[i] * Decimal::FromInt(UnlockedLevels()))
      .TruncateToInt();
}

// The same formula without the level factor: 100 × 0.29 × 1.5 is 43.5, cut to 43.
int StoreData::GetGemPackValue(const std::string& productID) const {
  int i = FindIndexOfProductInItsCategory(productID);
  if (i < 0) return 0;
  const auto& v = shopRemoteVariables;
  return (v.GemsToEur * v.GemPackEurPrices[i] * v.GemPackValuePercents[i]).TruncateToInt();
}

int StoreData::GetFuelPackValue(const std::string& productID) const {
  int i = FindIndexOfProductInItsCategory(productID);
  if (i < 0) return 0;
  const auto& v = shopRemoteVariables;
  return (v.FuelToEur * v.FuelPackEurPrices[i] * v.FuelPackValuePercents[i]).TruncateToInt();
}

// Converts the pack's euro price at the gem rate, so 2 euros at 100 gems per euro cost 200 gems.
// The pack's multiplier and the levels change what it gives, not this price.
int StoreData::GetCoinPackPriceInGems(const std::string& productID) const {
  int i = FindIndexOfProductInItsCategory(productID);
  if (i < 0) return 0;
  return (shopRemoteVariables.GemsToEur * shopRemoteVariables.CoinPackEurPrices[i]).TruncateToInt();
}

// Fuel packs have gem prices of their own, so no rate is applied here.
int StoreData::GetFuelPackPriceInGems(const std::string& productID) const {
  int i = FindIndexOfProductInItsCategory(productID);
  if (i < 0) return 0;
  return shopRemoteVariables.FuelPackGemPrices[i].TruncateToInt();
}

// The first item with the id wins, and an unknown id gives 0 without a log line. Both ends are
// clamped because FromJson accepts negative item values.
int StoreData::GetItemValue(const std::string& itemID) const {
  for (const StoreItem& item : storeItems) {
    if (item.id != itemID) continue;
    long long v = static_cast<long long>(item.value) * (item.multiplyValuePerLevel ? UnlockedLevels() : 1);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  }
  return 0;
}

// Logs an unknown id, since the 0 it returns looks the same as an item that has no gem cost.
int StoreData::GetItemCostInGems(const std::string& itemID) const {
  for (const StoreItem& item : storeItems) {
    if (item.id == itemID) return item.costInGems;
  }
  Log::Error("Item not found, returning 0 gems! " + itemID);
  return 0;
}

// The range check guards the indexing in GetRandomAdReward against a bad stored number. The stored
// number itself stays until the next draw writes a new one.
int StoreData::adRewardIndex() {
  int index = PlayerPrefsBridge::GetInt("adRewardIndex__", 0);
  if (index >= 0 && index < kAdRewardsDrawn) return index;
  Log::Error(fmt::format("StoreData: the stored ad reward index {} is out of range; 0 is used", index));
  return 0;
}
void StoreData::adRewardIndex(int value) { PlayerPrefsBridge::SetInt("adRewardIndex__", value); }

// Can be const although each draw moves on, because the index and the toggles live in PlayerPrefs
// and not in the table.
engine::Vec3 StoreData::GetRandomAdReward(std::span<const engine::Vec3> /*rewardsInUse*/) const {
  int index = adRewardIndex();
  // Returns before the index is advanced, so the same entry is tried again on the next call.
  if (static_cast<int>(adRewards.size()) <= index) {
    Log::Error("ad reward is (0,0,0) :/");
    return {};
  }
  const engine::Vec3 src = adRewards[index];
  // Steps 0, 1, 2 and back to 0, and is stored before the reward is split below.
  index = index + 1 > kAdRewardsDrawn - 1 ? 0 : index + 1;
  adRewardIndex(index);
  // The toggle lives under the index after the entry's own (the entry at 2 under 0).
  const std::string key = "rewardLastPickedElement_" + std::to_string(index);
  // Lies outside the 0 and 1 that the toggle takes, so a toggle never written can be told from one
  // holding 0.
  constexpr int kUnset = -1337;
  if (PlayerPrefsBridge::GetInt(key, kUnset) == kUnset)
    PlayerPrefsBridge::SetInt(key, engine::Random::Global().Range(0, 2));
  // The first draw under a key starts on a random side; from then on the two sides alternate. The
  // flip is stored at once, so a draw uses up its turn even if the caller drops the result.
  const int e = PlayerPrefsBridge::GetInt(key, 0);
  PlayerPrefsBridge::SetInt(key, e == 0 ? 1 : 0);
  // With {5, 0, 1} a toggle of 0 pays {0, 0, 1} and the next draw of that entry pays {5, 0, 0}. If
  // an entry has both coins and gems, the gems are paid and the coins are passed over.
  if (src.z != 0 && (src.x != 0 || src.y != 0)) {
    if (e == 0) return {0, 0, src.z};
    return src.y != 0 ? engine::Vec3{0, src.y, 0} : engine::Vec3{src.x, 0, 0};
  }
  Log::Error("ad reward is (0,0,0) :/");
  return {};
}

// ---- Remote values ----

void StoreData::ApplyRemoteValues() {
  auto& remote = services::Services::remoteConfig();
  struct Value {
    const char* key;
    // Refers to one of the local copies below, which live until the loop has ended.
    const std::string& fallback;
    bool (StoreData::*set)(std::string_view, std::string*);
  };
  // Copies: a setter must not read the default text it may replace the table with.
  const std::string offers = defaultSpecialOfferRewards, ads = defaultAdRewards, free = defaultAdFreeReward,
                    vars = defaultShopRemoteVariables;
  const Value values[] = {{"specialOfferRewards", offers, &StoreData::SetSpecialOfferRewards},
                          {"adRewards", ads, &StoreData::SetAdRewards},
                          {"defaultAdFreeReward", free, &StoreData::SetAdFreeReward},
                          {"shopRemoteVariables", vars, &StoreData::SetShopRemoteVariables}};
  for (const Value& v : values) {
    std::string text = remote.GetJson(v.key, v.fallback);
    std::string error;
    if ((this->*v.set)(text, &error)) continue;
    // The refused text changed nothing, but the table may still hold a remote value from an
    // earlier call, so the default is set explicitly.
    Log::Error(fmt::format("StoreData: the remote value \"{}\" is bad ({}); its default stands", v.key, error));
    (this->*v.set)(v.fallback, nullptr);
  }
}

bool StoreData::SetSpecialOfferRewards(std::string_view text, std::string* error) {
  json j = engine::platform::ParseJson(text).value_or(json());
  if (!j.is_array()) return Fail(error, "not an array");
  // Entries are matched to the rewards by position, not by product id, so too few are refused.
  // Surplus entries are checked as well but then left unused.
  if (j.size() < specialOfferRewards.size()) {
    return Fail(error, fmt::format("{} entries for {} rewards", j.size(), specialOfferRewards.size()));
  }
  // Everything is collected before the first write, so a bad last entry cannot leave the earlier
  // offers half updated.
  std::vector<std::array<int, 3>> amounts;
  for (const json& e : j) {
    auto a = Amounts(e);
    if (!a) return Fail(error, "an entry without whole coins, gems and fuel of at least 0");
    amounts.push_back(*a);
  }
  for (size_t i = 0; i < specialOfferRewards.size(); ++i) {
    specialOfferRewards[i].coins = amounts[i][0];
    specialOfferRewards[i].gems = amounts[i][1];
    specialOfferRewards[i].fuel = amounts[i][2];
  }
  return true;
}

bool StoreData::SetAdRewards(std::string_view text, std::string* error) {
  json j = engine::platform::ParseJson(text).value_or(json());
  // Each entry pays fuel and then its coins or gems, so an entry without both would
  // put an empty card in the shop.
  if (!j.is_array() || j.size() < kAdRewardsDrawn) {
    return Fail(error, fmt::format("not a list of {} or more rewards", kAdRewardsDrawn));
  }
  std::vector<engine::Vec3> rewards;
  for (const json& e : j) {
    auto a = Amounts(e);
    if (!a) return Fail(error, "an entry without whole coins, gems and fuel of at least 0");
    // Applies to every entry, also those past the ones that are drawn. It is the condition
    // GetRandomAdReward needs to split an entry into two payable sides.
    if ((*a)[2] == 0 || ((*a)[0] == 0 && (*a)[1] == 0)) return Fail(error, "an entry without fuel and coins or gems");
    rewards.push_back({static_cast<float>((*a)[0]), static_cast<float>((*a)[1]), static_cast<float>((*a)[2])});
  }
  adRewards = std::move(rewards);
  return true;
}

// Text that does not parse reaches Amounts as a null and is refused there as no object. Fuel may
// be 0.
bool StoreData::SetAdFreeReward(std::string_view text, std::string* error) {
  auto a = Amounts(engine::platform::ParseJson(text).value_or(json()));
  if (!a) return Fail(error, "not a reward with whole coins, gems and fuel of at least 0");
  // The bonus pays its coins twice, then its gems: both must be there.
  if ((*a)[0] == 0 || (*a)[1] == 0) return Fail(error, "a free bonus without both coins and gems");
  adFreeReward = {static_cast<float>((*a)[0]), static_cast<float>((*a)[1]), static_cast<float>((*a)[2])};
  return true;
}

bool StoreData::SetShopRemoteVariables(std::string_view text, std::string* error) {
  // Parsed with exact_json rather than ParseJson so that rates and prices keep their digits as
  // written and reach Decimal without passing through a double.
  auto parsed = exact_json::Parse(text);
  if (!parsed || !parsed->is_object()) return Fail(error, "not a JSON object");
  const json& j = *parsed;
  // Filled field by field and copied to the table only when every key has passed.
  ShopRemoteVariables v;
  // A rate of 0 would make each pack of its currency worth nothing, so it is refused like a
  // negative or missing one.
  auto rate = [&](const char* key, Decimal& out) {
    auto it = j.find(key);
    auto d = it == j.end() ? std::nullopt : exact_json::AsDecimal(*it);
    if (!d || d->IsNegative() || d->IsZero()) return Fail(error, fmt::format("\"{}\" is no rate above zero", key));
    out = *d;
    return true;
  };
  // With positive set, a 0 is refused as well. The multipliers use it, because a 0 there would
  // empty the pack; the prices may be 0.
  auto row = [&](const char* key, ShopRemoteVariables::Row& out, bool positive) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != ShopRemoteVariables::kPacks) {
      return Fail(error, fmt::format("\"{}\" is no list of seven numbers", key));
    }
    for (int i = 0; i < ShopRemoteVariables::kPacks; ++i) {
      auto d = exact_json::AsDecimal((*it)[i]);
      if (!d || d->IsNegative() || (positive && d->IsZero())) {
        return Fail(error,
                    fmt::format("\"{}\" entry {} is no number {}", key, i, positive ? "above 0" : "of 0 or more"));
      }
      out[i] = *d;
    }
    return true;
  };
  auto refill = Int(j, "FuelRefillGemsPrice");
  if (!refill || *refill < 0) return Fail(error, "\"FuelRefillGemsPrice\" is no whole number of 0 or more");
  v.FuelRefillGemsPrice = *refill;
  // The chain stops at the first key that fails, so the error names that key and is not
  // overwritten by a later one.
  bool ok =
      rate("CoinsToEur", v.CoinsToEur) && rate("GemsToEur", v.GemsToEur) && rate("FuelToEur", v.FuelToEur) &&
      row("CoinPackEurPrices", v.CoinPackEurPrices, false) && row("GemPackEurPrices", v.GemPackEurPrices, false) &&
      row("FuelPackEurPrices", v.FuelPackEurPrices, false) && row("FuelPackGemPrices", v.FuelPackGemPrices, false) &&
      row("CoinPackValuePercents", v.CoinPackValuePercents, true) &&
      row("GemPackValuePercents", v.GemPackValuePercents, true) &&
      row("FuelPackValuePercents", v.FuelPackValuePercents, true);
  if (!ok) return false;
  shopRemoteVariables = v;
  return true;
}
