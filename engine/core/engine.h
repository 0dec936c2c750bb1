#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

/// A part of the engine that runs at its own moments of the frame (physics,
/// tweens, rendering, input). Systems are made on first use by GetSystem.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Lower runs first at each moment.
  virtual int order() const { return 0; }
  /// Frame start: platform and input events.
  virtual void PollEvents() {}
  /// One physics step, after the FixedUpdates and the routines waiting for it.
  virtual void FixedStep(float /*dt*/) {}
  /// After the frame's routines, before LateUpdate (skeletal animation).
  virtual void Animate(float /*dt*/) {}
  /// After LateUpdate, on real time (tweens).
  virtual void AfterLateUpdate(float /*unscaledDt*/) {}
  /// Draws the frame.
  virtual void Render() {}
  /// Called before a scene's objects are destroyed.
  virtual void SceneUnloading(Scene&) {}
  /// The engine is shutting down; objects still exist.
  virtual void Shutdown() {}
};

/// The loop: owns time, scenes, routines and systems. One engine is current
/// at a time; components reach it through engine::Engine::Current().
class Engine {
 public:
  explicit Engine(std::unique_ptr<FrameClock> clock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  Time& time() { return time_; }
  /// Game and real time as doubles, for waits that must not drift.
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  /// Physics steps run so far, and frame ends begun so far: the moments the
  /// FixedStep and EndOfFrame waits count.
  long physicsSteps() const { return physicsSteps_; }
  long frameEnds() const { return frameEnds_; }
  /// How far game time is past the last physics step, in steps (0..1): where
  /// the drawn poses of moving bodies sit between their last two steps. Exact
  /// however long the game has run.
  double fixedStepFraction() const;

  void RunFrame();
  void RunFrames(int count);
  /// Runs frames until pred holds (checked before each frame); false when maxFrames ran out.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames);
  /// Runs until Quit is asked for.
  void Run();
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// The app is closing: OnApplicationQuit to every live component.
  void SendApplicationQuit();
  void SetApplicationFocus(bool focused);
  void SetApplicationPause(bool paused);

  template <class T>
  T& GetSystem() {
    if (T* s = FindSystem<T>()) return *s;
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    AddSystem(std::move(sys));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    // Found once per engine and type: systems live as long as their engine.
    const size_t slot = SystemSlot<T>();
    if (slot < found_.size() && found_[slot]) return static_cast<T*>(found_[slot]);
    for (auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) {
        if (found_.size() <= slot) found_.resize(slot + 1, nullptr);
        found_[slot] = t;
        return t;
      }
    }
    return nullptr;
  }
  void AddSystem(std::unique_ptr<EngineSystem> system);

  // Used by GameObject, Component and Scene.
  void Register(Component& c);
  void WakeOrQueue(Component& c);
  void QueueStart(Component& c);
  void RequestDestroy(GameObject& o, float delay);
  void RequestDestroy(Component& c, float delay);
  void AddInvoke(Component& owner, std::string name, std::function<void()> fn, float delay, float repeat);
  void CancelInvokes(const Component& owner, std::string_view name, bool all);
  bool HasInvoke(const Component& owner, std::string_view name, bool any) const;
  void OpenBuildScope() { ++buildDepth_; }
  void CloseBuildScope();
  /// Destroys a whole scene's objects now (scene change).
  void DestroySceneObjects(Scene& scene);
  void NotifySceneUnloading(Scene& scene);

 private:
  struct Invocation {
    Component* owner;
    Ref<Component> ref;
    std::string name;
    std::function<void()> fn;
    double due;
    float repeat;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due;
  };

  void AdvanceTime();
  void RunFixedSteps();
  void RunPendingStarts();
  void MergeAdded();
  template <void (Component::*Entry)()>
  void CallPhase(std::vector<Component*>& list);
  void RunInvokes();
  void RunDelayedDestroys();
  void ProcessDestroys();
  /// What one teardown destroys: objects (with their subtrees) and components.
  struct Teardown {
    std::vector<GameObject*> objects;
    std::vector<Component*> alone;  // components whose objects stay
    std::vector<Component*> all;    // every component, in callback order
  };
  void AddToTeardown(Teardown& t, GameObject& o);
  void TakeQueuedDestroys(Teardown& t);
  void RunTeardown(Teardown& t);
  void FreeTeardown(Teardown& t);
  void CompactLists();
  template <class F>
  void ForEachSystem(F&& call);
  void Broadcast(uint8_t phase, const std::function<void(Component&)>& call);

  std::unique_ptr<FrameClock> clock_;
  Time time_;
  double gameTime_ = 0, realTime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
  long physicsSteps_ = 0, frameEnds_ = 0;
  SceneManager scenes_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in the order they were made
  std::vector<EngineSystem*> sorted_;                   // by order()
  mutable std::vector<EngineSystem*> found_;            // by SystemSlot
  std::deque<std::vector<EngineSystem*>> walks_;        // ForEachSystem's copies, one per depth of nesting
  size_t walkDepth_ = 0;
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = nextSystemSlot_++;
    return slot;
  }
  static inline size_t nextSystemSlot_ = 0;

  std::vector<Component*> update_, lateUpdate_, fixedUpdate_, appEvents_;
  std::vector<Component*> added_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> awakeQueue_;
  std::vector<Invocation> invokes_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  bool listsDirty_ = false;
  int buildDepth_ = 0;
  bool quitRequested_ = false;
  bool shuttingDown_ = false;
  Engine* previous_ = nullptr;
};

template <class T>
T* FindObjectOfType(bool includeInactive) {
  auto& sm = Engine::Current().scenes();
  if (T* t = sm.active().FindObjectOfType<T>(includeInactive)) return t;
  return sm.persistent().FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  auto& sm = Engine::Current().scenes();
  sm.active().FindObjectsOfType<T>(out, includeInactive);
  sm.persistent().FindObjectsOfType<T>(out, includeInactive);
  return out;
}

}  // namespace engine
