#pragma once

#include <map>
#include <string>

#include "engine/core/future.h"
#include "services/status.h"

namespace services {

/// User or app attributes sent with a fetch (the game sends empty ones).
using ConfigAttributes = std::map<std::string, std::string>;

/// Remote configuration with the online-services start-up it needs (the purchase
/// service waits for the same start-up). Reads never wait: before a fetch has
/// completed every read gives its default.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  /// Starts the online services once; later calls give the same answer (a failed
  /// start is tried again).
  virtual engine::Future<Status> InitializeOnlineServices() = 0;
  virtual bool onlineServicesReady() const = 0;
  /// Requests the values and returns at once; the future tells when they arrived.
  virtual engine::Future<Status> FetchConfigs(const ConfigAttributes& user, const ConfigAttributes& app) = 0;

  virtual bool HasKey(const std::string& key) const = 0;
  /// A whole number; `defaultValue` when missing or of another type.
  virtual int GetInt(const std::string& key, int defaultValue) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
  virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
  /// The JSON text of a value: a text value as it stands, an object or array written out.
  virtual std::string GetJson(const std::string& key, const std::string& defaultValue) const = 0;
};

}  // namespace services
