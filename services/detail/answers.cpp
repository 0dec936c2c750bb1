/*
 * Lets local services answer later on the main thread, after a scripted real-time delay, and drops
 * answers whose sender is gone. Answers::Send wraps an answer in Guard and hands it to PostAfter,
 * which posts it directly or waits through PostWhen and Poll. Guards hold a weak_ptr to `alive_`,
 * so they notice the outbox's end without prolonging its life.
 */
#include "services/detail/answers.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/main_thread.h"

namespace services::detail {
namespace {

// Frame times are sums of 1/60 s; without this slack a 2 s wait could take a frame more.
constexpr double kSlack = 1e-9;

// Each miss posts a fresh check. The shared pointers carry one `ready` and one `fn` through the
// whole wait, so state kept inside them survives from frame to frame.
void Poll(std::shared_ptr<std::function<bool()>> ready, std::shared_ptr<std::function<void()>> fn) {
  engine::MainThread::Post([ready, fn] {
    if ((*ready)()) {
      (*fn)();
    } else {
      Poll(ready, fn);
    }
  });
}

}  // namespace

double RealNow() {
  if (engine::Engine::HasCurrent()) return engine::Engine::Current().realTime();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void PostWhen(std::function<bool()> ready, std::function<void()> fn) {
  Poll(std::make_shared<std::function<bool()>>(std::move(ready)),
       std::make_shared<std::function<void()>>(std::move(fn)));
}

void PostAfter(double realSeconds, std::function<void()> fn) {
  if (realSeconds <= 0) {
    engine::MainThread::Post(std::move(fn));
    return;
  }
  // Fixed once, at the call: a 2 s wait begun at 10 s is due at 12 s less the slack.
  double due = RealNow() + realSeconds - kSlack;
  PostWhen([due] { return RealNow() >= due; }, std::move(fn));
}

Status StatusOf(const Behaviour& behaviour, std::string_view usualFailure, std::string_view cancelName) {
  switch (behaviour.outcome) {
    case Outcome::Fail:
      return Status::Failure(behaviour.ReasonOr(usualFailure));
    case Outcome::Cancel:
      return Status::Failure(behaviour.ReasonOr(cancelName));
    // NeverAnswer would give Success here, but Send drops it before any answer runs.
    default:
      return Status::Success();
  }
}

void Answers::Send(const Behaviour& behaviour, std::function<void()> answer) const {
  if (behaviour.outcome == Outcome::NeverAnswer) return;
  PostAfter(behaviour.delaySeconds, Guard(std::move(answer)));
}

std::function<void()> Answers::Guard(std::function<void()> fn) const {
  std::weak_ptr<char> alive = alive_;
  return [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
}

std::function<bool()> Answers::GuardCondition(std::function<bool()> ready) const {
  std::weak_ptr<char> alive = alive_;
  return [alive, ready = std::move(ready)] { return alive.expired() || ready(); };
}

}  // namespace services::detail
