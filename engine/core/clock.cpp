/*
 * Answers time queries from one process-wide set of overrides, falling back to the system for
 * whatever is not overridden. The time and the offset are separate overrides, so a test can fix
 * one and leave the other real.
 */
#include "engine/core/clock.h"

#include <ctime>
#include <optional>

namespace engine {
namespace {

struct TestClock {
  std::optional<Clock::TimePoint> now;
  std::optional<std::chrono::minutes> offset;
};

TestClock& Test() {
  static TestClock t;
  return t;
}

}  // namespace

Clock::TimePoint Clock::UtcNow() {
  if (Test().now) return *Test().now;
  return std::chrono::system_clock::now();
}

std::chrono::minutes Clock::LocalUtcOffset() {
  if (Test().offset) return *Test().offset;
  // Asks for the offset in force at UtcNow, so a test date gets the daylight-saving rule of that
  // date.
  std::time_t t = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::minutes(local.tm_gmtoff / 60);
}

Clock::TimePoint Clock::LocalNow() { return UtcNow() + LocalUtcOffset(); }

void Clock::SetTestTime(TimePoint utc) { Test().now = utc; }

void Clock::AdvanceTestTime(std::chrono::system_clock::duration by) {
  // Without a test time, the clock first freezes at the present moment.
  if (!Test().now) Test().now = std::chrono::system_clock::now();
  *Test().now += by;
}

void Clock::SetTestUtcOffset(std::chrono::minutes offset) { Test().offset = offset; }

void Clock::UseSystemClock() { Test() = {}; }

bool Clock::isTestClock() { return Test().now.has_value(); }

}  // namespace engine
