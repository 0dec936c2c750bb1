#pragma once

#include <string>
#include <utility>

namespace services {

/// The answer of an outside service: success, or a failure with the service's
/// status name, which callers log.
struct Status {
  bool ok = true;
  /// "Success", or the failure's name ("Canceled", "NetworkError", "unavailable").
  std::string name = "Success";

  static Status Success() { return {}; }
  static Status Failure(std::string name) { return {false, std::move(name)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace services
