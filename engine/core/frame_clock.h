#pragma once

#include <chrono>

namespace engine {

/// Tells the loop how much real time a frame took.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Seconds of real time since the previous frame (waits first when pacing).
  virtual double NextFrame(int targetFrameRate) = 0;
};

/// Every frame is exactly 1/60 s: tests and headless runs are deterministic.
class FixedFrameClock : public FrameClock {
 public:
  explicit FixedFrameClock(double seconds = 1 / 60.0) : seconds_(seconds) {}
  double NextFrame(int) override { return seconds_; }

 private:
  double seconds_;
};

/// The wall clock, sleeping to hold the target frame rate.
class RealFrameClock : public FrameClock {
 public:
  double NextFrame(int targetFrameRate) override;

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  bool first_ = true;
};

}  // namespace engine
