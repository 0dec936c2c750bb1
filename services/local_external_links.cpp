/*
 * Opens web and mail links by starting the desktop's opener program. OpenUrl first puts the link
 * through IsAllowed, then applies the scripted behaviour, and last calls launcher_, which is Spawn
 * unless the constructor was given another. A true result does not mean that a page was shown.
 */
#include "services/local_external_links.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>

#include "engine/core/log.h"
#include "services/detail/answers.h"
#include "services/service_script.h"

extern char** environ;

namespace services {
namespace {

std::string Scheme(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    scheme += static_cast<char>(std::tolower(c));
  }
  // A scheme must begin with a letter, so "-https:" yields none; the check for a colon at 0 above
  // ensures that scheme[0] exists.
  return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : "";
}

}  // namespace

LocalExternalLinks::LocalExternalLinks() : LocalExternalLinks(&LocalExternalLinks::Spawn) {}

LocalExternalLinks::LocalExternalLinks(Launcher launcher) : launcher_(std::move(launcher)) {}

bool LocalExternalLinks::IsAllowed(const std::string& url) {
  std::string scheme = Scheme(url);
  if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
  // Refuses a bare scheme: "mailto:" has 7 characters, which is not more than 6 + 1.
  if (url.size() <= scheme.size() + 1) return false;
  if (scheme != "mailto" && url.compare(scheme.size(), 3, "://") != 0) return false;
  // Bytes are compared unsigned, so UTF-8 bytes from 0x80 up pass while blanks, line breaks and
  // DEL do not.
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool LocalExternalLinks::OpenUrl(const std::string& url) {
  if (!IsAllowed(url)) {
    engine::LogWarning(
        fmt::format("[ExternalLinks] Refused to open \"{}\": only http, https and mailto links open", url));
    return false;
  }
  Behaviour b = ServiceScript::Get("externalLinks.open");
  if (b.outcome == Outcome::Fail || b.outcome == Outcome::Cancel) {
    engine::LogWarning(fmt::format("[ExternalLinks] Could not open {}: {}", url, b.ReasonOr("no opener")));
    return false;
  }
  if (b.outcome == Outcome::NeverAnswer) return true;  // the opener took it and showed nothing
  std::string opener = ServiceScript::OptionText("externalLinks.opener", "xdg-open");
  if (!launcher_({opener, url})) return false;
  engine::LogInfo(fmt::format("[ExternalLinks] Opened {} with {}", url, opener));
  return true;
}

bool LocalExternalLinks::Spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself and does not report through errno, so err goes to
  // strerror.
  int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (err != 0) {
    engine::LogError(fmt::format("[ExternalLinks] Could not start {}: {}", argv[0], std::strerror(err)));
    return false;
  }
  // Reap the opener once it exits so it does not linger as a zombie.
  detail::PostWhen([pid] { return waitpid(pid, nullptr, WNOHANG) != 0; }, [] {});
  return true;
}

}  // namespace services
