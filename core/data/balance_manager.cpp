/*
 * Each change is computed in 64 bits, clamped back into an int and then finished by one shared
 * step that saves both balances before it raises the event, so a listener that reads the store
 * finds the new values. Loading sets the fields directly and neither saves nor raises the event.
 */
#include "core/data/balance_manager.h"

#include <algorithm>
#include <climits>

#include "core/save/player_prefs_bridge.h"
#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(BalanceManager::coins, BalanceManager::gems, BalanceManager::coinDoubler,
                               BalanceManager::loaded, BalanceManager::OnBalanceChanged);

namespace {

int Saturated(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

void Changed() {
  BalanceManager::SaveBalance();
  BalanceManager::OnBalanceChanged.Invoke();
}

}  // namespace

void BalanceManager::AddCoins(int amount) {
  coins = Saturated(static_cast<long long>(coins) + amount);
  Changed();
}

void BalanceManager::AddGems(int amount) {
  gems = Saturated(static_cast<long long>(gems) + amount);
  Changed();
}

void BalanceManager::SpendCoins(int price) {
  // The price is widened before it is subtracted. Passing -price to AddCoins instead would
  // overflow for INT_MIN, which has no positive counterpart in an int.
  coins = Saturated(static_cast<long long>(coins) - price);
  Changed();
}

void BalanceManager::SpendGems(int price) {
  gems = Saturated(static_cast<long long>(gems) - price);
  Changed();
}

void BalanceManager::SaveBalance() {
  PlayerPrefsBridge::SetInt("coins", coins);
  PlayerPrefsBridge::SetInt("gems", gems);
}

void BalanceManager::LoadBalance() {
  if (PlayerPrefsBridge::HasKey("coins")) coins = PlayerPrefsBridge::GetInt("coins");
  if (PlayerPrefsBridge::HasKey("gems")) gems = PlayerPrefsBridge::GetInt("gems");
  // Set even when neither key exists, so a first start counts as loaded too and a grant that waits
  // for this flag can go ahead.
  loaded = true;
}
