/*
 * Collects callbacks from any thread under a mutex and runs them in posting order on the thread
 * that calls RunPending.
 */
#include "engine/core/main_thread.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> calls;
};

Queue& TheQueue() {
  static Queue* q = new Queue;  // posted from statics at exit, so never destroyed
  return *q;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.calls.push_back(std::move(fn));
}

void MainThread::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // Taking the whole batch and releasing the lock before running it lets a callback call Post
    // without deadlocking.
    batch.swap(q.calls);
  }
  for (auto& fn : batch) {
    // Caught per call, so one that throws is logged and the rest of the batch still runs.
    try {
      fn();
    } catch (const std::exception& e) {
      LogError(std::string("Exception in a main-thread call: ") + e.what());
    } catch (...) {
      LogError("Exception in a main-thread call");
    }
  }
}

size_t MainThread::pendingCount() {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.calls.size();
}

void MainThread::Clear() {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.calls.clear();
}

}  // namespace engine
