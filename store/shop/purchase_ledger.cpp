/*
 * Keeps the granted transaction ids as one JSON array of strings under a single save key, oldest
 * first. Lookup and recording both parse the stored array afresh, so no list is held in memory
 * between calls and the save alone decides what counts as granted.
 */
#include "store/shop/purchase_ledger.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/save/player_prefs_bridge.h"
#include "core/util/log.h"
#include "engine/platform/json_read.h"

std::vector<std::string> PurchaseLedger::Ids() {
  if (!PlayerPrefsBridge::HasKey(kKey)) return {};
  nlohmann::json j = engine::platform::ParseJson(PlayerPrefsBridge::GetString(kKey)).value_or(nlohmann::json());
  std::vector<std::string> ids;
  if (!j.is_array()) {
    Log::Error("PurchaseLedger: the stored ledger is unreadable");
    return ids;
  }
  for (const auto& id : j) {
    if (id.is_string()) ids.push_back(id.get<std::string>());
  }
  return ids;
}

bool PurchaseLedger::IsGranted(const std::string& transactionId) {
  auto ids = Ids();
  return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void PurchaseLedger::Record(const std::string& transactionId) {
  auto ids = Ids();
  if (std::find(ids.begin(), ids.end(), transactionId) != ids.end()) return;
  ids.push_back(transactionId);
  // New ids go to the back, so the front holds the oldest. With 201 ids and 200 kept, exactly one
  // is erased.
  if (ids.size() > kKept) ids.erase(ids.begin(), ids.end() - kKept);
  PlayerPrefsBridge::SetString(kKey, nlohmann::json(ids).dump());
}
