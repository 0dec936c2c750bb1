#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "services/service_script.h"
#include "services/status.h"

namespace services::detail {

/// Real seconds of the running engine (the steady clock when none runs), the
/// time base of scripted delays: they go on while the game is paused.
double RealNow();

/// Queues `fn` for the main thread once `ready()` holds, asking once a frame.
void PostWhen(std::function<bool()> ready, std::function<void()> fn);
/// Queues `fn` for the main thread `realSeconds` from now (the next frame at the earliest).
void PostAfter(double realSeconds, std::function<void()> fn);

/// The status a scripted outcome gives: Success, the scripted reason or
/// `usualFailure` for Fail, the reason or `cancelName` for Cancel.
Status StatusOf(const Behaviour& behaviour, std::string_view usualFailure, std::string_view cancelName = "Canceled");

/// A local service's outbox: answers it sends are dropped once the service is gone.
class Answers {
 public:
  /// Runs `answer` on a later frame as `behaviour` says: after its delay, or
  /// never for NeverAnswer. The answer itself reads the outcome.
  void Send(const Behaviour& behaviour, std::function<void()> answer) const;
  /// `fn`, made harmless once this outbox is gone.
  std::function<void()> Guard(std::function<void()> fn) const;
  /// The same for a callback that takes arguments: `Guarded<bool>([](bool) {...})`.
  template <class... Args>
  std::function<void(Args...)> Guarded(std::type_identity_t<std::function<void(Args...)>> fn) const {
    std::weak_ptr<char> alive = alive_;
    return [alive, fn = std::move(fn)](Args... args) {
      if (!alive.expired()) fn(args...);
    };
  }
  /// `ready`, made to hold at once (ending the wait) once this outbox is gone.
  std::function<bool()> GuardCondition(std::function<bool()> ready) const;

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace services::detail
