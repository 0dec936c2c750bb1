#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

/// Handle of one subscription, for Unsubscribe.
struct Connection {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// A multicast event. A subscription made with an owner ends by itself once the
/// owner is destroyed; listeners added while the event runs are first called
/// the next time, listeners removed while it runs are skipped. A listener that
/// throws is logged and the others are still called.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Connection Subscribe(const Object& owner, Listener fn) {
    return Add(std::move(fn), true, owner.handleSlot(), owner.handleGeneration());
  }
  /// Lives until Unsubscribe or Clear: for static classes that have no owner object.
  Connection Subscribe(Listener fn) { return Add(std::move(fn), false, 0, 0); }

  void Unsubscribe(Connection c) {
    for (auto& e : entries_) {
      if (e.id == c.id) e.removed = true;
    }
    Compact();
  }
  void UnsubscribeAll(const Object& owner) {
    for (auto& e : entries_) {
      if (e.owned && e.slot == owner.handleSlot() && e.generation == owner.handleGeneration()) e.removed = true;
    }
    Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.removed = true;
    Compact();
  }

  void Invoke(Args... args) {
    ++depth_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!Live(entries_[i])) continue;
      Listener fn = entries_[i].fn;  // the listener may unsubscribe itself
      // One broken listener must not keep the event from the others.
      try {
        fn(args...);
      } catch (const std::exception& e) {
        LogError(std::string("Exception in an event listener: ") + e.what());
      } catch (...) {
        LogError("Exception in an event listener");
      }
    }
    --depth_;
    Compact();
  }

  size_t listenerCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += Live(e) ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    uint64_t id;
    Listener fn;
    bool owned;
    uint32_t slot, generation;
    bool removed = false;
  };

  static bool Live(const Entry& e) { return !e.removed && (!e.owned || Object::IsAlive(e.slot, e.generation)); }

  Connection Add(Listener fn, bool owned, uint32_t slot, uint32_t gen) {
    Connection c{++nextId_};
    entries_.push_back(Entry{c.id, std::move(fn), owned, slot, gen});
    return c;
  }
  void Compact() {
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
  }

  std::vector<Entry> entries_;
  uint64_t nextId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
