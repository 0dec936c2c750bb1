/*
 * Times named spans between two readings of the UTC clock and writes debug lines stamped with the
 * local time of day. Timers carries each stopwatch from StartTimer to EndTimer, which must be
 * given the same name.
 */
#include "core/startup/wrenix_debug.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(WrenixDebug::Timers, WrenixDebug::Stats);

void WrenixDebug::StartTimer(std::string_view timerName) {
  auto it = Timers.find(timerName);
  if (it == Timers.end()) it = Timers.emplace(std::string(timerName), Stopwatch{}).first;
  // Replaces the whole stopwatch, so a restart drops the time gathered before, even while it is
  // running.
  it->second = {engine::Clock::UtcNow(), {}, true};
}

double WrenixDebug::EndTimer(std::string_view timerName) {
  auto it = Timers.find(timerName);
  if (it == Timers.end()) {
    engine::LogWarning(" WrenixDebug: no timer named " + std::string(timerName));
    return 0;
  }
  Stopwatch& w = it->second;
  // A second EndTimer skips this and gives the same seconds again.
  if (w.running) {
    w.elapsed += engine::Clock::UtcNow() - w.started;
    w.running = false;
  }
  return std::chrono::duration<double>(w.elapsed).count();
}

void WrenixDebug::EndAndLogTimer(std::string_view timerName) {
  double seconds = EndTimer(timerName);
  Log(fmt::format("{} took {} s", timerName, seconds));
}

void WrenixDebug::Log(const LogText& message) {
  auto local = engine::Clock::LocalNow();
  auto secs = std::chrono::floor<std::chrono::seconds>(local.time_since_epoch()).count() % 86400;
  // The remainder keeps the sign of a time before the epoch: -1 becomes 86399, which prints as
  // 23:59:59.
  if (secs < 0) secs += 86400;
  engine::LogInfo(
      fmt::format(" WrenixDebug [{:02}:{:02}:{:02}] {}", secs / 3600, secs / 60 % 60, secs % 60, message.str()));
}
