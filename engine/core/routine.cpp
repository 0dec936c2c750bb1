/*
 * Runs coroutines in step with the engine's frame. Start wraps a coroutine in a task and resumes
 * it until its first co_await, which turns the awaited value into a Wait stored on the task;
 * ResumeAt later asks Due about the waits and resumes the tasks whose moment has come. Nested
 * routines share one task, whose leaf is the innermost coroutine, the one to resume. A running
 * coroutine can't be destroyed, so stopping it only sets cancelled, and Resume calls Finish once
 * it suspends.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = std::exchange(o.h_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

namespace detail {

namespace {
Wait Began(WaitKind kind) {
  Wait w;
  w.kind = kind;
  w.frame = time().frameCount;
  return w;
}
}  // namespace

Wait MakeWait(const NextFrame&) { return Began(WaitKind::NextFrame); }
Wait MakeWait(const EndOfFrame&) {
  Wait w = Began(WaitKind::EndOfFrame);
  w.moment = Engine::HasCurrent() ? Engine::Current().frameEnds() : 0;
  return w;
}
Wait MakeWait(const FixedStep&) {
  Wait w = Began(WaitKind::FixedStep);
  w.moment = Engine::HasCurrent() ? Engine::Current().physicsSteps() : 0;
  return w;
}
Wait MakeWait(const Frames& f) {
  Wait w = Began(WaitKind::Frames);
  w.untilFrame = w.frame + f.count;
  return w;
}
Wait MakeWait(const Seconds& s) {
  Wait w = Began(WaitKind::GameTime);
  w.until = (Engine::HasCurrent() ? Engine::Current().gameTime() : 0) + s.seconds;
  return w;
}
Wait MakeWait(const RealSeconds& s) {
  Wait w = Began(WaitKind::RealTime);
  w.until = (Engine::HasCurrent() ? Engine::Current().realTime() : 0) + s.seconds;
  return w;
}
Wait MakeWait(Until u) {
  Wait w = Began(WaitKind::Until);
  w.pred = std::move(u.pred);
  return w;
}
Wait MakeWait(While u) {
  Wait w = Began(WaitKind::While);
  w.pred = std::move(u.pred);
  return w;
}

bool RoutinePromise::IsReadyNow(const Wait& w) {
  switch (w.kind) {
    case WaitKind::Until:
      return w.pred();
    case WaitKind::While:
      return !w.pred();
    // A count of zero or less doesn't suspend at all.
    case WaitKind::Frames:
      return w.untilFrame <= w.frame;
    default:
      return false;
  }
}

void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) { h.promise().task->wait = std::move(wait); }

std::coroutine_handle<> ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
  auto h = child.handle();
  h.promise().parent = parent;
  // Set before the child runs, because its first wait is stored through this pointer.
  h.promise().task = parent.promise().task;
  parent.promise().task->leaf = h;
  return h;  // the child runs now, up to its first wait
}

void ChildAwaiter::await_resume() {
  auto h = child.handle();
  // A child's exception surfaces at the parent's co_await, where it can be caught; otherwise it
  // climbs to the top routine and Resume logs it.
  if (h && h.promise().error) std::rethrow_exception(h.promise().error);
}

std::coroutine_handle<> FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    // The parent continues inside the same resume() call, so a finished child costs no frame.
    p.task->leaf = p.parent;
    return p.parent;
  }
  p.task->done = true;
  return std::noop_coroutine();
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.handle()) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.isDestroyed()) {
    LogWarning("Routine couldn't be started because the game object '" + owner.name() + "' is inactive");
    return {};
  }
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = ++nextId_;
  task->owner = &owner;
  // From here on Finish destroys the coroutine; on the early returns above, the Routine parameter
  // does.
  task->top = routine.release();
  task->leaf = task->top;
  task->top.promise().task = task.get();
  detail::RoutineTask& t = *task;
  owner.routines().push_back(&t);
  tasks_.push_back(std::move(task));
  // The task is in both lists before its first run, so StopAll already finds it then. A routine
  // that ends without waiting still returns a non-zero id.
  Resume(t);
  return {t.id};
}

void RoutineScheduler::Resume(detail::RoutineTask& t) {
  t.wait = {};
  t.running = true;
  t.leaf.resume();
  t.running = false;
  if (t.done) {
    // Must come before Finish, which destroys the promise holding the error and clears the owner.
    if (auto& err = t.top.promise().error) {
      std::string who = t.owner ? t.owner->name() : std::string("?");
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        LogError("Exception in a routine of " + who + ": " + e.what());
      } catch (...) {
        LogError("Exception in a routine of " + who);
      }
    }
  }
  if (t.done || t.cancelled) Finish(t);
}

void RoutineScheduler::Finish(detail::RoutineTask& t) {
  // An empty top marks a finished task, so a second call does nothing. It is emptied before
  // destroy(), as destructors in the coroutine may call back into the scheduler.
  if (!t.top) return;
  if (t.owner) std::erase(t.owner->routines(), &t);
  t.owner = nullptr;
  t.done = true;
  auto top = std::exchange(t.top, {});
  t.leaf = {};
  top.destroy();  // destroys the awaited children with it
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& t : tasks_) {
    if (t->id != handle.id) continue;
    t->cancelled = true;
    if (!t->running) Finish(*t);
    return;
  }
}

void RoutineScheduler::StopAll(Component& owner) {
  if (!owner.routines_) return;
  // A copy, because Finish erases from the owner's list during the loop.
  auto mine = *owner.routines_;
  for (detail::RoutineTask* t : mine) {
    t->cancelled = true;
    if (!t->running) Finish(*t);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& t : tasks_) {
    if (t->id == handle.id) return t->top && !t->cancelled;
  }
  return false;
}

size_t RoutineScheduler::activeCount() const {
  return static_cast<size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->top && !t->cancelled; }));
}

bool RoutineScheduler::Due(const detail::Wait& w, Moment m) const {
  using detail::WaitKind;
  const Engine& e = Engine::Current();
  const long frame = time().frameCount;
  switch (w.kind) {
    case WaitKind::FixedStep:
      // A wait that recorded 7 steps is due once the count reaches 8, so one begun in FixedUpdate
      // catches that step and one begun after it waits for the next.
      return m == Moment::Fixed && e.physicsSteps() > w.moment;
    case WaitKind::EndOfFrame:
      return m == Moment::EndOfFrame && e.frameEnds() > w.moment;
    default:
      break;
  }
  // Keeps the remaining waits from ending in the frame they began in.
  if (m != Moment::Frame || frame <= w.frame) return false;
  switch (w.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Frames:
      return frame >= w.untilFrame;
    case WaitKind::GameTime:
      // The tolerance absorbs rounding: frame times that add up to just under 0.5 would otherwise
      // cost Seconds{0.5f} an extra frame.
      return e.gameTime() + 1e-6 >= w.until;
    case WaitKind::RealTime:
      return e.realTime() + 1e-6 >= w.until;
    case WaitKind::Until:
      return w.pred();
    case WaitKind::While:
      return !w.pred();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeAt(Moment m) {
  // Routines started meanwhile have set their waits in this frame, so they are not due.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    // Resuming may append to tasks_, so the loop goes by index, and t refers to the heap object,
    // which doesn't move.
    detail::RoutineTask& t = *tasks_[i];
    if (!t.top || t.cancelled || t.running) continue;
    bool due = false;
    try {
      due = Due(t.wait, m);
    } catch (const std::exception& ex) {
      LogError(std::string("Exception in a routine's wait condition: ") + ex.what());
      t.cancelled = true;
      Finish(t);
      continue;
    }
    if (due) Resume(t);
  }
  Collect();
}

void RoutineScheduler::Collect() {
  // Stable, so that the remaining routines keep resuming in start order. The dead ones are
  // destroyed only after tasks_ has been shortened.
  auto dead = std::stable_partition(tasks_.begin(), tasks_.end(), [](auto& t) { return t->top != nullptr; });
  std::vector<std::unique_ptr<detail::RoutineTask>> gone(std::make_move_iterator(dead),
                                                         std::make_move_iterator(tasks_.end()));
  tasks_.erase(dead, tasks_.end());
}

void RoutineScheduler::StopEverything() {
  for (auto& t : tasks_) {
    t->cancelled = true;
    if (!t->running) Finish(*t);
  }
  Collect();
}

}  // namespace engine
