#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {
class Transform;
}

namespace engine::tween {

class Sequence;
class TweenSystem;

enum class LoopType {
  Restart,      ///< every loop plays from the start again
  Yoyo,         ///< every other loop plays backwards
  Incremental,  ///< every loop continues from where the last one ended
};

/// What Kill, Complete and IsTweening look for: an id (a number, a text or an
/// object) or a target object. A key made from an object matches tweens whose
/// id or whose target is that object.
class TweenKey {
 public:
  TweenKey() = default;
  template <std::integral I>
  TweenKey(I id) : value_(static_cast<long long>(id)) {}               // NOLINT
  TweenKey(std::string id) : value_(std::move(id)) {}                  // NOLINT
  TweenKey(const char* id) : value_(std::string(id)) {}                // NOLINT
  TweenKey(std::string_view id) : value_(std::string(id)) {}           // NOLINT
  TweenKey(const Object& o) : value_(static_cast<const void*>(&o)) {}  // NOLINT
  TweenKey(const Object* o) : value_(static_cast<const void*>(o)) {}   // NOLINT
  /// A transform stands for its game object.
  TweenKey(const Transform& t);  // NOLINT

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  const void* object() const;
  bool operator==(const TweenKey&) const = default;
  size_t hash() const { return std::hash<decltype(value_)>{}(value_); }

 private:
  std::variant<std::monostate, long long, std::string, const void*> value_;
};

/// A running animation: a tweener of one value or a sequence of tweens. Made by
/// tween::To and the helpers, owned by the tween system; the reference returned
/// is for setting options in the same statement. Keep a TweenHandle to talk to
/// a tween later: the tween is freed once it completes or is killed.
///
/// Every tween runs on real time (unaffected by the game's time scale), starts
/// playing after its delay, takes its start value when it starts playing, and
/// dies silently (no callbacks) once its target or its owner (SetLink) is
/// destroyed. A tween with neither dies at the next scene change, unless it is
/// made to outlive scenes on purpose (KeepAcrossScenes): its callbacks would
/// otherwise reach into a scene that is gone.
class Tween {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  /// Real seconds before the tween starts playing.
  Tween& SetDelay(float seconds);
  /// Ease::Unset keeps the ease the tween has (the package default when it was made).
  Tween& SetEase(Ease ease);
  /// A custom ease: maps 0..1 to the eased fraction.
  Tween& SetEase(std::function<float(float)> curve);
  /// A keyframed curve over 0..1; an empty curve keeps the current ease.
  Tween& SetEase(const AnimationCurve& curve);
  /// loops = -1 plays forever. A nested tween cannot loop forever (it plays once).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(TweenKey id);
  Tween& SetTarget(const Object& target);
  Tween& SetTarget(const Transform& target);
  /// Binds the tween to the object or component that made it (its callbacks
  /// usually reach into it): the tween dies silently with it. Unlike the
  /// target, the owner is no key for Kill or IsTweening.
  Tween& SetLink(const Object& owner);
  /// A tween with no target and no owner survives scene changes only when asked.
  Tween& KeepAcrossScenes(bool keep = true);
  /// The end value counts from the start value (a move "by").
  Tween& SetRelative(bool relative = true);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  /// Stops where it is; with complete = true it first jumps to its end.
  void Kill(bool complete = false);
  /// Jumps to the end and calls OnUpdate and OnComplete (OnStart does not run if
  /// it had not started). Endless tweens ignore it.
  void Complete();
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  /// Neither completed nor killed (true during the delay).
  bool IsActive() const { return !killed_ && !complete_; }
  /// Active, not paused and past its delay.
  bool IsPlaying() const;
  bool IsComplete() const { return complete_; }
  bool IsPaused() const { return paused_; }
  bool isSequenced() const { return parent_ != nullptr; }
  /// Seconds of one loop, or of all of them (infinity for endless ones), without the delay.
  float Duration(bool includeLoops = true) const;
  /// Seconds played past the delay.
  float Elapsed() const;
  float delay() const { return delay_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  bool isRelative() const { return relative_; }
  const TweenKey& id() const { return id_; }
  const void* target() const { return target_; }
  uint64_t serial() const { return serial_; }
  /// Neither a target nor an owner ties it to an object.
  bool isUnbound() const { return !target_ && !hasLink_; }
  bool keepsAcrossScenes() const { return keepAcrossScenes_; }

 protected:
  Tween() = default;
  /// Takes the start values; runs once, when the tween first plays.
  virtual void Startup() = 0;
  /// Shows loop `loop` at fraction u (0..1) of it; `fire` tells whether nested
  /// callbacks may run (not while a sequence plays backwards).
  virtual void Render(float u, int loop, bool fire) = 0;
  virtual float LoopDuration() const { return duration_; }
  /// Back to the state before it first played (used when a sequence restarts).
  virtual void Rewind(bool render);

  float Eased(float t) const;
  /// Its target and its owner (those it has) still exist.
  bool TargetAlive() const;
  void Fire(const std::function<void()>& fn, const char* what);

  float duration_ = 0;
  bool relative_ = false;

 private:
  friend class Sequence;
  friend class TweenSystem;
  friend class TweenHandle;

  /// A root tween's step of real time.
  void Step(double dt);
  /// Plays to position p (seconds past the delay), firing callbacks when asked.
  void Advance(double p, bool fire);
  /// Inside a sequence: plays to local position p (delay included).
  void NestedGoto(double p, bool fire);
  float FullLength() const;  // delay + all loops

  TweenSystem* system_ = nullptr;
  Sequence* parent_ = nullptr;
  uint64_t serial_ = 0;
  size_t rootSlot_ = 0;  // where it sits in the system's list of root tweens
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  std::function<float(float)> customEase_;
  TweenKey id_;
  const void* target_ = nullptr;
  uint32_t targetSlot_ = 0, targetGeneration_ = 0;
  uint32_t linkSlot_ = 0, linkGeneration_ = 0;
  bool hasLink_ = false;
  bool keepAcrossScenes_ = false;
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_;
  double elapsed_ = 0;  // real seconds since it was made, delay included
  int completedLoops_ = 0;
  bool startedUp_ = false;
  bool startFired_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool paused_ = false;
};

/// A tween handle that is safe to keep: empty once the tween is gone.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(const Tween& t) : serial_(t.serial()) {}  // NOLINT
  Tween* get() const;
  explicit operator bool() const { return get() != nullptr; }
  Tween* operator->() const { return get(); }
  bool IsActive() const {
    Tween* t = get();
    return t && t->IsActive();
  }
  void Kill(bool complete = false) const {
    if (Tween* t = get()) t->Kill(complete);
  }
  void Complete() const {
    if (Tween* t = get()) t->Complete();
  }

 private:
  uint64_t serial_ = 0;
};

namespace detail {
// Value arithmetic for the tweened types (Color has no additive operators of its own).
template <class T>
T Add(const T& a, const T& b) {
  return a + b;
}
template <class T>
T Sub(const T& a, const T& b) {
  return a - b;
}
template <class T>
T Mul(const T& a, float s) {
  return a * s;
}
inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Mul(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
template <class T>
T Zero() {
  if constexpr (std::is_arithmetic_v<T>) {
    return T(0);
  } else {
    return Mul(T{}, 0.f);
  }
}
}  // namespace detail

/// Tweens one value through a getter and a setter.
template <class T>
class Tweener final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  /// The value at eased fraction e, given the start and end values.
  using Path = std::function<T(const T& start, const T& end, float e)>;
  /// Adjusts start and end when the tween starts playing.
  using StartupHook = std::function<void(T& start, T& end)>;

  Tweener(Getter get, Setter set, T end, float duration)
      : get_(std::move(get)), set_(std::move(set)), end_(end), endSet_(end) {
    duration_ = duration < 0 ? 0 : duration;
  }

  void SetPath(Path path) { path_ = std::move(path); }
  void SetStartupHook(StartupHook hook) { hook_ = std::move(hook); }
  /// Adds its change to whatever the value is, so several additive tweens on one
  /// value blend; the end value is then the change.
  void SetAdditive() { additive_ = true; }
  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    if (additive_) {
      start_ = detail::Zero<T>();
      end_ = endSet_;
      applied_ = detail::Zero<T>();
    } else {
      start_ = get_();
      end_ = relative_ ? detail::Add(start_, endSet_) : endSet_;
    }
    if (hook_) hook_(start_, end_);
  }

  void Render(float u, int loop, bool /*fire*/) override {
    float t = loopType() == LoopType::Yoyo && (loop % 2) == 1 ? 1 - u : u;
    float e = Eased(t);
    T v = path_ ? path_(start_, end_, e) : detail::Add(start_, detail::Mul(detail::Sub(end_, start_), e));
    if (loopType() == LoopType::Incremental && loop > 0) {
      v = detail::Add(v, detail::Mul(detail::Sub(end_, start_), static_cast<float>(loop)));
    }
    if (additive_) {
      set_(detail::Add(get_(), detail::Sub(v, applied_)));
      applied_ = v;
    } else {
      set_(v);
    }
  }

 private:
  Getter get_;
  Setter set_;
  T start_{}, end_, endSet_, applied_{};
  Path path_;
  StartupHook hook_;
  bool additive_ = false;
};

}  // namespace engine::tween
