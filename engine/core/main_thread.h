#pragma once

#include <cstddef>
#include <functional>

namespace engine {

/// Calls queued for the main thread. Outside services deliver their results
/// through Post, so a result never arrives inside the call that asked for it;
/// the engine runs the queue at the start of every frame.
class MainThread {
 public:
  /// Safe from any thread.
  static void Post(std::function<void()> fn);
  /// Runs what was queued before this call; calls posted meanwhile wait for the next run.
  static void RunPending();
  static size_t pendingCount();
  static void Clear();
};

}  // namespace engine
