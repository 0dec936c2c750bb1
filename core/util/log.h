#pragma once

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class Transform;
}

/// The message of a Log call: text, or anything fmt can print. A null C string writes nothing.
class LogText {
 public:
  LogText(std::string_view s) : text_(s) {}      // NOLINT: implicit on purpose
  LogText(const std::string& s) : text_(s) {}    // NOLINT
  LogText(const char* s) : text_(s ? s : "") {}  // NOLINT
  LogText(std::nullptr_t) {}                     // NOLINT
  template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
  LogText(T v) : text_(fmt::format("{}", v)) {}  // NOLINT
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

/// Category logging to the engine log: each method puts its tag ("  [STATE]  ")
/// in front of the message and writes it at its level.
class Log {
 public:
  Log() = delete;

  /// Declared for the game's log conventions; nothing counts with it.
  static inline int LogCounter = 0;

  static void Message(const LogText& message);
  static void Config(const LogText& message);
  static void State(const LogText& message);
  static void Var(const LogText& message);
  static void Audio(const LogText& message);
  /// Followed by " - " and the local time in ticks.
  static void Net(const LogText& message);
  static void Error(const LogText& message);
  static void Warning(const LogText& message);

  // These trim white space from both ends of the message.
  static void Game(std::string_view message);
  static void AI(std::string_view message);
  static void Analytics(std::string_view message);
  static void Auth(std::string_view message);
  static void LocalData(std::string_view message);
  static void UI(std::string_view message);
  static void File(std::string_view message);
  static void GameState(std::string_view message);
  static void CloudContent(std::string_view message);
  static void Inventory(std::string_view message);
  static void Notification(std::string_view message);
  /// At error level.
  static void Time(std::string_view message);

  // Accepted and silent.
  static void Replay(const LogText&) {}
  static void TimeFromStart(std::string_view) {}
  static void Header(std::string_view /*headerText*/, int /*frameWidth*/ = 50) {}
  static void DebugMessage(const LogText&) {}

  /// "Exception in {method} (File: {file}, Line: {line}): {message}\n{stack trace}"; C++ exceptions carry no
  /// stack trace, so that part is empty.
  static void Exeption(const std::exception& e, std::string_view methodName = {}, std::string_view filePath = {},
                       int lineNumber = 0);
  /// Every active root object of the loaded scenes and its children, depth first.
  static void DebugRoot();
  static void DebugDeeper(engine::Transform& transform);
};
