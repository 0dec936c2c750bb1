#pragma once

#include "engine/core/future.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

/// Real seconds a start-up waits for an outside service before it takes the
/// silence as a failure. The splash holds its hand-over until every start-up
/// has reported, so a service that never answers must not hold it for good.
inline constexpr float kServiceTimeLimit = 10;

/// Resumes once `answer` is done or `limitSeconds` of real time have passed,
/// whichever comes first; the caller then reads `answer.IsDone()`.
template <class T>
engine::Routine AwaitServiceAnswer(engine::Future<T> answer, float limitSeconds = kServiceTimeLimit) {
  const double until = engine::time().realtimeSinceStartup + limitSeconds;
  // A frame loop rather than Until: g++ 12 destroys a co_await temporary that
  // holds a shared state twice.
  while (!answer.IsDone() && engine::time().realtimeSinceStartup < until) co_await engine::NextFrame{};
}
