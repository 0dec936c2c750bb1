#pragma once

#include <string>
#include <vector>

#include "core/startup/service_wait.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "services/purchases.h"

/// The game's side of the in-app purchase service: the product ids, the
/// start-up that registers the catalogue (holding the splash until the service
/// has answered) and the price texts. The first instance lives for the whole run.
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

  /// The purchase service finished its start-up and is reachable.
  bool _isInitialized = false;
  /// The splash's waiting task of this start-up has been completed.
  bool _waitingTaskFinished = false;
  float timeLimitSeconds = kServiceTimeLimit;

  /// What is registered with the purchase service, in order.
  static std::vector<services::ProductDefinition> Catalogue();

  void Awake() override;
  void Start() override;

  /// The store's price text of a product; "N/A" (logged) when the store does not know it.
  std::string GetProductPriceString(const std::string& productId) const;
  /// The price as a number in the store's currency; 0 (logged) when unknown.
  double GetProductPrice(const std::string& productId) const;

 private:
  engine::Routine StartUp();
  void FinishWaitingTask();
  bool duplicate_ = false;
};
