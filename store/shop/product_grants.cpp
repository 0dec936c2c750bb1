/*
 * Turns a product id into a reward in two steps: Compute reads the tables and stored state into a
 * ProductGrant, and Apply pays it and uses up what was stored. Compute has to come first, because
 * Apply clears the offer index and the result reward that Compute reads. A drawn box is also
 * stored as text, so that BoxToShow can return it later, until ClearBoxToShow removes it.
 */
#include "store/shop/product_grants.h"

#include <fmt/format.h>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/util/log.h"
#include "progression/passes/steel_pass_state.h"
#include "store/offers/special_offer.h"
#include "store/shop/iap_manager.h"
#include "store/shop/store_data.h"

namespace {

using I = IAPManager;

bool IsOneOf(const std::string& id, std::initializer_list<const std::string*> ids) {
  for (const std::string* s : ids) {
    if (*s == id) return true;
  }
  return false;
}

// Never below 1, also without a GameDataManager.
int Levels() { return GameDataManager::I ? std::max(1, GameDataManager::I->UnlockedLevelsCount()) : 1; }
int CarCount() { return GameDataManager::I ? GameDataManager::I->gameData.carCount : 16; }

// Keeps the other fields, but Apply ignores a grant whose valid flag is false.
ProductGrant Invalid(ProductGrant g, std::string why) {
  g.valid = false;
  g.error = std::move(why);
  return g;
}

void PayOfferReward(ProductGrant& g) {
  g.offerName = ProductGrants::OfferName(g.productId);
  std::string key = "specialOfferRewardIndex_" + g.productId;
  int index = PlayerPrefsBridge::GetInt(key, -1);
  const auto& table = StoreData::Shared().specialOfferRewards;
  // The bounds are tested before the row is read. The row must also name this product, so an index
  // that no longer fits the table pays nothing instead of another offer's reward.
  if (index < 0 || index >= static_cast<int>(table.size()) || table[index].productID != g.productId) {
    g = Invalid(g, fmt::format("no reward stored for it ({} = {})", key, index));
    return;
  }
  g.rewardIndex = index;
  g.coins = table[index].GetCoinsMultipliedByLevel();
  g.gems = table[index].gems;
  g.fuel = table[index].fuel;
}

}  // namespace

// "special_offer_3" gives "storeOfferSpecial_3". An id that is no such offer gives an empty name,
// which Apply takes as no offer to close.
std::string ProductGrants::OfferName(const std::string& productId) {
  if (productId == I::PRODUCT_MEGA_BOX) return "storeOfferSpecial_MegaBox";
  for (int n = 1; n <= 4; ++n) {
    if (productId == fmt::format("special_offer_{}", n)) return fmt::format("storeOfferSpecial_{}", n);
  }
  return "";
}

ProductGrant ProductGrants::Compute(const std::string& id) {
  ProductGrant g;
  g.productId = id;
  g.valid = true;
  const StoreData& data = StoreData::Shared();
  if (IsOneOf(id, {&I::NOT_ENOUGH_GEMS, &I::GEMS_SMALL_PACK, &I::GEMS_MEDIUM_PACK, &I::GEMS_LARGE_PACK,
                   &I::GEMS_HUGE_PACK, &I::GEMS_GIGANTIC_PACK, &I::GEMS_ULTIMATE_PACK})) {
    g.gems = data.GetPackValue(id);
  } else if (IsOneOf(id, {&I::NOT_ENOUGH_COINS, &I::COINS_SMALL_PACK, &I::COINS_MEDIUM_PACK, &I::COINS_LARGE_PACK,
                          &I::COINS_HUGE_PACK, &I::COINS_GIGANTIC_PACK, &I::COINS_ULTIMATE_PACK})) {
    g.coins = data.GetPackValue(id);
  } else if (IsOneOf(id, {&I::NOT_ENOUGH_FUEL, &I::FUEL_SMALL_PACK, &I::FUEL_MEDIUM_PACK, &I::FUEL_LARGE_PACK,
                          &I::FUEL_HUGE_PACK, &I::FUEL_GIGANTIC_PACK, &I::FUEL_ULTIMATE_PACK})) {
    g.fuel = data.GetPackValue(id);
  } else if (id == I::PRODUCT_CASH_DOUBLER) {
    g.coinDoubler = true;
  } else if (id == I::PRODUCT_WELCOME_OFFER) {
    g.coins = data.GetItemValue(id);
    g.welcomeOffer = true;
  } else if (IsOneOf(id, {&I::PRODUCT_SPECIAL_OFFER_1, &I::PRODUCT_SPECIAL_OFFER_2, &I::PRODUCT_SPECIAL_OFFER_3,
                          &I::PRODUCT_SPECIAL_OFFER_4})) {
    PayOfferReward(g);
  } else if (id == I::PRODUCT_MEGA_BOX) {
    g.offerName = OfferName(id);
    // Drawn once and kept in the grant, so the amounts paid and the contents stored for showing
    // are the same draw.
    BoxReward box = BoxRewardGenerator::Draw(BoxRewardGenerator::CurrentSettings(), id, Levels());
    g.coins = box.coins;
    g.fuel = box.fuel;
    g.gems = box.gems;
    g.box = box;
  } else if (id == I::PRODUCT_STEEL_PASS) {
    g.premiumPass = true;
  } else if (id == I::PRODUCT_NORMAL_STEEL_PASS) {
    g.normalPass = true;
  } else if (id == I::RESULT_MULTIPLIER) {
    // The default of -1 tells a missing reward from a stored reward of 0, which is valid.
    int coins = PlayerPrefsBridge::GetInt(kResultMultiplierRewardKey, -1);
    if (coins < 0) return Invalid(g, "the result screen stored no reward for it");
    g.coins = coins;
  } else {
    return Invalid(g, "the shop sells no such product");
  }
  return g;
}

void ProductGrants::Apply(const ProductGrant& g) {
  if (!g.valid) return;
  if (g.coins) BalanceManager::AddCoins(g.coins);
  if (g.gems) BalanceManager::AddGems(g.gems);
  if (g.fuel && GameDataManager::I) GameDataManager::I->AddFuel(g.fuel, true);
  // Sets both the running value and the stored one, which IAPManager::StartUp reads at the next
  // start.
  if (g.coinDoubler) {
    BalanceManager::coinDoubler = 2;
    PlayerPrefsBridge::SetInt("coinDoubler", 2);
  }
  if (g.welcomeOffer) PlayerPrefsX::SetBool("welcomeOfferExpired", true);
  if (!g.offerName.empty()) {
    // Bought: the offer cannot start again for its duration, and its card is done.
    SpecialOffer::RecordBought(g.offerName);
  }
  // The stored reward is used up: PayOfferReward refuses -1, so another purchase needs a newly
  // stored index.
  if (g.rewardIndex >= 0) PlayerPrefsBridge::SetInt("specialOfferRewardIndex_" + g.productId, -1);
  if (g.box) {
    // A box with 500 coins, 3 fuel and 20 gems is stored as "mega_box;500;3;20". BoxToShow reads
    // the fields in this order, so the two formats must change together.
    PlayerPrefsBridge::SetString(kBoxToShowKey,
                                 fmt::format("{};{};{};{}", g.box->productID, g.box->coins, g.box->fuel, g.box->gems));
  }
  if (g.premiumPass) SteelPassState::GrantPremiumPass(CarCount());
  if (g.normalPass) SteelPassState::GrantNormalPass(GameDataManager::I ? GameDataManager::I->LevelID() : 1, CarCount());
  // Removed once paid, so the same result cannot be multiplied again without a newly stored
  // reward.
  if (g.productId == I::RESULT_MULTIPLIER) PlayerPrefsBridge::DeleteKey(kResultMultiplierRewardKey);
}

std::optional<BoxReward> ProductGrants::BoxToShow() {
  std::string text = PlayerPrefsBridge::GetString(kBoxToShowKey);
  if (text.empty()) return std::nullopt;
  BoxReward r;
  char id[32] = {};
  // At most 31 characters of the id are read, which leaves room for the terminator in the 32 byte
  // buffer. Text that does not yield all four fields counts as no box.
  if (std::sscanf(text.c_str(), "%31[^;];%d;%d;%d", id, &r.coins, &r.fuel, &r.gems) != 4) return std::nullopt;
  r.productID = id;
  return r;
}

void ProductGrants::ClearBoxToShow() { PlayerPrefsBridge::DeleteKey(kBoxToShowKey); }
