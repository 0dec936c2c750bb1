#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/log.h"

namespace engine::ui {

/// The listeners of a button's click, a slider's or toggle's change. A
/// listener that throws is logged; the others still run.
template <class... Args>
class UIEvent {
 public:
  Connection AddListener(std::function<void(Args...)> fn) { return event_.Subscribe(Guard(std::move(fn))); }
  /// Ends by itself once the owner is destroyed.
  Connection AddListener(const Object& owner, std::function<void(Args...)> fn) {
    return event_.Subscribe(owner, Guard(std::move(fn)));
  }
  void RemoveListener(Connection c) { event_.Unsubscribe(c); }
  void RemoveAllListeners() { event_.Clear(); }
  void Invoke(Args... args) { event_.Invoke(args...); }
  size_t listenerCount() const { return event_.listenerCount(); }

 private:
  static std::function<void(Args...)> Guard(std::function<void(Args...)> fn) {
    return [fn = std::move(fn)](Args... args) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        LogError(std::string("Exception in a UI listener: ") + e.what());
      } catch (...) {
        LogError("Exception in a UI listener");
      }
    };
  }
  Event<Args...> event_;
};

}  // namespace engine::ui
