/*
 * Registers the catalogue with the store at start, runs one purchase at a time and turns delivered
 * transactions into rewards. Two paths run side by side: StartPurchase and AwaitPurchase only tell
 * the asking screen how its purchase ended, while the reward comes through the store's
 * onPurchaseCompleted event into GrantProduct. Two queues carry work over to Update: transactions
 * that arrive before the game data is loaded, and granted ones whose save failed. Both end in
 * Confirm, which must come after the ledger entry has been saved, because the ledger is what stops
 * a second payment.
 */
#include "store/shop/iap_manager.h"

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/startup/scene_loader.h"
#include "core/text/lstring.h"
#include "core/text/text_manager.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread.h"
#include "engine/core/static_resets.h"
#include "progression/achievements/achievements_manager.h"
#include "services/services.h"
#include "store/shop/purchase_ledger.h"

using services::ProductDefinition;
using services::ProductType;

// The initializer exists for its call to Keep, which runs during static initialisation; nothing
// reads the constant, hence maybe_unused.
[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(IAPManager::I, IAPManager::OnProductGranted, IAPManager::OnPurchaseBusyChanged);

std::vector<ProductDefinition> IAPManager::Catalogue() {
  std::vector<ProductDefinition> c;
  // The list holds pointers so that the id strings are not copied into it. Its 22 consumables take
  // indices 0 to 21, and the order here is the order of registration.
  for (const std::string* id :
       {&NOT_ENOUGH_COINS,        &NOT_ENOUGH_GEMS,         &GEMS_SMALL_PACK,         &GEMS_MEDIUM_PACK,
        &GEMS_LARGE_PACK,         &GEMS_HUGE_PACK,          &GEMS_GIGANTIC_PACK,      &GEMS_ULTIMATE_PACK,
        &NOT_ENOUGH_FUEL,         &FUEL_SMALL_PACK,         &FUEL_MEDIUM_PACK,        &FUEL_LARGE_PACK,
        &FUEL_HUGE_PACK,          &FUEL_GIGANTIC_PACK,      &FUEL_ULTIMATE_PACK,      &PRODUCT_WELCOME_OFFER,
        &PRODUCT_SPECIAL_OFFER_1, &PRODUCT_SPECIAL_OFFER_2, &PRODUCT_SPECIAL_OFFER_3, &PRODUCT_SPECIAL_OFFER_4,
        &PRODUCT_MEGA_BOX,        &RESULT_MULTIPLIER}) {
    c.push_back({*id, ProductType::Consumable});
  }
  // The one non-consumable entry, at index 22. The normal pass after it is a consumable, so it can
  // be bought again.
  c.push_back({PRODUCT_STEEL_PASS, ProductType::NonConsumable});
  c.push_back({PRODUCT_NORMAL_STEEL_PASS, ProductType::Consumable});
  // The coin packs are sold for money while "coinsIAPEnabled" is on, so the store must know them.
  for (const std::string* id : {&COINS_SMALL_PACK, &COINS_MEDIUM_PACK, &COINS_LARGE_PACK, &COINS_HUGE_PACK,
                                &COINS_GIGANTIC_PACK, &COINS_ULTIMATE_PACK}) {
    c.push_back({*id, ProductType::Consumable});
  }
  return c;
}

void IAPManager::Awake() {
  if (I) {
    // The flag keeps Start from running StartUp on a copy that is already marked for destruction;
    // otherwise the copy would register a second waiting task and subscribe to the store again.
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

// Waits for two services in turn, each with its own time limit. With a limit of 10 seconds, online
// services that answer after 9 seconds and a store that stays silent hold the splash for about 19.
engine::Routine IAPManager::StartUp() {
  _waitingTaskFinished = false;
  // Registered before the first co_await, so the task is already counted while the services are
  // still answering.
  SceneLoader::RegisterWaitingTask();
  auto online = services::Services::remoteConfig().InitializeOnlineServices();
  co_await AwaitServiceAnswer(online, timeLimitSeconds);
  // IsDone is tested first because after a time-out there is no answer for Get to read.
  if (!online.IsDone() || !online.Get().ok) {
    Log::Error("IAP: the online services failed to start: " + (online.IsDone() ? online.Get().name : "Timeout"));
    _isInitialized = false;
    FinishWaitingTask();
    co_return;
  }
  if (_isInitialized) co_return;
  _isInitialized = false;
  // ProductGrants::Apply stores the 2 when the doubler is granted. A missing key reads as 1 and
  // leaves the balance setting alone.
  if (PlayerPrefsBridge::GetInt("coinDoubler", 1) == 2) BalanceManager::coinDoubler = 2;

  auto& store = services::Services::purchases();
  // The callbacks hold this reference instead of a bare pointer and test it, so an event that
  // arrives after the component is gone does nothing.
  engine::Ref<IAPManager> self = this;
  store.onAvailabilityChanged.Subscribe(*this, [self](bool available) {
    if (self) self->_isInitialized = available;
  });
  // Subscribed before store.Start, so that a purchase delivered while the service is starting
  // still reaches GrantProduct.
  store.onPurchaseCompleted.Subscribe(*this, [self](const services::Transaction& t) {
    if (self) self->GrantProduct(t);
  });
  auto started = store.Start(Catalogue());
  co_await AwaitServiceAnswer(started, timeLimitSeconds);
  // After a time-out the splash is still released below; the late answer touches nothing but
  // _isInitialized.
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
  // A second call does nothing, so one start-up cannot complete more tasks than it registered.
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

// ---- The purchase entry ----

std::string PurchaseOutcome::Message() const {
  // There is no default case, so a compiler that checks switches can point out a Kind added later
  // without a text.
  switch (kind) {
    case Kind::Cancelled:
      return TextManager::GetTextOriginalCasing(LString::PURCHASE_CANCELLED);
    case Kind::Declined:
      return TextManager::GetTextOriginalCasing(LString::PURCHASE_DECLINED);
    case Kind::AlreadyOwned:
      return TextManager::GetTextOriginalCasing(LString::OWNED);
    case Kind::Unavailable:
      return TextManager::GetTextOriginalCasing(LString::PLEASE_CHECK_INTERNET);
    case Kind::StillWaiting:
      return TextManager::GetTextOriginalCasing(LString::PURCHASE_STILL_WAITING);
    case Kind::Completed:
    case Kind::Busy:
      break;
  }
  return "";
}

namespace {

PurchaseOutcome::Kind KindOf(services::PurchaseFailure f) {
  using F = services::PurchaseFailure;
  using K = PurchaseOutcome::Kind;
  switch (f) {
    case F::None:
      return K::Completed;
    case F::Cancelled:
      return K::Cancelled;
    case F::Declined:
      return K::Declined;
    case F::AlreadyOwned:
      return K::AlreadyOwned;
    case F::Unavailable:
    case F::NotInitialised:
      return K::Unavailable;
  }
  // Reached only by a value outside the cases above. It counts as declined, so an unknown failure
  // is never shown as a completed purchase.
  return K::Declined;
}

// A later frame, like every answer of the store, so a screen never hears back inside its own tap.
void Tell(IAPManager::PurchaseCallback done, PurchaseOutcome outcome) {
  if (!done) return;
  // The callback is moved and the outcome copied into the posted function, so neither depends on
  // the caller's locals still existing.
  engine::MainThread::Post([done = std::move(done), outcome] { done(outcome); });
}

}  // namespace

void IAPManager::StartPurchase(const std::string& productId, PurchaseCallback done) {
  using K = PurchaseOutcome::Kind;
  IAPManager* self = I.get();
  // Checked before the store's state, so a second tap during a purchase hears Busy even if the
  // store has gone down meanwhile.
  if (self && self->inProgress_) {
    Log::Warning("IAP: a purchase is already running; '" + productId + "' not started");
    Tell(std::move(done), {K::Busy, productId});
    return;
  }
  auto& store = services::Services::purchases();
  if (!self || !store.isReady() || !store.FindProduct(productId)) {
    Log::Error("IAP: '" + productId + "' can't be bought now (store not ready or product unknown)");
    Tell(std::move(done), {K::Unavailable, productId});
    return;
  }
  Log::State("IAP: buying '" + productId + "'");
  // Set before the event and the store call: a listener that calls StartPurchase from
  // OnPurchaseBusyChanged then gets Busy and cannot start a second purchase.
  self->inProgress_ = true;
  int ticket = ++self->ticket_;
  OnPurchaseBusyChanged.Invoke(true);
  self->StartRoutine(self->AwaitPurchase(store.Purchase(productId), std::move(done), ticket));
}

engine::Routine IAPManager::AwaitPurchase(engine::Future<services::PurchaseResult> answer, PurchaseCallback done,
                                          int ticket) {
  co_await AwaitServiceAnswer(answer, purchaseTimeLimitSeconds);
  // Only the routine that holds the latest ticket may free the buttons and answer.
  if (ticket != ticket_) co_return;
  // Cleared before the callback runs, so the callback may start the next purchase straight away.
  inProgress_ = false;
  OnPurchaseBusyChanged.Invoke(false);
  PurchaseOutcome outcome;
  if (!answer.IsDone()) {
    // The store may still complete it; the grant then comes as for any completion.
    Log::Warning("IAP: no answer from the store in time; the buttons are free again");
    outcome.kind = PurchaseOutcome::Kind::StillWaiting;
  } else {
    const services::PurchaseResult& r = answer.Get();
    outcome.kind = KindOf(r.failure);
    outcome.productId = r.transaction.productId;
    if (!r.ok()) Log::Warning(std::string("IAP: the purchase failed: ") + services::PurchaseFailureName(r.failure));
  }
  if (done) done(outcome);
}

// ---- The grant ----

bool IAPManager::ReadyToGrant() const { return BalanceManager::loaded && GameDataManager::I; }

void IAPManager::Update() {
  if (!waiting_.empty() && ReadyToGrant()) {
    // Taken into a local first, because GrantProduct may append to waiting_ again, which would
    // invalidate the loop's iterators.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& t : waiting) GrantProduct(t);
  }
  if (!unconfirmed_.empty() && PlayerPrefsBridge::isSaved()) {
    // A good save since then holds the ledger entry too.
    auto ids = std::move(unconfirmed_);
    unconfirmed_.clear();
    for (const auto& id : ids) Confirm(id);
  }
}

void IAPManager::OnDestroy() {
  // A copy that destroys itself must leave the reference to the first instance in place.
  if (I.get() == this) I = nullptr;
}

void IAPManager::Confirm(const std::string& transactionId) {
  services::Services::purchases().ConfirmPurchase(transactionId);
}

void IAPManager::GrantProduct(const services::Transaction& t) {
  const std::string& id = t.productId;
  if (!ReadyToGrant()) {
    // At start the store delivers during the splash, before the start-up load has read
    // the wallet; a grant now would be overwritten by that load.
    Log::State("IAP: '" + id + "' waits for the start-up load");
    waiting_.push_back(t);
    return;
  }
  // A purchase that was saved but not confirmed is delivered again. Its id is in the ledger by
  // then, so the reward is not paid twice.
  if (PurchaseLedger::IsGranted(t.transactionId)) {
    Log::State("IAP: " + t.transactionId + " ('" + id + "') was granted before; confirming it only");
    Confirm(t.transactionId);
    return;
  }
  // Compute only describes the reward and Apply changes the wallet, so an invalid product is
  // turned away before Apply has touched anything.
  ProductGrant grant = ProductGrants::Compute(id);
  if (!grant.valid) {
    // Left unconfirmed: the store gives the money back rather than keep it for nothing.
    Log::Error("ProcessPurchase: FAIL. Product: '" + id + "': " + grant.error + "; not confirmed");
    return;
  }
  Log::Message("ProcessPurchase: PASS. Product: '" + id + "'");
  ProductGrants::Apply(grant);
  // Recorded before the flush, so the reward and its id reach the disk together. A reward saved
  // without its id would be paid again on the next delivery.
  PurchaseLedger::Record(t.transactionId);
  // Confirmed only once the grant is on disk: the wait is worth a purchase.
  PlayerPrefsBridge::FlushAndWait();
  if (PlayerPrefsBridge::isSaved()) {
    Confirm(t.transactionId);
  } else {
    Log::Error("IAP: the save could not be written; " + t.transactionId + " is confirmed after the next good save");
    unconfirmed_.push_back(t.transactionId);
  }
  // An exception let through here would skip Report, and when called from Update it would also
  // drop the transactions left in the local queue.
  try {
    OnProductGranted.Invoke(grant);
  } catch (const std::exception& e) {
    // What was granted stays granted; only a screen failed.
    Log::Message("IAP: a screen failed after granting '" + id + "': " + e.what());
  }
  Report(grant);
}

void IAPManager::Report(const ProductGrant& grant) {
  const std::string& id = grant.productId;
  // Passes and the doubler send no shop event, but they still unlock the achievement below.
  bool silent = grant.premiumPass || grant.normalPass || grant.coinDoubler;
  if (!silent) {
    int level = GameDataManager::I ? GameDataManager::I->LevelID() : 1;
    int section = GameDataManager::I ? GameDataManager::I->SectionID() : 1;
    services::Services::analytics().CustomEvent(
        id == RESULT_MULTIPLIER ? "iap_result_purchase" : "shop_event",
        {{"shop_event_itemId", id}, {"shop_event_levelNumber", level}, {"shop_event_sectionNumber", section}});
  }
  AchievementsManager::UnlockAchievement(AchievementsManager::InAppPurchase);
}
