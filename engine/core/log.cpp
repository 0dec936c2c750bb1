/*
 * Prints each message to stderr if it passes the level filter, then hands it to the listeners in
 * the order they were added. The functions share one LogState, built on first use, which takes its
 * starting filter from the environment; SetStderrLogLevel replaces that later. Listeners get every
 * message, whatever the filter.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, LogListener>> listeners;
  int nextId = 1;
  LogLevel stderrMin = LogLevel::Info;
  bool stderrOn = true;
  LogState() {
    if (const char* env = std::getenv("HILLHORDE_LOG_LEVEL")) {
      // An unset or unrecognised value keeps the defaults: Info and switched on.
      if (!std::strcmp(env, "warning")) stderrMin = LogLevel::Warning;
      if (!std::strcmp(env, "error")) stderrMin = LogLevel::Error;
      if (!std::strcmp(env, "off")) stderrOn = false;
    }
  }
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}

}  // namespace

void LogMessage(LogLevel level, std::string_view message) {
  auto& s = State();
  if (s.stderrOn && level >= s.stderrMin) {
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  }
  // A listener may remove itself while being called.
  auto listeners = s.listeners;
  for (auto& [id, fn] : listeners) fn(level, message);
}

int AddLogListener(LogListener listener) {
  auto& s = State();
  s.listeners.emplace_back(s.nextId, std::move(listener));
  return s.nextId++;
}

void RemoveLogListener(int id) {
  auto& l = State().listeners;
  std::erase_if(l, [id](auto& p) { return p.first == id; });
}

void SetStderrLogLevel(LogLevel minimum, bool enabled) {
  State().stderrMin = minimum;
  State().stderrOn = enabled;
}

}  // namespace engine
