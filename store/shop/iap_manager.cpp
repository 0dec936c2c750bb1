#include "store/shop/iap_manager.h"

#include "core/data/balance_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/startup/scene_loader.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "services/services.h"

using services::ProductDefinition;
using services::ProductType;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(IAPManager::I);

std::vector<ProductDefinition> IAPManager::Catalogue() {
  std::vector<ProductDefinition> c;
  for (const std::string* id :
       {&NOT_ENOUGH_COINS,        &NOT_ENOUGH_GEMS,         &GEMS_SMALL_PACK,         &GEMS_MEDIUM_PACK,
        &GEMS_LARGE_PACK,         &GEMS_HUGE_PACK,          &GEMS_GIGANTIC_PACK,      &GEMS_ULTIMATE_PACK,
        &NOT_ENOUGH_FUEL,         &FUEL_SMALL_PACK,         &FUEL_MEDIUM_PACK,        &FUEL_LARGE_PACK,
        &FUEL_HUGE_PACK,          &FUEL_GIGANTIC_PACK,      &FUEL_ULTIMATE_PACK,      &PRODUCT_WELCOME_OFFER,
        &PRODUCT_SPECIAL_OFFER_1, &PRODUCT_SPECIAL_OFFER_2, &PRODUCT_SPECIAL_OFFER_3, &PRODUCT_SPECIAL_OFFER_4,
        &PRODUCT_MEGA_BOX,        &RESULT_MULTIPLIER}) {
    c.push_back({*id, ProductType::Consumable});
  }
  c.push_back({PRODUCT_STEEL_PASS, ProductType::NonConsumable});
  c.push_back({PRODUCT_NORMAL_STEEL_PASS, ProductType::Consumable});
  return c;
}

void IAPManager::Awake() {
  if (I) {
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  I = this;
  engine::DontDestroyOnLoad(gameObject());
}

void IAPManager::Start() {
  if (!duplicate_) StartRoutine(StartUp());
}

engine::Routine IAPManager::StartUp() {
  _waitingTaskFinished = false;
  SceneLoader::RegisterWaitingTask();
  auto online = services::Services::remoteConfig().InitializeOnlineServices();
  co_await AwaitServiceAnswer(online, timeLimitSeconds);
  if (!online.IsDone() || !online.Get().ok) {
    Log::Error("IAP: the online services failed to start: " + (online.IsDone() ? online.Get().name : "Timeout"));
    _isInitialized = false;
    FinishWaitingTask();
    co_return;
  }
  if (_isInitialized) co_return;
  _isInitialized = false;
  if (PlayerPrefsBridge::GetInt("coinDoubler", 1) == 2) BalanceManager::coinDoubler = 2;

  auto& store = services::Services::purchases();
  engine::Ref<IAPManager> self = this;
  store.onAvailabilityChanged.Subscribe(*this, [self](bool available) {
    if (self) self->_isInitialized = available;
  });
  auto started = store.Start(Catalogue());
  co_await AwaitServiceAnswer(started, timeLimitSeconds);
  if (!started.IsDone()) {
    Log::Error("IAP: the purchase service did not answer in time");
    // A late answer still tells whether purchases work.
    started.Then([self](const services::PurchasesStartResult& r) {
      if (self) self->_isInitialized = r.status.ok;
    });
  } else if (!started.Get().status.ok) {
    Log::Error("IAP: the purchase service failed to start: " + started.Get().status.name);
  } else {
    _isInitialized = true;
    Log::State("IAP: the purchase service is ready");
  }
  FinishWaitingTask();
}

void IAPManager::FinishWaitingTask() {
  if (_waitingTaskFinished) return;
  _waitingTaskFinished = true;
  SceneLoader::CompleteWaitingTask();
}

std::string IAPManager::GetProductPriceString(const std::string& productId) const {
  if (const auto* p = services::Services::purchases().FindProduct(productId)) return p->priceText;
  Log::Error("IAP: GetProductPrice error - product id: " + productId);
  return "N/A";
}

double IAPManager::GetProductPrice(const std::string& productId) const {
  if (const auto* p = services::Services::purchases().FindProduct(productId)) return p->price;
  Log::Error("IAP: GetProductPriceValue error - product id: " + productId);
  return 0;
}
