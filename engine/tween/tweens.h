#pragma once

// The tween package for game code: making tweens and controlling them.
//
//   tween::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 0.5f).SetEase(tween::Ease::OutBack);
//   tween::LocalMove(panel.transform(), {0, 0}, 0.4f).SetDelay(0.2f).OnComplete([] { ... });
//   tween::Sequence& s = tween::NewSequence();
//   s.Append(tween::Scale(icon.transform(), 1.2f, 0.1f)).AppendInterval(0.5f).AppendCallback([] { ... });
//   tween::Kill(panel);  tween::IsTweening(panel);  tween::DelayedCall(*this, 1.f, [this] { ... });
//
// UI helpers (FadeAlpha on images, MoveAnchored, SizeDelta, ...) are in engine/ui/ui_tweens.h.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace engine::tween {

/// Tweens a value read by `get` and written by `set` to `end` in `duration` real seconds.
template <class G, class S, class T = std::decay_t<std::invoke_result_t<G>>>
Tweener<T>& To(G&& get, S&& set, std::type_identity_t<T> end, float duration) {
  return TweenSystem::Get().Add(
      std::make_unique<Tweener<T>>(std::forward<G>(get), std::forward<S>(set), std::move(end), duration));
}

// Tweens of these three have no target of their own: made for a component,
// they take it as their target (they die with it, and Kill(component) ends
// them); made with none they die at the next scene change (see Tween).

/// A new, empty sequence (ease Linear).
Sequence& NewSequence();
Sequence& NewSequence(const Object& owner);
/// Counts from `from` to `to`, handing every value to `onValue`.
Tween& Float(float from, float to, float duration, std::function<void(float)> onValue);
Tween& Float(const Object& owner, float from, float to, float duration, std::function<void(float)> onValue);
/// Calls fn after `seconds` of real time (a tween: it can be killed or completed).
Tween& DelayedCall(float seconds, std::function<void()> fn);
Tween& DelayedCall(const Object& owner, float seconds, std::function<void()> fn);

// ---- control, by id or target ----

/// Stops matching tweens where they are; with complete = true they first jump
/// to their end (their completion runs). Returns how many were stopped.
int Kill(const TweenKey& idOrTarget, bool complete = false);
/// Jumps matching tweens to their end, running their completion (also those
/// still in their delay); endless ones go on. Returns how many completed.
int Complete(const TweenKey& idOrTarget);
/// Stops every tween without completing it (unless asked to).
int KillAll(bool complete = false);
int CompleteAll();
/// True while a matching tween is active, also during its delay.
bool IsTweening(const TweenKey& idOrTarget);
int ActiveTweens();

/// The ease tweens get when they are made without one (OutQuad until changed).
/// Each tween takes the default as it stands when it is made.
void SetDefaultEase(Ease ease);
Ease DefaultEase();
/// Scales the real time that every tween sees (1 by default).
void SetTimeScale(float scale);
float TimeScale();

// ---- transforms (the target is the transform's object) ----

enum class RotateMode {
  Fast,           ///< the shortest way round
  FastBeyond360,  ///< exactly the angle asked, whole turns included
};

Tweener<Vec2>& Move(Transform& t, Vec2 end, float duration);
Tweener<float>& MoveX(Transform& t, float end, float duration);
Tweener<float>& MoveY(Transform& t, float end, float duration);
Tweener<Vec2>& LocalMove(Transform& t, Vec2 end, float duration);
Tweener<float>& LocalMoveX(Transform& t, float end, float duration);
Tweener<float>& LocalMoveY(Transform& t, float end, float duration);
/// Adds its move to the position, so it blends with other blendable moves.
Tweener<Vec2>& BlendableMoveBy(Transform& t, Vec2 by, float duration);
Tweener<Vec2>& BlendableLocalMoveBy(Transform& t, Vec2 by, float duration);
/// World rotation in degrees.
Tweener<float>& Rotate(Transform& t, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tweener<float>& LocalRotate(Transform& t, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tweener<Vec2>& Scale(Transform& t, Vec2 end, float duration);
Tweener<Vec2>& Scale(Transform& t, float end, float duration);
Tweener<float>& ScaleX(Transform& t, float end, float duration);
Tweener<float>& ScaleY(Transform& t, float end, float duration);
/// Swings the local position out by `punch` and back, `vibrato` swings per
/// second; elasticity 0..1 is how far it swings back beyond the start.
Tweener<Vec2>& PunchPosition(Transform& t, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tweener<Vec2>& PunchScale(Transform& t, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tweener<float>& PunchRotation(Transform& t, float punchDegrees, float duration, int vibrato = 10, float elasticity = 1);
/// Moves the world position to `end` in `numJumps` hops of height `jumpPower`.
Tweener<Vec2>& Jump(Transform& t, Vec2 end, float jumpPower, int numJumps, float duration);
Tweener<Vec2>& LocalJump(Transform& t, Vec2 end, float jumpPower, int numJumps, float duration);

// ---- shapes shared with other helpers (ui_tweens.h) ----

namespace detail {
/// Offset factor (of the punch vector) at fraction t of a punch.
float PunchFactor(float t, int vibrato, float duration, float elasticity);
/// Height factor (of the jump power) at fraction t of `numJumps` hops.
float JumpFactor(float t, int numJumps);
Tweener<Vec2>::Path PunchPath(Vec2 punch, int vibrato, float duration, float elasticity);
Tweener<Vec2>::Path JumpPath(float jumpPower, int numJumps);
void SetFastRotation(Tweener<float>& t);

template <class T>
void TargetIfObject(Tween& tw, T& obj) {
  if constexpr (std::is_base_of_v<Object, T>) tw.SetTarget(static_cast<const Object&>(obj));
}
}  // namespace detail

// ---- anything with a colour, an alpha or a volume ----
// Works on types with a public field (`color`, `alpha`, `volume`) or with a
// getter and setter pair of that name (image, text, sprite renderer, canvas
// group, audio source). The object is the tween's target.

template <class T>
Tweener<engine::Color>& Color(T& obj, engine::Color end, float duration) {
  Tweener<engine::Color>* tw;
  if constexpr (requires { obj.color = end; }) {
    tw = &To([&obj] { return obj.color; }, [&obj](const engine::Color& c) { obj.color = c; }, end, duration);
  } else {
    tw = &To([&obj] { return obj.color(); }, [&obj](const engine::Color& c) { obj.color(c); }, end, duration);
  }
  detail::TargetIfObject(*tw, obj);
  return *tw;
}

/// Alpha of a canvas group (its `alpha`) or of a graphic's colour.
template <class T>
Tweener<float>& FadeAlpha(T& obj, float end, float duration) {
  Tweener<float>* tw;
  if constexpr (requires { obj.alpha = end; }) {
    tw = &To([&obj] { return obj.alpha; }, [&obj](float a) { obj.alpha = a; }, end, duration);
  } else if constexpr (requires { obj.alpha(end); }) {
    tw = &To([&obj] { return obj.alpha(); }, [&obj](float a) { obj.alpha(a); }, end, duration);
  } else if constexpr (requires { obj.color = engine::Color{}; }) {
    tw = &To([&obj] { return obj.color.a; }, [&obj](float a) { obj.color.a = a; }, end, duration);
  } else {
    tw = &To([&obj] { return obj.color().a; }, [&obj](float a) { obj.color(obj.color().WithAlpha(a)); }, end, duration);
  }
  detail::TargetIfObject(*tw, obj);
  return *tw;
}

template <class T>
Tweener<float>& Volume(T& source, float end, float duration) {
  Tweener<float>* tw;
  if constexpr (requires { source.volume = end; }) {
    tw = &To([&source] { return source.volume; }, [&source](float v) { source.volume = v; }, end, duration);
  } else {
    tw = &To([&source] { return source.volume(); }, [&source](float v) { source.volume(v); }, end, duration);
  }
  detail::TargetIfObject(*tw, source);
  return *tw;
}

/// A volume behind a getter and a setter (a mixer channel, a music player).
Tweener<float>& Volume(std::function<float()> get, std::function<void(float)> set, float end, float duration);

}  // namespace engine::tween
