#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "services/detail/answers.h"
#include "services/remote_config.h"

namespace services {

/// Remote configuration on this machine: the values of <data>/remote_config.json
/// (one JSON object, key to value), read when a fetch completes and visible from
/// then on. Without that file (a fresh install) the service holds what the live
/// console holds, assets/services/remote_config.json; a corrupt one fails the
/// fetch and changes nothing.
class LocalRemoteConfig : public RemoteConfig {
 public:
  engine::Future<Status> InitializeOnlineServices() override;
  bool onlineServicesReady() const override { return init_ == Init::Ready; }
  engine::Future<Status> FetchConfigs(const ConfigAttributes& user, const ConfigAttributes& app) override;

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue) const override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  bool GetBool(const std::string& key, bool defaultValue) const override;
  std::string GetJson(const std::string& key, const std::string& defaultValue) const override;

  static std::filesystem::path File();
  static std::filesystem::path DefaultsFile();

 private:
  enum class Init { NotStarted, Pending, Ready, Failed };
  const nlohmann::json* Find(const std::string& key) const;
  Status ReadValues();
  static nlohmann::json ConsoleDefaults();

  detail::Answers answers_;
  Init init_ = Init::NotStarted;
  engine::Future<Status> initFuture_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace services
