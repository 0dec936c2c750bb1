/*
 * Collects log lines through a listener that is registered on construction and removed on
 * destruction, so a test can search, count or join what was logged in between.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine::testing {

/// Records every engine log line while it lives.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() {
    // The listener holds `this`, so the object must stay at one address, hence no copying. The
    // text is copied because a string_view owns nothing.
    id_ = AddLogListener([this](LogLevel l, std::string_view t) { lines.push_back({l, std::string(t)}); });
  }
  ~LogCapture() { RemoveLogListener(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view part) const { return Count(part) > 0; }
  // Counts matching lines, not occurrences: a line that holds the part twice adds one.
  size_t Count(std::string_view part) const {
    size_t n = 0;
    for (auto& l : lines) n += l.text.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  size_t CountAtLevel(LogLevel level) const {
    size_t n = 0;
    for (auto& l : lines) n += l.level == level ? 1 : 0;
    return n;
  }
  std::string Joined() const {
    std::string s;
    for (auto& l : lines) s += l.text + "\n";
    return s;
  }
  void Clear() { lines.clear(); }

  std::vector<Line> lines;

 private:
  int id_;
};

}  // namespace engine::testing
