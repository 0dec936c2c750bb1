#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "services/analytics.h"
#include "services/detail/answers.h"

namespace services {

/// Both analytics services on this machine append one JSON line per event to
/// <data>/analytics.jsonl: {"time", "service", "event", "params"}.
class AnalyticsLog {
 public:
  static std::filesystem::path File();
  static void Append(const std::string& service, const std::string& event, const nlohmann::ordered_json& params);
  /// Every readable line, oldest first (a line cut short by a crash is skipped).
  static std::vector<nlohmann::ordered_json> ReadAll();
};

class LocalAnalytics : public Analytics {
 public:
  void CustomEvent(const std::string& name, const AnalyticsParams& params = {}) override;

 private:
  detail::Answers answers_;
};

/// Also echoes every event to the log.
class LocalSecondAnalytics : public SecondAnalytics {
 public:
  engine::Future<Status> CheckDependencies() override;
  void LogEvent(const std::string& name, const TextParams& params = {}) override;

 private:
  detail::Answers answers_;
};

}  // namespace services
