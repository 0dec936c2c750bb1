#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/startup/service_wait.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "services/purchases.h"
#include "store/shop/product_grants.h"

/// How a purchase started through the one purchase entry ended, as the screen that
/// asked should tell the player.
struct PurchaseOutcome {
  enum class Kind { Completed, Cancelled, Declined, AlreadyOwned, Unavailable, StillWaiting, Busy };
  Kind kind = Kind::Unavailable;
  std::string productId;
  bool completed() const { return kind == Kind::Completed; }
  /// The player's message in the current language ("" for a completed purchase and for Busy).
  std::string Message() const;
};

/// The game's side of the in-app purchase service: the product ids, the
/// start-up that registers the catalogue (holding the splash until the service
/// has answered), the price texts, the one purchase entry every screen starts
/// purchases through, and the one grant path every completed purchase takes
/// (also one delivered again at start because it was never confirmed). The first
/// instance lives for the whole run.
///
/// A grant: a transaction id found in the ledger is only confirmed again; else
/// the grant is computed from stored state, applied, its id recorded, the save
/// file written at once, and only then is the purchase confirmed to the store.
/// Screens hear OnProductGranted afterwards; analytics and the achievement follow.
class IAPManager : public engine::Component {
 public:
  static inline engine::Ref<IAPManager> I;

  static inline const std::string NOT_ENOUGH_COINS = "not_enough_coins";
  static inline const std::string NOT_ENOUGH_GEMS = "not_enough_gems";
  static inline const std::string GEMS_SMALL_PACK = "gems_small_pack";
  static inline const std::string GEMS_MEDIUM_PACK = "gems_medium_pack";
  static inline const std::string GEMS_LARGE_PACK = "gems_large_pack";
  static inline const std::string GEMS_HUGE_PACK = "gems_huge_pack";
  static inline const std::string GEMS_GIGANTIC_PACK = "gems_gigantic_pack";
  static inline const std::string GEMS_ULTIMATE_PACK = "gems_ultimate_pack";
  static inline const std::string NOT_ENOUGH_FUEL = "not_enough_fuel";
  static inline const std::string FUEL_SMALL_PACK = "product_small_pack";
  static inline const std::string FUEL_MEDIUM_PACK = "product_medium_pack";
  static inline const std::string FUEL_LARGE_PACK = "product_large_pack";
  static inline const std::string FUEL_HUGE_PACK = "huge_pack";
  static inline const std::string FUEL_GIGANTIC_PACK = "gigantic_pack";
  static inline const std::string FUEL_ULTIMATE_PACK = "ultimate_pack";
  static inline const std::string PRODUCT_WELCOME_OFFER = "product_welcome_offer";
  static inline const std::string PRODUCT_SPECIAL_OFFER_1 = "special_offer_1";
  static inline const std::string PRODUCT_SPECIAL_OFFER_2 = "special_offer_2";
  static inline const std::string PRODUCT_SPECIAL_OFFER_3 = "special_offer_3";
  static inline const std::string PRODUCT_SPECIAL_OFFER_4 = "special_offer_4";
  static inline const std::string PRODUCT_MEGA_BOX = "mega_box";
  static inline const std::string RESULT_MULTIPLIER = "result_multiplier";
  static inline const std::string PRODUCT_STEEL_PASS = "product_steel_pass";
  static inline const std::string PRODUCT_NORMAL_STEEL_PASS = "steel_pass_temp";
  static inline const std::string COINS_SMALL_PACK = "coins_small_pack";
  static inline const std::string COINS_MEDIUM_PACK = "coins_medium_pack";
  static inline const std::string COINS_LARGE_PACK = "coins_large_pack";
  static inline const std::string COINS_HUGE_PACK = "coins_huge_pack";
  static inline const std::string COINS_GIGANTIC_PACK = "coins_gigantic_pack";
  static inline const std::string COINS_ULTIMATE_PACK = "coins_ultimate_pack";
  static inline const std::string BOX_SMALL = "box_small";
  static inline const std::string BOX_BIG = "box_big";
  static inline const std::string FUEL_REFILL = "fuel_refill";
  /// Granted when delivered, but not registered: nothing sells it any more.
  static inline const std::string PRODUCT_CASH_DOUBLER = "product_cash_doubler";

  using PurchaseCallback = std::function<void(const PurchaseOutcome&)>;

  /// Raised after a grant was applied and saved: screens refresh and fly rewards.
  static inline engine::Event<const ProductGrant&> OnProductGranted;
  /// True while a purchase started through the entry waits for its answer.
  static inline engine::Event<bool> OnPurchaseBusyChanged;

  /// The purchase service finished its start-up and is reachable.
  bool _isInitialized = false;
  /// The splash's waiting task of this start-up has been completed.
  bool _waitingTaskFinished = false;
  float timeLimitSeconds = kServiceTimeLimit;
  /// Real seconds a purchase may go unanswered before the buttons are freed.
  float purchaseTimeLimitSeconds = 30;

  /// What is registered with the purchase service, in order.
  static std::vector<services::ProductDefinition> Catalogue();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The one purchase entry. Refused at once (the callback runs on a later frame)
  /// while another purchase runs, while the store is down or when it does not know
  /// the product; else the store's purchase starts. The callback tells the screen
  /// how it ended; the grant itself comes through GrantProduct whatever the screen
  /// does, also when the answer comes after the time limit. It may run after the
  /// screen that asked is gone: capture handles, not references.
  static void StartPurchase(const std::string& productId, PurchaseCallback done = nullptr);
  bool purchaseInProgress() const { return inProgress_; }

  /// A completed purchase (see the class comment). Waits while the wallet has not
  /// been read yet at start.
  void GrantProduct(const services::Transaction& transaction);

  /// The store's price text of a product; "N/A" (logged) when the store does not know it.
  std::string GetProductPriceString(const std::string& productId) const;
  /// The price as a number in the store's currency; 0 (logged) when unknown.
  double GetProductPrice(const std::string& productId) const;

 private:
  engine::Routine StartUp();
  engine::Routine AwaitPurchase(engine::Future<services::PurchaseResult> answer, PurchaseCallback done, int ticket);
  void FinishWaitingTask();
  void Confirm(const std::string& transactionId);
  void Report(const ProductGrant& grant);
  bool ReadyToGrant() const;
  bool duplicate_ = false;
  bool inProgress_ = false;
  int ticket_ = 0;
  std::vector<services::Transaction> waiting_;
  /// Granted, but the save could not be written yet: confirmed after the next good save.
  std::vector<std::string> unconfirmed_;
};
