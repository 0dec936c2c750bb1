#pragma once

#include <string>

namespace services {

/// Opens links outside the game.
class ExternalLinks {
 public:
  virtual ~ExternalLinks() = default;
  /// Hands an http, https or mailto link to the desktop's opener; any other
  /// scheme is refused. False when refused or the opener could not start.
  virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace services
