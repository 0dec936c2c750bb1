#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace engine::audio {

/// A fixed ring for one producer thread and one consumer thread, without
/// locks: the audio callback must never wait on the game.
template <class T, size_t N>
class SpscQueue {
  static_assert((N & (N - 1)) == 0, "capacity is a power of two");

 public:
  /// False when full (the item is dropped).
  bool Push(const T& item) {
    size_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) >= N) return false;
    items_[head & (N - 1)] = item;
    head_.store(head + 1, std::memory_order_release);
    return true;
  }
  std::optional<T> Pop() {
    size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return std::nullopt;
    T item = items_[tail & (N - 1)];
    tail_.store(tail + 1, std::memory_order_release);
    return item;
  }

 private:
  std::array<T, N> items_{};
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine::audio
