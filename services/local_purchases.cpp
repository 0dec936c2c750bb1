/*
 * Runs a store on this machine: products come from a catalogue file, and ownership and unconfirmed
 * purchases from a state file. Start matches the requested products with the catalogue and raises
 * unconfirmed purchases again. Purchase then asks the player or follows the script, Answer decides
 * the result, and Complete records it on disk before anyone hears of success. A transaction stays
 * in pending_ until ConfirmPurchase removes it, and until then its product cannot be bought again.
 * started_ says that a Start has succeeded, ready_ that the store can be reached now.
 */
#include "services/local_purchases.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/platform/file_io.h"
#include "engine/platform/json_read.h"
#include "engine/platform/platform.h"
#include "services/detail/asset_file.h"
#include "services/detail/data_file.h"
#include "services/detail/time_text.h"
#include "services/overlays/overlay_kit.h"
#include "services/overlays/purchase_dialog.h"

namespace services {
namespace {

using engine::Future;
using engine::Promise;
using nlohmann::json;

constexpr std::pair<PurchaseFailure, const char*> kFailureNames[] = {
    {PurchaseFailure::None, ""},
    {PurchaseFailure::Cancelled, "cancelled"},
    {PurchaseFailure::Declined, "declined"},
    {PurchaseFailure::Unavailable, "unavailable"},
    {PurchaseFailure::NotInitialised, "notInitialised"},
    {PurchaseFailure::AlreadyOwned, "alreadyOwned"},
};

// A missing or non-string value equals neither name and gives nullopt, which Connect takes as no
// type to compare.
std::optional<ProductType> TypeNamed(const json& j) {
  if (j == "consumable") return ProductType::Consumable;
  if (j == "nonConsumable") return ProductType::NonConsumable;
  return std::nullopt;
}

}  // namespace

const char* PurchaseFailureName(PurchaseFailure failure) {
  for (auto& [f, name] : kFailureNames) {
    if (f == failure) return name;
  }
  return "";
}

// None is skipped so that an empty name cannot turn a failure into a success; it becomes Declined,
// like an unknown name.
PurchaseFailure PurchaseFailureNamed(const std::string& name) {
  for (auto& [f, n] : kFailureNames) {
    if (f != PurchaseFailure::None && name == n) return f;
  }
  return PurchaseFailure::Declined;
}

LocalPurchases::LocalPurchases() : LocalPurchases(detail::AssetFile("store/catalogue.json")) {}

LocalPurchases::LocalPurchases(std::filesystem::path cataloguePath) : cataloguePath_(std::move(cataloguePath)) {
  LoadState();
}

std::filesystem::path LocalPurchases::File() { return engine::platform::DataFolder() / "purchases.json"; }

Future<PurchasesStartResult> LocalPurchases::Start(const std::vector<ProductDefinition>& catalogue) {
  // A second call during start-up shares the first one's answer, whatever catalogue it passes.
  if (starting_ && !starting_->IsDone()) return *starting_;
  if (started_) {
    // Already connected: the same products again, and nothing delivered twice.
    Promise<PurchasesStartResult> again;
    answers_.Send(Behaviour::Succeed(), [this, again]() mutable { again.Resolve({Status::Success(), products_}); });
    return again.GetFuture();
  }
  Promise<PurchasesStartResult> p;
  starting_ = p.GetFuture();
  Behaviour b = ServiceScript::Get("purchases.start");
  answers_.Send(b, [this, b, p, catalogue]() mutable {
    PurchasesStartResult r;
    if (b.outcome == Outcome::Succeed) {
      r = Connect(catalogue);
    } else {
      r.status = Status::Failure(b.ReasonOr("unavailable"));
    }
    // After a failure started_ stays false, so a later Start tries from the beginning.
    started_ = r.status.ok;
    ready_ = r.status.ok;
    engine::LogInfo(fmt::format("[Purchases] Start-up: {} ({} products)", r.status.name, r.products.size()));
    p.Resolve(r);
    if (!r.status.ok) return;
    // What an earlier run bought but never confirmed comes back, as a real store delivers it.
    for (Transaction t : pending_) {
      engine::LogInfo(fmt::format("[Purchases] Delivering unconfirmed {} ({}) again", t.productId, t.transactionId));
      RaiseCompleted(t);
    }
  });
  return *starting_;
}

// Keeps the products both the caller and the store know, in the caller's order. One unknown
// product is skipped with a warning; none left at all fails the start, and products_ then stays as
// it was.
PurchasesStartResult LocalPurchases::Connect(const std::vector<ProductDefinition>& catalogue) {
  PurchasesStartResult r;
  auto offers = ReadOffers();
  if (!offers) {
    r.status = Status::Failure("noProducts");
    return r;
  }
  for (const ProductDefinition& def : catalogue) {
    auto it = offers->find(def.id);
    if (it == offers->end()) {
      engine::LogWarning(fmt::format("[Purchases] The store does not offer '{}'", def.id));
      continue;
    }
    const Offer& o = it->second;
    // A mismatch is just logged: the caller's type is the one used from here on, also for
    // ownership.
    if (o.type && *o.type != def.type) {
      engine::LogWarning(fmt::format("[Purchases] '{}' is registered with another type than the store's", def.id));
    }
    bool owned = def.type == ProductType::NonConsumable && owned_.count(def.id) > 0;
    r.products.push_back({def.id, def.type, o.title, o.priceText, o.price, o.currency, owned});
  }
  if (r.products.empty()) {
    r.status = Status::Failure("noProducts");
    return r;
  }
  products_ = r.products;
  return r;
}

// An unusable file gives nullopt and fails the start, while a single bad product is skipped. With
// two products of the same id, the later one replaces the earlier.
std::optional<std::map<std::string, LocalPurchases::Offer>> LocalPurchases::ReadOffers() const {
  auto text = engine::platform::ReadFile(cataloguePath_);
  json root = text ? engine::platform::ParseJson(*text).value_or(json()) : json();
  if (!root.is_object() || !root.value("products", json()).is_array()) {
    engine::LogError(fmt::format("[Purchases] {} is missing or unreadable; no products", cataloguePath_.string()));
    return std::nullopt;
  }
  std::string currency = root.value("currency", json()).is_string() ? root["currency"].get<std::string>() : "USD";
  std::map<std::string, Offer> offers;
  for (const json& p : root["products"]) {
    if (!p.is_object() || !p.value("id", json()).is_string() || !p.value("priceText", json()).is_string() ||
        !p.value("price", json()).is_number()) {
      engine::LogWarning(
          fmt::format("[Purchases] {}: a product without id, price or price text; skipped", cataloguePath_.string()));
      continue;
    }
    Offer o;
    o.title = p.value("title", json()).is_string() ? p["title"].get<std::string>() : "";
    o.priceText = p["priceText"].get<std::string>();
    o.price = p["price"].get<double>();
    o.currency = currency;
    o.type = TypeNamed(p.value("type", json()));
    offers[p["id"].get<std::string>()] = o;
  }
  return offers;
}

const Product* LocalPurchases::FindProduct(const std::string& productId) const {
  auto it = std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.id == productId; });
  return it == products_.end() ? nullptr : &*it;
}

Future<PurchaseResult> LocalPurchases::Purchase(const std::string& productId) {
  // The script is read at the call, not when the answer is due, so changing it in between has no
  // effect on this purchase.
  Behaviour b = ServiceScript::Get("purchases.purchase");
  Promise<PurchaseResult> p;
  answers_.Send(b, [this, b, p, productId]() mutable {
    // In a window the player decides on a purchase the store would take; refusals and
    // scripted failures need no one's say.
    bool asks = b.outcome != Outcome::Fail && Refusal(productId) == PurchaseFailure::None && overlays::Enabled();
    if (asks) {
      AskThePlayer(*FindProduct(productId), p);
    } else {
      Answer(productId, b, p);
    }
  });
  return p.GetFuture();
}

void LocalPurchases::AskThePlayer(const Product& product, const Promise<PurchaseResult>& p) {
  // The dialog's callback can run after this function has returned, so it holds a copy of the id
  // instead of the reference.
  std::string id = product.id;
  const std::string& title = product.title.empty() ? product.id : product.title;
  overlays::PurchaseDialog::Show(title, product.priceText, answers_.Guarded<bool>([this, id, p](bool confirmed) {
    Behaviour choice = confirmed ? Behaviour::Succeed() : Behaviour::Cancel();
    answers_.Send(choice, [this, id, choice, p] { Answer(id, choice, p); });
  }));
}

void LocalPurchases::Answer(const std::string& productId, const Behaviour& b, Promise<PurchaseResult> p) {
  PurchaseResult r;
  // Checked again after a dialog: the store may have gone or the product been bought meanwhile.
  r.failure = Refusal(productId);
  // A refusal wins over the script. Fail() without a reason becomes "declined"; a known reason
  // such as "unavailable" gives the failure of that name.
  if (r.failure == PurchaseFailure::None) {
    if (b.outcome == Outcome::Fail) r.failure = PurchaseFailureNamed(b.ReasonOr("declined"));
    if (b.outcome == Outcome::Cancel) r.failure = PurchaseFailure::Cancelled;
  }
  if (r.failure == PurchaseFailure::None) r = Complete(productId);
  if (!r.ok()) {
    engine::LogInfo(fmt::format("[Purchases] Purchase of '{}' failed: {}", productId, PurchaseFailureName(r.failure)));
    p.Resolve(r);
    return;
  }
  engine::LogInfo(fmt::format("[Purchases] Purchase of '{}' completed ({})", productId, r.transaction.transactionId));
  RaiseCompleted(r.transaction);
  p.Resolve(r);
}

// A standard exception from a listener ends here, so that Answer still goes on to resolve its
// promise.
void LocalPurchases::RaiseCompleted(const Transaction& t) {
  try {
    onPurchaseCompleted.Invoke(t);
  } catch (const std::exception& e) {
    engine::LogError(fmt::format("[Purchases] A purchase listener failed: {}", e.what()));
  }
}

// The first reason that applies is returned. Connection comes first because products_ stays filled
// after the store is lost and would still match.
PurchaseFailure LocalPurchases::Refusal(const std::string& productId) const {
  if (!ready_) return PurchaseFailure::NotInitialised;
  const Product* product = FindProduct(productId);
  if (!product) return PurchaseFailure::Unavailable;
  if (product->type == ProductType::NonConsumable && owned_.count(productId)) return PurchaseFailure::AlreadyOwned;
  // Like the real stores: a product cannot be bought again before its last purchase is confirmed.
  bool unconfirmed =
      std::any_of(pending_.begin(), pending_.end(), [&](const Transaction& t) { return t.productId == productId; });
  return unconfirmed ? PurchaseFailure::AlreadyOwned : PurchaseFailure::None;
}

// Call this only when Refusal gave None, as the product pointer is used without a check. The
// purchase counts once it is saved; if saving fails, the pending entry and the ownership are taken
// back.
PurchaseResult LocalPurchases::Complete(const std::string& productId) {
  auto now = engine::Clock::UtcNow();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  // The counter keeps ids apart within one second: at second 1000 with the counter at 7, the id is
  // LOCAL-1000-7 and the next LOCAL-1000-8.
  Transaction t{productId, fmt::format("LOCAL-{}-{}", seconds, nextTransaction_), now};
  auto ownedBefore = owned_;
  // Not undone after a failed save, so a number may be left out but is not used twice in a run.
  ++nextTransaction_;
  pending_.push_back(t);
  const Product* product = FindProduct(productId);
  if (product->type == ProductType::NonConsumable) owned_.insert(productId);
  if (!SaveState()) {
    // Without a record of it the store would lose the purchase: refuse it instead.
    pending_.pop_back();
    owned_ = std::move(ownedBefore);
    return {PurchaseFailure::Unavailable, {}};
  }
  for (Product& p : products_) p.owned = p.type == ProductType::NonConsumable && owned_.count(p.id) > 0;
  return {PurchaseFailure::None, t};
}

void LocalPurchases::ConfirmPurchase(const std::string& transactionId) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const Transaction& t) { return t.transactionId == transactionId; });
  if (it == pending_.end()) {
    engine::LogWarning(fmt::format("[Purchases] Confirmed an unknown transaction '{}'", transactionId));
    return;
  }
  // Removed in memory even if saving fails. Unless a later save succeeds, the file still holds the
  // purchase and the next start delivers it again, so listeners have to cope with a transaction
  // they have seen before.
  pending_.erase(it);
  if (!SaveState()) engine::LogError("[Purchases] Could not record a confirmation; it comes back at the next start");
  engine::LogInfo(fmt::format("[Purchases] Confirmed {}", transactionId));
}

void LocalPurchases::SimulateConnection(bool available) {
  engine::MainThread::Post(answers_.Guard([this, available] {
    // Judged when the posted call runs: before a successful Start, or when nothing changes,
    // listeners are not told.
    if (!started_ || ready_ == available) return;
    ready_ = available;
    engine::LogInfo(fmt::format("[Purchases] Store {}", available ? "reachable again" : "unreachable"));
    onAvailabilityChanged.Invoke(available);
  }));
}

void LocalPurchases::LoadState() {
  auto read = detail::ReadOwnFile(File(), "[Purchases]", "starting without purchases");
  if (!read) return;
  const json& j = *read;
  if (j.value("nextTransaction", json()).is_number_unsigned()) nextTransaction_ = j["nextTransaction"].get<uint64_t>();
  for (const json& id : j.value("owned", json::array())) {
    if (id.is_string()) owned_.insert(id.get<std::string>());
  }
  for (const json& t : j.value("pending", json::array())) {
    if (!t.is_object() || !t.value("productId", json()).is_string() || !t.value("transactionId", json()).is_string()) {
      continue;
    }
    Transaction tx{t["productId"].get<std::string>(), t["transactionId"].get<std::string>(), {}};
    // An unreadable time leaves a default time point, so the purchase itself is not lost over it.
    if (t.value("time", json()).is_string()) tx.time = detail::ParseIso(t["time"].get<std::string>()).value_or(tx.time);
    pending_.push_back(std::move(tx));
  }
}

// Writes at once and reports the result, because Complete has to know whether the purchase is on
// record before it announces success.
bool LocalPurchases::SaveState() const {
  nlohmann::ordered_json j;
  j["nextTransaction"] = nextTransaction_;
  j["owned"] = owned_;
  j["pending"] = nlohmann::ordered_json::array();
  for (const Transaction& t : pending_) {
    j["pending"].push_back(
        {{"productId", t.productId}, {"transactionId", t.transactionId}, {"time", detail::FormatIso(t.time)}});
  }
  std::string error;
  if (engine::platform::WriteFileAtomic(File(), j.dump(2), &error)) return true;
  engine::LogError("[Purchases] " + error);
  return false;
}

}  // namespace services
