#pragma once

#include <string>
#include <vector>

/// The transaction ids whose purchase has been granted, kept in the save so a
/// purchase the store delivers again (never confirmed before a crash) is only
/// confirmed, never paid twice. The newest ids are kept; a store only delivers
/// again what is recent and unconfirmed.
class PurchaseLedger {
 public:
  PurchaseLedger() = delete;

  static inline const std::string kKey = "iapGrantedTransactions";
  static constexpr size_t kKept = 200;

  static bool IsGranted(const std::string& transactionId);
  /// Adds the id (oldest ones beyond kKept dropped); the store is written at the next flush.
  static void Record(const std::string& transactionId);
  static std::vector<std::string> Ids();
};
