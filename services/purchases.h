#pragma once

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/future.h"
#include "services/status.h"

namespace services {

enum class ProductType { Consumable, NonConsumable };

/// A product the game registers at start-up.
struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

/// A product as the store offers it.
struct Product {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::string title;
  /// The price as the player should see it, currency included ("$4.99").
  std::string priceText;
  /// The same price as a number in `currency`.
  double price = 0;
  /// ISO 4217 code ("USD").
  std::string currency;
  /// A non-consumable the player has bought.
  bool owned = false;
};

/// The outcome of the start-up: the products, or a failure naming why
/// ("unavailable": no connection; "noProducts": none of the catalogue is offered).
struct PurchasesStartResult {
  Status status;
  std::vector<Product> products;
};

enum class PurchaseFailure { None, Cancelled, Declined, Unavailable, NotInitialised, AlreadyOwned };
/// "cancelled", "declined", "unavailable", "notInitialised", "alreadyOwned" ("" for None).
const char* PurchaseFailureName(PurchaseFailure failure);
/// The failure a name gives; Declined for an unknown one.
PurchaseFailure PurchaseFailureNamed(const std::string& name);

struct Transaction {
  std::string productId;
  std::string transactionId;
  engine::Clock::TimePoint time{};
};

struct PurchaseResult {
  /// None when the purchase completed.
  PurchaseFailure failure = PurchaseFailure::None;
  Transaction transaction;
  bool ok() const { return failure == PurchaseFailure::None; }
};

/// The in-app purchase service. A completed purchase stays pending until the game
/// confirms it after granting; pending ones are delivered again at the next start,
/// so a grant interrupted by a crash is not lost.
class Purchases {
 public:
  virtual ~Purchases() = default;

  /// Registers the catalogue and connects. Answers once; a later change of the
  /// connection comes through onAvailabilityChanged.
  virtual engine::Future<PurchasesStartResult> Start(const std::vector<ProductDefinition>& catalogue) = 0;
  /// The start-up succeeded and the store is reachable.
  virtual bool isReady() const = 0;
  /// A product the store offers, or null (unknown, or no start-up yet).
  virtual const Product* FindProduct(const std::string& productId) const = 0;

  /// Buys one product. The future tells the screen that asked; the grant belongs
  /// to onPurchaseCompleted, raised first.
  virtual engine::Future<PurchaseResult> Purchase(const std::string& productId) = 0;
  /// The game has granted this transaction: it is never delivered again.
  virtual void ConfirmPurchase(const std::string& transactionId) = 0;

  /// Every completed purchase, this run's and those left pending by an earlier run
  /// (raised right after a successful start-up). Grant here, then confirm.
  engine::Event<const Transaction&> onPurchaseCompleted;
  /// The store became reachable (true) or was lost (false) after the start-up.
  engine::Event<bool> onAvailabilityChanged;
};

}  // namespace services
