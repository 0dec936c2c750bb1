/*
 * Gives the game one shared instance of each service and builds the local implementation when it
 * is first asked for. The accessors, Install and Reset work on a single Registry of owning
 * pointers: an accessor fills an empty slot, Install replaces a slot's content and Reset empties
 * them all. A reference from an accessor is valid only until its slot is replaced or reset, so it
 * must not be kept across either.
 */
#include "services/services.h"

#include "engine/core/static_resets.h"
#include "services/local_advertising.h"
#include "services/local_analytics.h"
#include "services/local_attribution.h"
#include "services/local_external_links.h"
#include "services/local_games_service.h"
#include "services/local_notifications.h"
#include "services/local_purchases.h"
#include "services/local_remote_config.h"
#include "services/local_review.h"

namespace services {
namespace {

// Assigning a fresh Registry releases the old services in the order declared here, while program
// exit destroys them in reverse. Reordering the members changes both.
struct Registry {
  std::unique_ptr<GamesService> gamesService;
  std::unique_ptr<RemoteConfig> remoteConfig;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<SecondAnalytics> secondAnalytics;
  std::unique_ptr<Attribution> attribution;
  std::unique_ptr<Advertising> advertising;
  std::unique_ptr<Purchases> purchases;
  std::unique_ptr<Notifications> notifications;
  std::unique_ptr<Review> review;
  std::unique_ptr<ExternalLinks> externalLinks;
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

// A fresh device for every test world: stand-ins that read their files again.
[[maybe_unused]] const int kRegistryReset = engine::StaticResets::Add([] { TheRegistry() = Registry{}; });

// Local is named by the caller and Interface follows from the slot, so Get<LocalPurchases> on the
// purchases slot returns a Purchases&.
template <class Local, class Interface>
Interface& Get(std::unique_ptr<Interface>& slot) {
  // The slot stays empty until the constructor returns, so a local service must not ask for itself
  // while being built; that would recurse without end.
  if (!slot) slot = std::make_unique<Local>();
  return *slot;
}

}  // namespace

GamesService& Services::gamesService() { return Get<LocalGamesService>(TheRegistry().gamesService); }
RemoteConfig& Services::remoteConfig() { return Get<LocalRemoteConfig>(TheRegistry().remoteConfig); }
Analytics& Services::analytics() { return Get<LocalAnalytics>(TheRegistry().analytics); }
SecondAnalytics& Services::secondAnalytics() { return Get<LocalSecondAnalytics>(TheRegistry().secondAnalytics); }
Attribution& Services::attribution() { return Get<LocalAttribution>(TheRegistry().attribution); }
Advertising& Services::advertising() { return Get<LocalAdvertising>(TheRegistry().advertising); }
Purchases& Services::purchases() { return Get<LocalPurchases>(TheRegistry().purchases); }
Notifications& Services::notifications() { return Get<LocalNotifications>(TheRegistry().notifications); }
Review& Services::review() { return Get<LocalReview>(TheRegistry().review); }
ExternalLinks& Services::externalLinks() { return Get<LocalExternalLinks>(TheRegistry().externalLinks); }

// The pointer's interface type picks the overload and with it the slot. The service held before is
// destroyed by the assignment, and installing null empties the slot, so the next accessor call
// builds the local one again.
void Services::Install(std::unique_ptr<GamesService> service) { TheRegistry().gamesService = std::move(service); }
void Services::Install(std::unique_ptr<RemoteConfig> service) { TheRegistry().remoteConfig = std::move(service); }
void Services::Install(std::unique_ptr<Analytics> service) { TheRegistry().analytics = std::move(service); }
void Services::Install(std::unique_ptr<SecondAnalytics> service) { TheRegistry().secondAnalytics = std::move(service); }
void Services::Install(std::unique_ptr<Attribution> service) { TheRegistry().attribution = std::move(service); }
void Services::Install(std::unique_ptr<Advertising> service) { TheRegistry().advertising = std::move(service); }
void Services::Install(std::unique_ptr<Purchases> service) { TheRegistry().purchases = std::move(service); }
void Services::Install(std::unique_ptr<Notifications> service) { TheRegistry().notifications = std::move(service); }
void Services::Install(std::unique_ptr<Review> service) { TheRegistry().review = std::move(service); }
void Services::Install(std::unique_ptr<ExternalLinks> service) { TheRegistry().externalLinks = std::move(service); }

// Drops installed services as well as local ones. Nothing is rebuilt here; each slot waits for its
// next accessor call.
void Services::Reset() { TheRegistry() = Registry{}; }

}  // namespace services
