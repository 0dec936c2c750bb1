#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "services/detail/answers.h"
#include "services/remote_config.h"

namespace services {

/// Remote configuration on this machine: the values of <data>/remote_config.json
/// (one JSON object, key to value), read when a fetch completes and visible from
/// then on. A missing file means the service has no values; a corrupt one fails
/// the fetch and changes nothing.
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

 private:
  enum class Init { NotStarted, Pending, Ready, Failed };
  const nlohmann::json* Find(const std::string& key) const;
  Status ReadValues();

  detail::Answers answers_;
  Init init_ = Init::NotStarted;
  engine::Future<Status> initFuture_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace services
