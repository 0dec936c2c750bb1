#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "core/util/log.h"

/// Named stopwatches on the wall clock and time-stamped debug lines, for the
/// load benchmarks.
class WrenixDebug {
 public:
  WrenixDebug() = delete;

  struct Stopwatch {
    std::chrono::system_clock::time_point started;
    std::chrono::system_clock::duration elapsed{};
    bool running = false;
  };
  static inline std::map<std::string, Stopwatch, std::less<>> Timers;
  static inline std::map<std::string, float, std::less<>> Stats;

  /// Starts the named stopwatch from zero, making it when it is new.
  static void StartTimer(std::string_view timerName);
  /// Stops it and gives its elapsed seconds; 0 (and a warning) for a name never started.
  static double EndTimer(std::string_view timerName);
  /// EndTimer, then "{name} took {seconds} s".
  static void EndAndLogTimer(std::string_view timerName);
  /// " WrenixDebug [HH:mm:ss] " + message, with the local time.
  static void Log(const LogText& message);
};
