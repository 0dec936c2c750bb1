#pragma once

#include <memory>

#include "services/advertising.h"
#include "services/analytics.h"
#include "services/attribution.h"
#include "services/external_links.h"
#include "services/games_service.h"
#include "services/notifications.h"
#include "services/purchases.h"
#include "services/remote_config.h"
#include "services/review.h"

namespace services {

/// Where game code gets the outside services. Each accessor gives the installed
/// implementation, making the local stand-in on first use. Game code holds on to
/// the interfaces only, never to a local type.
class Services {
 public:
  static GamesService& gamesService();
  static RemoteConfig& remoteConfig();
  static Analytics& analytics();
  static SecondAnalytics& secondAnalytics();
  static Attribution& attribution();
  static Advertising& advertising();
  static Purchases& purchases();
  static Notifications& notifications();
  static Review& review();
  static ExternalLinks& externalLinks();

  /// Puts another implementation in place (tests, or a real service).
  static void Install(std::unique_ptr<GamesService> service);
  static void Install(std::unique_ptr<RemoteConfig> service);
  static void Install(std::unique_ptr<Analytics> service);
  static void Install(std::unique_ptr<SecondAnalytics> service);
  static void Install(std::unique_ptr<Attribution> service);
  static void Install(std::unique_ptr<Advertising> service);
  static void Install(std::unique_ptr<Purchases> service);
  static void Install(std::unique_ptr<Notifications> service);
  static void Install(std::unique_ptr<Review> service);
  static void Install(std::unique_ptr<ExternalLinks> service);

  /// Drops every service object; the next use makes fresh stand-ins that read
  /// their files again, as a new start of the app would. Answers still on their
  /// way to the old objects are dropped.
  static void Reset();
};

}  // namespace services
