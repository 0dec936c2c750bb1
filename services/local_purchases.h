#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/detail/answers.h"
#include "services/purchases.h"

namespace services {

/// The purchase service on this machine. Prices and titles come from
/// assets/store/catalogue.json; what the player owns and the transactions not
/// yet confirmed are kept in <data>/purchases.json, so an unconfirmed purchase
/// comes back at the next start as a real store's would. Where overlays are on
/// (a window), a purchase the store would take asks the player in a PurchaseDialog.
class LocalPurchases : public Purchases {
 public:
  LocalPurchases();
  explicit LocalPurchases(std::filesystem::path cataloguePath);

  engine::Future<PurchasesStartResult> Start(const std::vector<ProductDefinition>& catalogue) override;
  bool isReady() const override { return ready_; }
  const Product* FindProduct(const std::string& productId) const override;
  engine::Future<PurchaseResult> Purchase(const std::string& productId) override;
  void ConfirmPurchase(const std::string& transactionId) override;

  /// The store's connection drops (false) or comes back (true) after the start-up;
  /// onAvailabilityChanged follows on a later frame.
  void SimulateConnection(bool available);
  std::vector<Transaction> pendingTransactions() const { return pending_; }

  static std::filesystem::path File();

 private:
  struct Offer {
    std::string title, priceText, currency;
    double price = 0;
    std::optional<ProductType> type;
  };
  PurchasesStartResult Connect(const std::vector<ProductDefinition>& catalogue);
  std::optional<std::map<std::string, Offer>> ReadOffers() const;
  void AskThePlayer(const Product& product, const engine::Promise<PurchaseResult>& p);
  /// Completes or fails a purchase as `b` says, unless the store refuses it.
  void Answer(const std::string& productId, const Behaviour& b, engine::Promise<PurchaseResult> p);
  PurchaseResult Complete(const std::string& productId);
  PurchaseFailure Refusal(const std::string& productId) const;
  void RaiseCompleted(const Transaction& t);
  void LoadState();
  bool SaveState() const;

  detail::Answers answers_;
  std::filesystem::path cataloguePath_;
  bool ready_ = false;
  bool started_ = false;
  std::optional<engine::Future<PurchasesStartResult>> starting_;
  std::vector<Product> products_;
  std::set<std::string> owned_;
  std::vector<Transaction> pending_;
  uint64_t nextTransaction_ = 1;
};

}  // namespace services
