#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct PointerEvent;

/// Which entry points a component type overrides, so the frame only calls those.
enum PhaseBits : uint8_t {
  kPhaseUpdate = 1 << 0,
  kPhaseLateUpdate = 1 << 1,
  kPhaseFixedUpdate = 1 << 2,
  kPhaseFocus = 1 << 3,
  kPhasePause = 1 << 4,
  kPhaseQuit = 1 << 5,
};

/// Which contact callbacks a component type overrides: the physics world builds
/// and sends a contact only to those who listen for it.
enum ContactBits : uint8_t {
  kCollisionEnter = 1 << 0,
  kCollisionStay = 1 << 1,
  kCollisionExit = 1 << 2,
  kTriggerEnter = 1 << 3,
  kTriggerStay = 1 << 4,
  kTriggerExit = 1 << 5,
};

/// Which pointer callbacks a component type overrides.
enum PointerBits : uint8_t {
  kPointerDown = 1 << 0,
  kPointerUp = 1 << 1,
  kPointerEnter = 1 << 2,
  kPointerExit = 1 << 3,
  kPointerClick = 1 << 4,
  kPointerBeginDrag = 1 << 5,
  kPointerDrag = 1 << 6,
  kPointerEndDrag = 1 << 7,
};

/// Base of every behaviour. The engine calls the entry points at fixed moments
/// of the frame (see ARCHITECTURE.md). Overrides must be public: the engine
/// looks at which ones a type declares to skip the rest.
class Component : public Object {
 public:
  /// Lower runs first within a phase; a type shadows this to change its place.
  static constexpr int kExecutionOrder = 0;

  Component() = default;
  ~Component() override;

  // Components come from size-class pools, so those of one type lie side by
  // side and the frame loop walks memory in order.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size) noexcept;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  /// Switching calls OnEnable / OnDisable when the object is active.
  void enabled(bool on);
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  /// Runs the routine now up to its first wait; it ends with this component's object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Calls fn after `seconds` of game time, by name.
  void Invoke(std::string name, std::function<void()> fn, float seconds);
  void InvokeRepeating(std::string name, std::function<void()> fn, float seconds, float repeatRate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  int executionOrder() const { return executionOrder_; }
  /// Which pointer callbacks the component's type overrides (PointerBits): the
  /// UI sends each pointer event to the nearest object that takes it.
  uint8_t pointerHandlers() const { return pointerHandlers_; }
  /// Which contact callbacks the component's type overrides (ContactBits).
  uint8_t contactHandlers() const { return contactHandlers_; }
  bool isDestroyed() const { return destroyed_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;
  friend class Scene;

  // The whole base small, the hot flags last: a component and a few bytes of
  // its own share one 48-byte slot of the pool, so the frame loop, which reads
  // the flags and the vtable of every component, touches as little memory as
  // it can.
  GameObject* owner_ = nullptr;
  std::unique_ptr<std::vector<detail::RoutineTask*>> routines_;  // most components never start one
  int executionOrder_ = 0;
  uint8_t phases_ : 6 = 0;
  bool dying_ : 1 = false;  // queued for destruction or in a teardown: a second destroy does nothing
  uint8_t pointerHandlers_ = 0;
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;
  bool started_ : 1 = false;
  bool startQueued_ : 1 = false;
  bool awakeQueued_ : 1 = false;
  bool live_ : 1 = false;  // enabled, awoken and its object active in the hierarchy
  bool destroyed_ : 1 = false;
  bool runnable_ : 1 = false;  // live and started: one test for the frame loop
  uint8_t contactHandlers_ = 0;
  void SetLive(bool on) {
    live_ = on;
    runnable_ = live_ && started_;
  }
  void SetStarted() {
    started_ = true;
    runnable_ = live_;
  }
  std::vector<detail::RoutineTask*>& routines();
};

namespace detail {
template <class T>
constexpr uint8_t OverriddenPhases() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kPhaseUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kPhaseLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kPhaseFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>) m |= kPhaseFocus;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>) m |= kPhasePause;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>) m |= kPhaseQuit;
  return m;
}
template <class T>
constexpr uint8_t OverriddenContactHandlers() {
  using Collision = void (Component::*)(const Collision2D&);
  using Trigger = void (Component::*)(Collider2D&);
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), Collision>) m |= kCollisionEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), Collision>) m |= kCollisionStay;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit2D), Collision>) m |= kCollisionExit;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger>) m |= kTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger>) m |= kTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>) m |= kTriggerExit;
  return m;
}
template <class T>
constexpr uint8_t OverriddenPointerHandlers() {
  using Handler = void (Component::*)(const PointerEvent&);
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), Handler>) m |= kPointerDown;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerUp), Handler>) m |= kPointerUp;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerEnter), Handler>) m |= kPointerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerExit), Handler>) m |= kPointerExit;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerClick), Handler>) m |= kPointerClick;
  if constexpr (!std::is_same_v<decltype(&T::OnBeginDrag), Handler>) m |= kPointerBeginDrag;
  if constexpr (!std::is_same_v<decltype(&T::OnDrag), Handler>) m |= kPointerDrag;
  if constexpr (!std::is_same_v<decltype(&T::OnEndDrag), Handler>) m |= kPointerEndDrag;
  return m;
}
}  // namespace detail

}  // namespace engine
