#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/future.h"
#include "engine/core/object.h"

namespace engine {

class Component;

// What a routine can wait for (co_await one of these).
struct NextFrame {};
/// Resumes at the end of this frame, after drawing (at the next one when begun at a frame end).
struct EndOfFrame {};
/// Resumes after the next physics step and its contact callbacks (the one of
/// this fixed step when begun inside FixedUpdate).
struct FixedStep {};
/// Resumes in the frame `count` frames later.
struct Frames {
  int count;
};
/// Game seconds: stalls while timeScale is 0.
struct Seconds {
  float seconds;
};
/// Real seconds: goes on while the game is paused.
struct RealSeconds {
  float seconds;
};
/// Resumes once pred() is true (at once if it already is).
struct Until {
  std::function<bool()> pred;
};
/// Resumes once pred() is false (at once if it already is).
struct While {
  std::function<bool()> pred;
};

namespace detail {
struct RoutinePromise;
struct RoutineTask;
}  // namespace detail

/// A resumable routine: a C++20 coroutine returning Routine. It runs
/// synchronously up to its first co_await when started, belongs to the component
/// that started it and ends with it (deactivation or destruction).
///
/// g++ 12 destroys a temporary that a co_await operand materialises twice (a
/// lambda with a std::string capture inside `co_await Until{...}`, a string
/// built in the operand). Keep such operands to trivially destructible pieces:
/// lambdas that capture by reference or capture plain values, numbers, handles;
/// build anything else in a named local first. Futures returned by a call are fine.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle release() { return std::exchange(h_, {}); }
  Handle handle() const { return h_; }

 private:
  Handle h_;
};

/// Identifies a started routine for StopRoutine; empty when it never started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, Frames, GameTime, RealTime, FixedStep, Until, While };

struct Wait {
  WaitKind kind = WaitKind::None;
  long frame = 0;  // frame in which the wait began
  long untilFrame = 0;
  long moment = 0;  // physics steps or frame ends passed when it began
  double until = 0;
  std::function<bool()> pred;
};

struct RoutineTask {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::coroutine_handle<RoutinePromise> top;
  std::coroutine_handle<RoutinePromise> leaf;
  Wait wait;
  bool running = false;
  bool cancelled = false;
  bool done = false;
};

Wait MakeWait(const NextFrame&);
Wait MakeWait(const EndOfFrame&);
Wait MakeWait(const FixedStep&);
Wait MakeWait(const Frames&);
Wait MakeWait(const Seconds&);
Wait MakeWait(const RealSeconds&);
Wait MakeWait(Until);
Wait MakeWait(While);

struct WaitAwaiter {
  Wait wait;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
  void await_resume() const noexcept {}
};

struct ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.handle() || child.handle().done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent);
  void await_resume();
};

template <class T>
struct FutureAwaiter {
  Future<T> future;
  bool await_ready() const noexcept { return future.IsDone(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
  decltype(auto) await_resume() const {
    if constexpr (!std::is_void_v<T>) return future.Get();
  }
};

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
  void await_resume() const noexcept {}
};

struct RoutinePromise {
  RoutineTask* task = nullptr;
  std::coroutine_handle<RoutinePromise> parent;
  std::exception_ptr error;

  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  template <class W>
  requires requires(W w) { MakeWait(w); }
  WaitAwaiter await_transform(W w) {
    WaitAwaiter a{MakeWait(std::move(w))};
    a.ready = IsReadyNow(a.wait);
    return a;
  }
  ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{std::move(child)}; }
  template <class T>
  FutureAwaiter<T> await_transform(Future<T> f) {
    return FutureAwaiter<T>{std::move(f)};
  }

  static bool IsReadyNow(const Wait& w);
};

template <class T>
void FutureAwaiter<T>::await_suspend(std::coroutine_handle<RoutinePromise> h) {
  Future<T> f = future;
  WaitAwaiter inner{MakeWait(Until{[f] { return f.IsDone(); }})};
  inner.await_suspend(h);
}

}  // namespace detail

/// Runs every routine of the engine at its wait's moment of the frame.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  enum class Moment { Fixed, Frame, EndOfFrame };
  void ResumeAt(Moment moment);
  size_t activeCount() const;
  void StopEverything();

 private:
  void Resume(detail::RoutineTask& task);
  void Finish(detail::RoutineTask& task);
  void Collect();
  bool Due(const detail::Wait& w, Moment m) const;

  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
  uint64_t nextId_ = 0;
};

}  // namespace engine
