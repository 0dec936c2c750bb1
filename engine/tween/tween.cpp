/*
 * Holds the options and the playback state machine shared by single tweens and sequences. A root
 * tween is driven by Step, which adds up time and waits out the delay, and a nested one by its
 * sequence through NestedGoto. Both end in Advance, which runs Startup once, finds the loop and
 * fraction, calls the virtual Render and fires callbacks. Ending a tween only sets killed_ or
 * complete_, so a callback may kill its own tween while Advance is running.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/safe_call.h"
#include "engine/tween/tween_system.h"

namespace engine::tween {

TweenKey::TweenKey(const Transform& t) : value_(static_cast<const void*>(&t.gameObject())) {}

const void* TweenKey::object() const {
  auto* p = std::get_if<const void*>(&value_);
  return p ? *p : nullptr;
}

Tween::~Tween() {
  if (system_) system_->Forget(*this);
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.f, seconds);
  // The parent caches the end of its timeline, so it must be told to measure again.
  if (parent_) parent_->LengthChanged();
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (ease != Ease::Unset) {
    ease_ = ease;
    // Eased prefers a custom curve, so a named ease takes effect only once that is cleared.
    customEase_ = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (curve) customEase_ = std::move(curve);
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  // The lambda captures a copy of the curve, so the caller's may go away.
  if (curve.length() > 0) customEase_ = [curve](float t) { return curve.Evaluate(t); };
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count becomes -1, the one value for endless, and 0 becomes 1.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  if (loops_ < 0 && parent_) {
    LogWarning("tween: a tween inside a sequence cannot loop forever; it plays once");
    loops_ = 1;
  }
  loopType_ = type;
  if (parent_) parent_->LengthChanged();
  return *this;
}

Tween& Tween::SetId(TweenKey id) {
  // The index entry has to be removed while the old key is still in place, then added under the
  // new one. SetTarget follows the same order.
  if (system_ && !parent_) system_->Unindex(*this);
  id_ = std::move(id);
  if (system_ && !parent_) system_->Index(*this);
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  if (system_ && !parent_) system_->Unindex(*this);
  target_ = &target;
  // Liveness is checked through slot and generation, so target_ is never dereferenced after its
  // object is destroyed.
  targetSlot_ = target.handleSlot();
  targetGeneration_ = target.handleGeneration();
  if (system_ && !parent_) system_->Index(*this);
  return *this;
}

Tween& Tween::SetTarget(const Transform& target) { return SetTarget(target.gameObject()); }

Tween& Tween::SetLink(const Object& owner) {
  hasLink_ = true;
  linkSlot_ = owner.handleSlot();
  linkGeneration_ = owner.handleGeneration();
  return *this;
}

Tween& Tween::KeepAcrossScenes(bool keep) {
  keepAcrossScenes_ = keep;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

bool Tween::IsPlaying() const { return IsActive() && !paused_ && elapsed_ >= delay_; }

float Tween::Duration(bool includeLoops) const {
  float d = LoopDuration();
  if (!includeLoops) return d;
  return loops_ < 0 ? std::numeric_limits<float>::infinity() : d * static_cast<float>(loops_);
}

float Tween::Elapsed() const { return static_cast<float>(std::max(0.0, elapsed_ - delay_)); }

// An endless tween counts as one loop here, which keeps a sequence's timeline finite.
float Tween::FullLength() const { return delay_ + LoopDuration() * static_cast<float>(std::max(loops_, 1)); }

float Tween::Eased(float t) const { return customEase_ ? customEase_(t) : Evaluate(ease_, t); }

bool Tween::TargetAlive() const {
  return (!target_ || Object::IsAlive(targetSlot_, targetGeneration_)) &&
         (!hasLink_ || Object::IsAlive(linkSlot_, linkGeneration_));
}

void Tween::Fire(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  std::function<void()> call = fn;  // the callback may replace itself
  engine::detail::SafeCall("tween", what, call);
}

void Tween::Kill(bool complete) {
  if (parent_) {
    LogWarning("tween: a tween inside a sequence is killed with its sequence");
    return;
  }
  if (!IsActive()) return;
  // Complete must run before killed_ is set, because it ignores a tween that is no longer active.
  if (complete) Complete();
  killed_ = true;
}

void Tween::Complete() {
  if (parent_) {
    LogWarning("tween: a tween inside a sequence completes with its sequence");
    return;
  }
  if (!IsActive() || loops_ < 0) return;
  if (!TargetAlive()) {
    killed_ = true;
    return;
  }
  startFired_ = true;  // a tween completed before it played skips its start steps
  // The position is the exact end of all loops, so Advance takes its finished branch. Startup
  // still runs if the tween never played, since the end may depend on the start value.
  Advance(static_cast<double>(LoopDuration()) * loops_, true);
}

void Tween::Step(double dt) {
  if (!IsActive() || paused_) return;
  if (!TargetAlive()) {
    killed_ = true;  // its object is gone: die without callbacks
    return;
  }
  // Paused time is not added, so a pause during the delay prolongs the wait. Time beyond the delay
  // is kept: with delay 1, reaching 1.1 plays from 0.1.
  elapsed_ += dt;
  if (elapsed_ < delay_) return;
  Advance(elapsed_ - delay_, true);
}

void Tween::Advance(double p, bool fire) {
  if (!startedUp_) {
    startedUp_ = true;
    Startup();
  }
  if (fire && !startFired_) {
    startFired_ = true;
    Fire(onStart_, "OnStart");
    if (killed_) return;
  }
  const double d = LoopDuration();
  const bool endless = loops_ < 0;
  int loop = 0;
  float u = 1;
  bool done = true;
  if (d <= 0) {
    loop = endless ? 0 : loops_ - 1;
  } else if (!endless && p >= d * loops_ - 1e-9) {
    loop = loops_ - 1;
  } else {
    // With d = 2 and three loops, p = 5 gives loop 2 and u = 0.5; p = 6 takes the branch above
    // with loop 2 and u = 1.
    loop = static_cast<int>(std::floor(p / d));
    u = static_cast<float>((p - loop * d) / d);
    done = false;
  }
  Render(u, loop, fire);
  // A silent move records the loop reached but leaves complete_ alone, so playing backwards
  // completes nothing.
  if (!fire) {
    completedLoops_ = loop;
    return;
  }
  Fire(onUpdate_, "OnUpdate");
  // Catches up on each loop boundary passed in one large step. The last loop is reported below, so
  // three finished loops give three calls.
  while (completedLoops_ < loop && !killed_) {
    ++completedLoops_;
    Fire(onStepComplete_, "OnStepComplete");
  }
  if (done && !complete_ && !killed_) {
    // Set before the callbacks, so a Kill or Complete made inside them returns at once.
    complete_ = true;
    completedLoops_ = std::max(loops_, 1);
    Fire(onStepComplete_, "OnStepComplete");
    Fire(onComplete_, "OnComplete");
  }
}

void Tween::NestedGoto(double p, bool fire) {
  if (!TargetAlive()) return;  // its object is gone: the sequence plays on without it
  double q = p - delay_;
  // Still within the delay: returning here puts off Startup, so the start value is read when the
  // delay is over.
  if (q < 0) return;
  Advance(q, fire);
}

void Tween::Rewind(bool render) {
  if (render && startedUp_ && TargetAlive()) Render(0, 0, false);
  // startedUp_ stays set, so a repeated pass reuses the start values taken the first time, while
  // OnStart and the completion callbacks can fire again.
  startFired_ = false;
  complete_ = false;
  completedLoops_ = 0;
}

Tween* TweenHandle::get() const {
  if (!serial_ || !Engine::HasCurrent()) return nullptr;
  auto* sys = Engine::Current().FindSystem<TweenSystem>();
  Tween* t = sys ? sys->Find(serial_) : nullptr;
  if (!t) return nullptr;
  const Tween* root = t;
  while (root->isSequenced()) root = root->parent_;
  return root->IsActive() ? t : nullptr;
}

}  // namespace engine::tween
