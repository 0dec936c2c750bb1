/*
 * Runs the frame and the life of components. New components wait in added_ until a phase merges
 * them into lists sorted by execution order; waking goes through Awake and OnEnable to a queued
 * Start, and only live, started components get the frame phases. Destroy requests are only queued:
 * a teardown makes the OnDisable and OnDestroy calls for the whole set, purges the lists that hold
 * plain pointers, and then frees the memory. Systems are called between the phases, in the order
 * they sort by.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/safe_call.h"

namespace engine {
namespace {

Engine* g_current = nullptr;
Time g_fallbackTime;

// Equal orders compare as neither before the other, so the stable sorts and upper_bound inserts
// keep such components in the order they were added.
bool Before(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return false;
}

}  // namespace

Time& time() { return g_current ? g_current->time() : g_fallbackTime; }

// Remembers the engine it replaces, so engines that overlap must be destroyed in reverse order of
// creation for g_current to be restored correctly.
Engine::Engine(std::unique_ptr<FrameClock> clock) : clock_(std::move(clock)), previous_(g_current) { g_current = this; }

// The order matters: systems shut down while the scenes still exist, and g_current changes last
// because component callbacks and Component's own methods reach the engine through Current.
Engine::~Engine() {
  shuttingDown_ = true;
  ForEachSystem([](EngineSystem& s) { s.Shutdown(); });
  DestroySceneObjects(scenes_.active());
  DestroySceneObjects(scenes_.persistent());
  routines_.StopEverything();
  sorted_.clear();
  found_.clear();
  systems_.clear();
  g_current = previous_;
}

// Needs an engine to exist; HasCurrent tells whether one does.
Engine& Engine::Current() { return *g_current; }

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  EngineSystem* added = system.get();
  systems_.push_back(std::move(system));
  // Inserts after systems of equal order, so those keep the order they were added in.
  sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), added,
                                  [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); }),
                 added);
}

template <class F>
void Engine::ForEachSystem(F&& call) {
  // A system may be made inside another's callback: walk a copy of the list.
  // The copies are kept, one per depth of nesting, so a walk allocates nothing.
  if (walks_.size() <= walkDepth_) walks_.emplace_back();
  std::vector<EngineSystem*>& walk = walks_[walkDepth_];
  walk.assign(sorted_.begin(), sorted_.end());
  // Lowers the depth again even when a system's callback throws.
  struct Depth {
    size_t& depth;
    explicit Depth(size_t& d) : depth(++d) {}
    ~Depth() { --depth; }
  } depth(walkDepth_);
  for (EngineSystem* s : walk) call(*s);
}

// ---- registration and wake-up ----

void Engine::Register(Component& c) { added_.push_back(&c); }

// Wakes the component at once, or queues it while a build scope is open so that a group of objects
// is complete before the first Awake runs.
void Engine::WakeOrQueue(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  if (buildDepth_ > 0) {
    if (!c.awakeQueued_) {
      c.awakeQueued_ = true;
      awakeQueue_.push_back(&c);
    }
    return;
  }
  c.awakeQueued_ = false;
  // Set before the call, so a nested attempt to wake the same component from its Awake does
  // nothing.
  c.awoken_ = true;
  detail::SafeCall(c.name(), "Awake", [&] { c.Awake(); });
  // Awake may have destroyed the component or deactivated its object; then there is no OnEnable
  // here.
  if (c.destroyed_ || !c.owner_->activeInHierarchy()) return;
  if (c.enabled_) {
    c.SetLive(true);
    detail::SafeCall(c.name(), "OnEnable", [&] { c.OnEnable(); });
  }
  if (c.live_) QueueStart(c);
}

void Engine::CloseBuildScope() {
  if (--buildDepth_ > 0) return;
  // Waking may open scopes of its own; those wake their objects when they close.
  while (!awakeQueue_.empty()) {
    // Takes the queue away before walking it, since an Awake can queue more; the outer loop picks
    // those up.
    auto batch = std::move(awakeQueue_);
    awakeQueue_.clear();
    std::stable_sort(batch.begin(), batch.end(), Before);
    for (Component* c : batch) {
      // A cleared flag means the component was woken directly in the meantime.
      if (!c->awakeQueued_) continue;
      c->awakeQueued_ = false;
      // A component on an inactive object leaves the queue unwoken, with its flag cleared so that
      // it can be queued again later.
      if (c->owner_->activeInHierarchy()) WakeOrQueue(*c);
    }
  }
}

void Engine::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.push_back(&c);
}

// Loops until the queue is empty, so components that become live inside a Start get their own
// Start in the same call.
void Engine::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    std::stable_sort(batch.begin(), batch.end(), Before);
    for (Component* c : batch) {
      c->startQueued_ = false;
      if (c->destroyed_ || c->started_ || !c->live_) continue;  // requeued when it becomes live
      // Marked before the call, so a Start that throws is not run a second time.
      c->SetStarted();
      detail::SafeCall(c->name(), "Start", [&] { c->Start(); });
    }
  }
}

// Appends when the order allows and otherwise searches for the place: with orders 0, 0, 5 in the
// list, a new 0 goes in third, ahead of the 5. Application events keep the order of registration
// instead.
void Engine::MergeAdded() {
  if (added_.empty()) return;
  auto insert = [](std::vector<Component*>& list, Component* c) {
    if (list.empty() || !Before(c, list.back())) {
      list.push_back(c);
    } else {
      list.insert(std::upper_bound(list.begin(), list.end(), c, Before), c);
    }
  };
  for (Component* c : added_) {
    if (c->destroyed_) continue;
    if (c->phases_ & kPhaseUpdate) insert(update_, c);
    if (c->phases_ & kPhaseLateUpdate) insert(lateUpdate_, c);
    if (c->phases_ & kPhaseFixedUpdate) insert(fixedUpdate_, c);
    if (c->phases_ & (kPhaseFocus | kPhasePause | kPhaseQuit)) appEvents_.push_back(c);
  }
  added_.clear();
}

template <void (Component::*Entry)()>
void Engine::CallPhase(std::vector<Component*>& list) {
  MergeAdded();
  // Components added meanwhile go to added_, so the list stays put.
  const size_t n = list.size();
  Component* const* items = list.data();
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    // Tested at the moment of the call, so a component disabled earlier in the same phase is
    // skipped.
    if (!c->runnable_) continue;
    // The try sits inside the loop so that one failing component does not cost the others their
    // call.
    try {
      (c->*Entry)();
    } catch (const std::exception& e) {
      LogError("Exception in " + c->name() + ": " + e.what());
    } catch (...) {
      LogError("Exception in " + c->name());
    }
  }
}

void Engine::Broadcast(uint8_t phase, const std::function<void(Component&)>& call) {
  MergeAdded();
  // Walks a copy because a callback may start another broadcast, whose merge can grow appEvents_.
  auto list = appEvents_;
  for (Component* c : list) {
    // Tests live_ and not runnable_, so a component still waiting for its Start also gets
    // application events.
    if (c->destroyed_ || !c->live_ || !(c->phases_ & phase)) continue;
    detail::SafeCall(c->name(), "application event", [&] { call(*c); });
  }
}

void Engine::SetApplicationFocus(bool focused) {
  Broadcast(kPhaseFocus, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SetApplicationPause(bool paused) {
  Broadcast(kPhasePause, [paused](Component& c) { c.OnApplicationPause(paused); });
}

// ---- the frame ----

void Engine::AdvanceTime() {
  double real = clock_->NextFrame(time_.targetFrameRate);
  // Caps a long stall before anything is derived from it: with a maximum of 0.25, a frame of 2
  // seconds counts as 0.25 in real time as well as game time.
  real = std::clamp(real, 0.0, static_cast<double>(time_.maximumDeltaTime));
  // The running totals are doubles and the float fields are copies of them, so float rounding does
  // not build up from frame to frame.
  realTime_ += real;
  time_.unscaledDeltaTime = static_cast<float>(real);
  time_.unscaledTime = static_cast<float>(realTime_);
  time_.realtimeSinceStartup = realTime_;
  // A negative time scale counts as 0, so game time can stop but not run backwards.
  double dt = static_cast<double>(time_.unscaledDeltaTime) * std::max(0.f, time_.timeScale);
  gameTime_ += dt;
  time_.deltaTime = static_cast<float>(dt);
  time_.time = static_cast<float>(gameTime_);
  ++time_.frameCount;
}

void Engine::RunFixedSteps() {
  const float fdt = time_.fixedDeltaTime;
  // Without a positive step the loop below would never use up the accumulator.
  if (fdt <= 0) return;
  // Time left over is carried to the next frame: 0.05 gathered at a step of 0.02 gives two steps
  // and leaves 0.01.
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  const float frameTime = time_.time;
  int steps = 0;
  // The small tolerance keeps rounding from pushing a step that is due into the next frame. It can
  // leave the accumulator a hair below zero, which fixedStepFraction clamps away.
  while (fixedAccumulator_ + 1e-9 >= fdt) {
    fixedAccumulator_ -= fdt;
    fixedTime_ += fdt;
    time_.inFixedTimeStep = true;
    // Code run within a step reads the fixed step and fixed time from the usual fields; the
    // frame's own values are put back after the loop.
    time_.deltaTime = fdt;
    time_.time = time_.fixedTime = static_cast<float>(fixedTime_);
    CallPhase<&Component::FixedUpdate>(fixedUpdate_);
    ForEachSystem([fdt](EngineSystem& s) { s.FixedStep(fdt); });
    ++physicsSteps_;
    routines_.ResumeAt(RoutineScheduler::Moment::Fixed);
    if (++steps >= 64) {  // never spiral: drop what a slow frame could not catch up
      fixedAccumulator_ = 0;
      break;
    }
  }
  time_.inFixedTimeStep = false;
  time_.deltaTime = frameDelta;
  time_.time = frameTime;
}

double Engine::fixedStepFraction() const {
  const double fdt = time_.fixedDeltaTime;
  // How far time has moved towards the next step: 0.005 left at a step of 0.02 gives 0.25. With
  // fixed steps turned off it is 1.
  return fdt > 0 ? std::clamp(fixedAccumulator_ / fdt, 0.0, 1.0) : 1.0;
}

void Engine::RunFrame() {
  ForEachSystem([](EngineSystem& s) { s.PollEvents(); });
  MainThread::RunPending();
  AdvanceTime();
  // Starts run before the fixed steps so new components take part in them.
  RunPendingStarts();
  RunFixedSteps();
  // Catches components that became live during the fixed steps, before Update. One made in Update
  // itself waits for the next frame's starts, and so does its first LateUpdate.
  RunPendingStarts();
  CallPhase<&Component::Update>(update_);
  routines_.ResumeAt(RoutineScheduler::Moment::Frame);
  RunInvokes();
  // Only moves due requests into the destroy queues; the objects remain until ProcessDestroys,
  // after rendering and the end-of-frame routines.
  RunDelayedDestroys();
  ForEachSystem([this](EngineSystem& s) { s.Animate(time_.deltaTime); });
  CallPhase<&Component::LateUpdate>(lateUpdate_);
  ForEachSystem([this](EngineSystem& s) { s.AfterLateUpdate(time_.unscaledDeltaTime); });
  ForEachSystem([](EngineSystem& s) { s.Render(); });
  ++frameEnds_;
  routines_.ResumeAt(RoutineScheduler::Moment::EndOfFrame);
  ProcessDestroys();
  scenes_.ProcessFrameEnd();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

// Checks the condition before each frame and once more after the last, so a limit of 0 still tests
// it once.
bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    RunFrame();
  }
  return pred();
}

void Engine::Run() {
  while (!quitRequested_) RunFrame();
}

void Engine::SendApplicationQuit() {
  Broadcast(kPhaseQuit, [](Component& c) { c.OnApplicationQuit(); });
}

// ---- invokes ----

void Engine::AddInvoke(Component& owner, std::string name, std::function<void()> fn, float delay, float repeat) {
  // The plain pointer identifies the owner in comparisons, while the Ref tells whether it still
  // exists. Negative delays and repeats count as 0.
  invokes_.push_back(Invocation{&owner, Ref<Component>(owner), std::move(name), std::move(fn),
                                gameTime_ + std::max(0.f, delay), std::max(0.f, repeat)});
}

void Engine::CancelInvokes(const Component& owner, std::string_view name, bool all) {
  for (auto& inv : invokes_) {
    // Only marks the entry, because this may be called from an invoked function while RunInvokes
    // walks the vector; the erasing happens at the end of that walk.
    if (inv.owner == &owner && (all || inv.name == name)) inv.cancelled = true;
  }
}

bool Engine::HasInvoke(const Component& owner, std::string_view name, bool any) const {
  for (auto& inv : invokes_) {
    if (!inv.cancelled && inv.owner == &owner && inv.ref && (any || inv.name == name)) return true;
  }
  return false;
}

void Engine::RunInvokes() {
  // Goes by index against the current size, so an invoke added by a call is reached in the same
  // pass, and runs at once if its delay is 0.
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled || !invokes_[i].ref) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (gameTime_ + 1e-6 < invokes_[i].due) continue;
    std::function<void()> fn = invokes_[i].fn;  // the call may add invokes and move the vector
    std::string who = invokes_[i].owner->name() + "." + invokes_[i].name;
    if (invokes_[i].repeat > 0) {
      // Counts from the previous due time to hold the rhythm: due at 1.0 with a repeat of 0.5 and
      // run at 1.1, it is next due at 1.5. A pass runs an entry at most once, so missed calls are
      // made up in later frames.
      invokes_[i].due += invokes_[i].repeat;
    } else {
      // Retired before the call, so the function can schedule itself again under the same name.
      invokes_[i].cancelled = true;
    }
    detail::SafeCall(who, "Invoke", fn);
  }
  std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled; });
}

// ---- destruction ----

void Engine::RequestDestroy(GameObject& o, float delay) {
  if (delay > 0) {
    // Held through a Ref because the object may be gone by the time the delay ends.
    delayedDestroys_.push_back({Ref<GameObject>(o), {}, gameTime_ + delay});
    return;
  }
  if (o.destroying_) return;
  o.destroying_ = true;
  destroyObjects_.push_back(&o);
}

void Engine::RequestDestroy(Component& c, float delay) {
  if (delay > 0) {
    delayedDestroys_.push_back({{}, Ref<Component>(c), gameTime_ + delay});
    return;
  }
  // When the owner is being destroyed, its teardown takes this component along.
  if (c.destroyed_ || c.dying_ || c.owner_->destroying_) return;
  c.dying_ = true;
  destroyComponents_.push_back(&c);
}

void Engine::RunDelayedDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    auto& d = delayedDestroys_[i];
    // An entry whose target no longer exists is not kept waiting; it falls through and is removed.
    if (gameTime_ + 1e-6 < d.due && (d.object || d.component)) {
      ++i;
      continue;
    }
    // Copied because the erase invalidates d.
    DelayedDestroy due = d;
    delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    if (due.object) RequestDestroy(*due.object, 0);
    if (due.component) RequestDestroy(*due.component, 0);
  }
}

void Engine::ProcessDestroys() {
  if (destroyObjects_.empty() && destroyComponents_.empty()) return;
  Teardown t;
  RunTeardown(t);
}

void Engine::DestroySceneObjects(Scene& scene) {
  // Objects made in the scene by a teardown's callbacks go in the next round.
  while (!scene.objects_.empty()) {
    Teardown t;
    for (auto& o : scene.objects_) {
      if (o->destroying_) continue;  // queued: the teardown takes it from the queue
      o->destroying_ = true;
      AddToTeardown(t, *o);
    }
    RunTeardown(t);
  }
}

// Gathers the subtree with an explicit stack. The dying_ and destroying_ flags are set on entry,
// so nothing is added twice.
void Engine::AddToTeardown(Teardown& t, GameObject& root) {
  // `root` is flagged already; its subtree joins unless some part of it is queued on its own.
  std::vector<GameObject*> pending{&root};
  while (!pending.empty()) {
    GameObject* o = pending.back();
    pending.pop_back();
    t.objects.push_back(o);
    for (auto& c : o->components_) {
      if (c->dying_) continue;
      c->dying_ = true;
      t.all.push_back(c.get());
    }
    for (Transform* child : o->transform_.children()) {
      GameObject& g = child->gameObject();
      if (g.destroying_) continue;
      g.destroying_ = true;
      pending.push_back(&g);
    }
  }
}

void Engine::TakeQueuedDestroys(Teardown& t) {
  auto components = std::move(destroyComponents_);
  destroyComponents_.clear();
  for (Component* c : components) {
    t.all.push_back(c);
    // Its owner survives, so the component must be taken out of it individually; otherwise it is
    // freed together with the object.
    if (!c->owner_->destroying_) t.alone.push_back(c);
  }
  auto objects = std::move(destroyObjects_);
  destroyObjects_.clear();
  for (GameObject* o : objects) AddToTeardown(t, *o);
  // Callbacks may have added components or children to dying objects: they go too.
  for (size_t i = 0; i < t.objects.size(); ++i) {
    // Refers to the object and not to the vector slot, so it stays valid when AddToTeardown grows
    // t.objects.
    GameObject& o = *t.objects[i];
    for (auto& c : o.components_) {
      if (c->dying_) continue;
      c->dying_ = true;
      t.all.push_back(c.get());
    }
    for (Transform* child : o.transform_.children()) {
      GameObject& g = child->gameObject();
      if (g.destroying_) continue;
      g.destroying_ = true;
      AddToTeardown(t, g);
    }
  }
}

void Engine::RunTeardown(Teardown& t) {
  // Whatever the callbacks destroy joins this teardown before anything is freed,
  // so no callback can reach a component that is gone.
  size_t done = 0;
  TakeQueuedDestroys(t);
  while (done < t.all.size()) {
    // Each round covers the components gathered since the last one. All their OnDisable calls come
    // before the first OnDestroy, so during OnDisable the others in the round have not been
    // through OnDestroy yet.
    const size_t end = t.all.size();
    for (size_t i = done; i < end; ++i) {
      Component* c = t.all[i];
      if (!c->live_) continue;
      c->SetLive(false);
      detail::SafeCall(c->name(), "OnDisable", [&] { c->OnDisable(); });
    }
    for (size_t i = done; i < end; ++i) {
      Component* c = t.all[i];
      // Routines and invokes end before OnDestroy, and for components that never woke as well;
      // those get no OnDestroy.
      routines_.StopAll(*c);
      CancelInvokes(*c, {}, true);
      if (c->awoken_ && !c->destroyed_) detail::SafeCall(c->name(), "OnDestroy", [&] { c->OnDestroy(); });
      c->destroyed_ = true;
    }
    done = end;
    TakeQueuedDestroys(t);
  }
  FreeTeardown(t);
}

void Engine::FreeTeardown(Teardown& t) {
  // Must come before any freeing, since it reads destroyed_ through the plain pointers in the
  // lists.
  CompactLists();
  // Components destroyed on their own leave their objects.
  for (Component* c : t.alone) {
    GameObject& owner = *c->owner_;
    std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
    // The object's mask is the union of its components' masks, so it is rebuilt from those that
    // remain.
    owner.contactHandlers_ = 0;
    for (auto& rest : owner.components_) owner.contactHandlers_ |= rest->contactHandlers_;
  }
  // Objects: unlink the whole set from the hierarchy first, then free it.
  for (GameObject* o : t.objects) {
    Transform& tr = o->transform_;
    // Only a parent that survives needs its child list mended; links within the set are simply
    // cleared below.
    if (tr.parent_ && !tr.parent_->owner_->destroying_) tr.DetachFromParent();
  }
  for (GameObject* o : t.objects) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  // Sorted by address so that membership is a binary search; t.objects keeps its own order.
  std::vector<GameObject*> sorted = t.objects;
  std::sort(sorted.begin(), sorted.end());
  auto inSet = [&](const GameObject* o) { return std::binary_search(sorted.begin(), sorted.end(), o); };
  std::vector<Scene*> scenes;
  for (GameObject* o : t.objects) {
    // The scenes are collected now because scene_ cannot be read once the objects are freed.
    if (std::find(scenes.begin(), scenes.end(), o->scene_) == scenes.end()) scenes.push_back(o->scene_);
  }
  for (Scene* s : scenes) {
    // The roots go first, since erasing from objects_ is what frees the objects.
    std::erase_if(s->roots_, inSet);
    std::erase_if(s->objects_, [&](auto& p) { return inSet(p.get()); });
  }
}

void Engine::NotifySceneUnloading(Scene& scene) {
  ForEachSystem([&scene](EngineSystem& s) { s.SceneUnloading(scene); });
}

void Engine::CompactLists() {
  auto dead = [](Component* c) { return c->destroyed_; };
  for (auto* list : {&update_, &lateUpdate_, &fixedUpdate_, &appEvents_, &added_, &pendingStart_, &awakeQueue_}) {
    std::erase_if(*list, dead);
  }
}

}  // namespace engine
