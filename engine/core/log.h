#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// The engine log. Lines go to stderr (from the level set by HILLHORDE_LOG_LEVEL:
/// "info", "warning", "error" or "off"; info by default) and to every listener.
void LogMessage(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { LogMessage(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { LogMessage(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { LogMessage(LogLevel::Error, message); }

using LogListener = std::function<void(LogLevel, std::string_view)>;
/// Returns an id for RemoveLogListener.
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);
void SetStderrLogLevel(LogLevel minimum, bool enabled = true);

}  // namespace engine
