/*
 * Answers start-up, fetches and typed reads from one JSON object held in memory. Start-up moves
 * init_ to Ready; a fetch that falls due after that replaces values_ as a whole, and the getters
 * look only there. Until a fetch has succeeded each getter returns the caller's default, and a
 * failed fetch leaves the earlier values in place.
 */
#include "services/local_remote_config.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/json_read.h"
#include "engine/platform/platform.h"
#include "services/detail/asset_file.h"
#include "services/detail/data_file.h"

namespace services {

using engine::Future;
using engine::Promise;

std::filesystem::path LocalRemoteConfig::File() { return engine::platform::DataFolder() / "remote_config.json"; }

std::filesystem::path LocalRemoteConfig::DefaultsFile() { return detail::AssetFile("services/remote_config.json"); }

Future<Status> LocalRemoteConfig::InitializeOnlineServices() {
  // Callers during or after a good start-up share its future. Only NotStarted and Failed go on, so
  // a failed start-up can be retried, while one that never answers stays Pending for good.
  if (init_ == Init::Pending || init_ == Init::Ready) return initFuture_;
  init_ = Init::Pending;
  Behaviour b = ServiceScript::Get("remoteConfig.initialize");
  Promise<Status> p;
  initFuture_ = p.GetFuture();
  // The lambda holds copies of b and p because it runs after this function has returned.
  answers_.Send(b, [this, b, p]() mutable {
    Status s = detail::StatusOf(b, "NetworkError");
    init_ = s.ok ? Init::Ready : Init::Failed;
    engine::LogInfo(fmt::format("[RemoteConfig] Online services: {}", s.name));
    p.Resolve(s);
  });
  return initFuture_;
}

Future<Status> LocalRemoteConfig::FetchConfigs(const ConfigAttributes& /*user*/, const ConfigAttributes& /*app*/) {
  Behaviour b = ServiceScript::Get("remoteConfig.fetch");
  Promise<Status> p;
  answers_.Send(b, [this, b, p]() mutable {
    Status s = detail::StatusOf(b, "NetworkError");
    // Readiness is checked when the answer falls due, not when the fetch is called, so a fetch
    // sent during start-up succeeds if start-up finishes first. A scripted failure keeps its own
    // name.
    if (s.ok && init_ != Init::Ready) s = Status::Failure("NotInitialized");
    if (s.ok) s = ReadValues();
    if (!s.ok) engine::LogWarning(fmt::format("[RemoteConfig] Fetch failed: {}", s.name));
    p.Resolve(s);
  });
  return p.GetFuture();
}

Status LocalRemoteConfig::ReadValues() {
  auto path = File();
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as a present file and is not
  // taken for a fresh install. The error code keeps the check from throwing.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    values_ = ConsoleDefaults();
    engine::LogInfo(
        fmt::format("[RemoteConfig] Fetched the console's {} values (no remote_config.json)", values_.size()));
    return Status::Success();
  }
  auto parsed = detail::ReadOwnFile(path, "[RemoteConfig]", "the fetch fails and the values stay");
  // Returning before the assignment is what keeps the previous values after a bad file.
  if (!parsed) return Status::Failure("InvalidResponse");
  values_ = std::move(*parsed);
  engine::LogInfo(fmt::format("[RemoteConfig] Fetched {} values", values_.size()));
  return Status::Success();
}

nlohmann::json LocalRemoteConfig::ConsoleDefaults() {
  // Shipped with the game: a broken copy is a build fault, reported and never moved.
  auto path = DefaultsFile();
  auto text = engine::platform::ReadFile(path);
  auto parsed = text ? engine::platform::ParseJson(*text) : std::nullopt;
  // Lookups go by key, so valid JSON of another kind, such as an array, is as useless as a missing
  // file. The empty object still lets the fetch succeed, with no values.
  if (!parsed || !parsed->is_object()) {
    engine::LogError(fmt::format("[RemoteConfig] {} is missing or unreadable; no values", path.string()));
    return nlohmann::json::object();
  }
  return *parsed;
}

// The pointer refers into values_ and goes stale when a fetch replaces them, so callers use it at
// once and do not keep it.
const nlohmann::json* LocalRemoteConfig::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool LocalRemoteConfig::HasKey(const std::string& key) const { return Find(key) != nullptr; }

int LocalRemoteConfig::GetInt(const std::string& key, int defaultValue) const {
  const nlohmann::json* v = Find(key);
  // Booleans and strings are not numbers here: true does not read as 1, nor "90" as 90.
  if (!v || !v->is_number()) return defaultValue;
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // The parser stores non-negative integers as unsigned, so 90 comes this way and -3 takes the
  // next branch. 9999999999 exceeds the int maximum of 2147483647 and gives the default instead of
  // wrapping.
  if (v->is_number_unsigned()) {
    auto u = v->get<uint64_t>();
    return u > static_cast<uint64_t>(kMax) ? defaultValue : static_cast<int>(u);
  }
  if (v->is_number_integer()) {
    auto i = v->get<int64_t>();
    return i < kMin || i > kMax ? defaultValue : static_cast<int>(i);
  }
  // 5.0 is a whole number; 5.5 is not one.
  double d = v->get<double>();
  // The range is checked before the cast because converting a double that does not fit an int is
  // undefined.
  if (std::trunc(d) != d || d < kMin || d > kMax) return defaultValue;
  return static_cast<int>(d);
}

float LocalRemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
  const nlohmann::json* v = Find(key);
  if (!v || !v->is_number()) return defaultValue;
  // A value no float can hold is no value: 1e300 would read as infinity.
  double d = v->get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return defaultValue;
  return static_cast<float>(d);
}

bool LocalRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
  const nlohmann::json* v = Find(key);
  return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

std::string LocalRemoteConfig::GetJson(const std::string& key, const std::string& defaultValue) const {
  const nlohmann::json* v = Find(key);
  if (!v) return defaultValue;
  // Text is returned without its JSON quotes, whereas objects and arrays are written out
  // compactly. Numbers, booleans and null give the default.
  if (v->is_string()) return v->get<std::string>();
  if (v->is_object() || v->is_array()) return v->dump();
  return defaultValue;
}

}  // namespace services
