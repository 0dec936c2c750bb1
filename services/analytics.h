#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/future.h"
#include "services/status.h"

namespace services {

/// One parameter value of a custom event: a number, a bool or a text.
class AnalyticsValue {
 public:
  using Value = std::variant<int64_t, double, bool, std::string>;
  AnalyticsValue(int v) : value(int64_t{v}) {}
  AnalyticsValue(long v) : value(int64_t{v}) {}
  AnalyticsValue(long long v) : value(static_cast<int64_t>(v)) {}
  AnalyticsValue(float v) : value(double{v}) {}
  AnalyticsValue(double v) : value(v) {}
  AnalyticsValue(bool v) : value(v) {}
  AnalyticsValue(const char* v) : value(std::string(v)) {}
  AnalyticsValue(std::string v) : value(std::move(v)) {}
  Value value;
};

/// Parameters in the order the game gives them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;
using TextParams = std::vector<std::pair<std::string, std::string>>;

/// The analytics service of custom events.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void CustomEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
};

/// The second analytics service: a readiness check at start-up, and events with text parameters.
class SecondAnalytics {
 public:
  virtual ~SecondAnalytics() = default;
  /// "Available" when the service can run, else a failure naming the status.
  virtual engine::Future<Status> CheckDependencies() = 0;
  virtual void LogEvent(const std::string& name, const TextParams& params = {}) = 0;
};

}  // namespace services
