/*
 * Measures real time between frames on a steady clock, sleeping first when a target rate is set,
 * so the result includes the wait.
 */
#include "engine/core/frame_clock.h"

#include <thread>

namespace engine {

double RealFrameClock::NextFrame(int targetFrameRate) {
  using clock = std::chrono::steady_clock;
  // No earlier frame exists to measure from, so a nominal step is returned.
  if (first_) {
    first_ = false;
    last_ = clock::now();
    return 1 / 60.0;
  }
  if (targetFrameRate > 0) {
    auto frame = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    auto due = last_ + frame;
    if (clock::now() < due) std::this_thread::sleep_until(due);
  }
  auto now = clock::now();
  double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return dt;
}

}  // namespace engine
