#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/external_links.h"

namespace services {

/// Opens links with the desktop's opener (`xdg-open`, or the option
/// "externalLinks.opener"), started directly with an argument vector, never
/// through a shell, so nothing in a link is run as a command.
class LocalExternalLinks : public ExternalLinks {
 public:
  /// Starts a program given its argument vector; false when it could not start.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  LocalExternalLinks();
  explicit LocalExternalLinks(Launcher launcher);

  bool OpenUrl(const std::string& url) override;

  /// The scheme is http, https or mailto and the link holds no blanks or control characters.
  static bool IsAllowed(const std::string& url);
  /// Starts argv[0] (looked up on PATH) without waiting; the child is reaped later.
  static bool Spawn(const std::vector<std::string>& argv);

 private:
  Launcher launcher_;
};

}  // namespace services
