#include "services/services.h"

#include "services/local_games_service.h"
#include "services/local_remote_config.h"

namespace services {
namespace {

struct Registry {
  std::unique_ptr<GamesService> gamesService;
  std::unique_ptr<RemoteConfig> remoteConfig;
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

template <class Local, class Interface>
Interface& Get(std::unique_ptr<Interface>& slot) {
  if (!slot) slot = std::make_unique<Local>();
  return *slot;
}

}  // namespace

GamesService& Services::gamesService() { return Get<LocalGamesService>(TheRegistry().gamesService); }
RemoteConfig& Services::remoteConfig() { return Get<LocalRemoteConfig>(TheRegistry().remoteConfig); }

void Services::Install(std::unique_ptr<GamesService> service) { TheRegistry().gamesService = std::move(service); }
void Services::Install(std::unique_ptr<RemoteConfig> service) { TheRegistry().remoteConfig = std::move(service); }

void Services::Reset() { TheRegistry() = Registry{}; }

}  // namespace services
