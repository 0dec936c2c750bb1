/*
 * Builds ready-made tweens and passes the global calls on to the current engine's TweenSystem. The
 * Transform functions make a getter and a setter, hand them to To and bind the transform as target
 * through Targeted, so a tween can be found by its object and ends with it. Punches and jumps
 * begin as a plain move, scale or rotation, whose path is then replaced by one of the detail
 * factors. Each function returns the tween by reference, so that callers can chain further
 * settings.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine::tween {

Sequence& NewSequence() { return TweenSystem::Get().Add(std::make_unique<Sequence>()); }

Sequence& NewSequence(const Object& owner) {
  Sequence& s = NewSequence();
  s.SetTarget(owner);
  return s;
}

Tween& Float(float from, float to, float duration, std::function<void(float)> onValue) {
  // No outside variable holds the value, so getter and setter share one on the heap that lives as
  // long as the closures do.
  auto value = std::make_shared<float>(from);
  return To([value] { return *value; },
            [value, fn = std::move(onValue)](float v) {
              *value = v;
              // An empty function is allowed: the tween then only counts.
              if (fn) fn(v);
            },
            to, duration);
}

Tween& Float(const Object& owner, float from, float to, float duration, std::function<void(float)> onValue) {
  return Float(from, to, duration, std::move(onValue)).SetTarget(owner);
}

// A tween of zero length whose delay is the waiting time and whose completion is the call.
// Completing it early therefore runs fn at once, and killing it without completion drops the call.
Tween& DelayedCall(float seconds, std::function<void()> fn) {
  return To([] { return 0.f; }, [](float) {}, 0.f, 0).SetDelay(seconds).OnComplete(std::move(fn));
}

Tween& DelayedCall(const Object& owner, float seconds, std::function<void()> fn) {
  // With a target the call dies with its owner, so fn may use the owner without checking that it
  // still exists.
  return DelayedCall(seconds, std::move(fn)).SetTarget(owner);
}

int Kill(const TweenKey& idOrTarget, bool complete) { return TweenSystem::Get().Kill(idOrTarget, complete); }
int Complete(const TweenKey& idOrTarget) { return TweenSystem::Get().Complete(idOrTarget); }
int KillAll(bool complete) { return TweenSystem::Get().KillAll(complete); }
int CompleteAll() { return TweenSystem::Get().CompleteAll(); }
bool IsTweening(const TweenKey& idOrTarget) { return TweenSystem::Get().IsTweening(idOrTarget); }
int ActiveTweens() { return TweenSystem::Get().activeCount(); }

void SetDefaultEase(Ease ease) {
  // Unset is no curve to play, so it leaves the default as it was.
  if (ease != Ease::Unset) TweenSystem::Get().defaultEase = ease;
}
Ease DefaultEase() { return TweenSystem::Get().defaultEase; }
// A negative scale becomes 0, which holds the tweens still instead of running them backwards.
void SetTimeScale(float scale) { TweenSystem::Get().timeScale = std::max(0.f, scale); }
float TimeScale() { return TweenSystem::Get().timeScale; }

namespace detail {

// Gives the share of the full punch at progress t. With five segments and elasticity 0.5 the
// waypoints are 1, -0.375, 0.5, -0.125 and 0.
float PunchFactor(float t, int vibrato, float duration, float elasticity) {
  // Waypoints: out to the full punch, then swings that shrink to rest; the
  // swings back past the start are scaled by elasticity.
  const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  auto waypoint = [&](int k) -> float {
    // Index -1 is the start and n - 1 the end. Both are at rest, so the punch leaves and returns
    // without a jump.
    if (k < 0 || k >= n - 1) return 0;
    float decay = 1 - static_cast<float>(k) / static_cast<float>(n - 1);
    return k % 2 == 0 ? decay : -decay * std::clamp(elasticity, 0.f, 1.f);
  };
  t = std::clamp(t, 0.f, 1.f);
  float seg = t * static_cast<float>(n);
  // At t = 1 seg equals n. The limit keeps the last segment, with f = 1, which lands on the final
  // waypoint 0.
  int i = std::min(static_cast<int>(seg), n - 1);
  float f = seg - static_cast<float>(i);
  // The cosine slows the movement down at each waypoint, so the swings turn smoothly.
  f = (1 - std::cos(f * Mathf::PI)) / 2;
  return waypoint(i - 1) + (waypoint(i) - waypoint(i - 1)) * f;
}

// Gives the height of a jump as a share of its peak, 0 on the ground and 1 at the top. Fewer than
// one jump counts as one.
float JumpFactor(float t, int numJumps) {
  t = std::clamp(t, 0.f, 1.f);
  if (t >= 1) return 0;
  float seg = t * static_cast<float>(std::max(1, numJumps));
  float f = seg - std::floor(seg);
  // Rises to 1 at the middle of a jump and falls again. With two jumps and t = 0.375, f is 0.75
  // and up 0.5, and the height is 0.5 * 1.5 = 0.75.
  float up = f < 0.5f ? 2 * f : 2 - 2 * f;
  return up * (2 - up);  // out-quad rise and its mirror
}

Tweener<Vec2>::Path PunchPath(Vec2 punch, int vibrato, float duration, float elasticity) {
  // Captures by value, since the tween calls this long after the arguments are gone. The end value
  // is ignored because a punch comes back to its start.
  return [=](const Vec2& start, const Vec2&, float e) {
    return start + punch * PunchFactor(e, vibrato, duration, elasticity);
  };
}

Tweener<Vec2>::Path JumpPath(float jumpPower, int numJumps) {
  return [=](const Vec2& start, const Vec2& end, float e) {
    Vec2 p = start + (end - start) * e;
    // The height is added to the straight line, so jumpPower is the rise above that line and not
    // above the start.
    p.y += jumpPower * JumpFactor(e, numJumps);
    return p;
  };
}

void SetFastRotation(Tweener<float>& t) {
  Tweener<float>* self = &t;
  // The hook waits for the tween to start, so it sees the real start angle and a SetRelative
  // chained on after creation. From 350 to 10 the difference is 20, and the end becomes 370.
  // Relative ends are left as they are, since they already are a turn.
  t.SetStartupHook([self](float& start, float& end) {
    if (!self->isRelative()) end = start + Mathf::DeltaAngle(start, end);
  });
}

}  // namespace detail

namespace {

// Hands back the same Tweener<T>, so callers can still set a path or make it additive.
template <class T>
Tweener<T>& Targeted(Tweener<T>& tw, Transform& t) {
  tw.SetTarget(t);
  return tw;
}

}  // namespace

Tweener<Vec2>& Move(Transform& t, Vec2 end, float duration) {
  // The closures hold the transform by reference, so the tween must not outlive it. Binding it as
  // target takes care of that.
  return Targeted(To([&t] { return t.position(); }, [&t](Vec2 p) { t.position(p); }, end, duration), t);
}

Tweener<float>& MoveX(Transform& t, float end, float duration) {
  return Targeted(To([&t] { return t.position().x; },
                     [&t](float x) {
                       // Reads y anew at each write, so a MoveY on the same transform can run at
                       // the same time without being overwritten.
                       t.position({x, t.position().y});
                     },
                     end, duration),
                  t);
}

Tweener<float>& MoveY(Transform& t, float end, float duration) {
  return Targeted(To([&t] { return t.position().y; },
                     [&t](float y) {
                       t.position({t.position().x, y});
                     },
                     end, duration),
                  t);
}

Tweener<Vec2>& LocalMove(Transform& t, Vec2 end, float duration) {
  return Targeted(To([&t] { return t.localPosition(); }, [&t](Vec2 p) { t.localPosition(p); }, end, duration), t);
}

Tweener<float>& LocalMoveX(Transform& t, float end, float duration) {
  return Targeted(To([&t] { return t.localPosition().x; },
                     [&t](float x) {
                       t.localPosition({x, t.localPosition().y});
                     },
                     end, duration),
                  t);
}

Tweener<float>& LocalMoveY(Transform& t, float end, float duration) {
  return Targeted(To([&t] { return t.localPosition().y; },
                     [&t](float y) {
                       t.localPosition({t.localPosition().x, y});
                     },
                     end, duration),
                  t);
}

Tweener<Vec2>& BlendableMoveBy(Transform& t, Vec2 by, float duration) {
  auto& tw = Move(t, by, duration);
  // Turns the end value into an amount to add, so several of these can run on one transform and
  // their moves add up.
  tw.SetAdditive();
  return tw;
}

Tweener<Vec2>& BlendableLocalMoveBy(Transform& t, Vec2 by, float duration) {
  auto& tw = LocalMove(t, by, duration);
  tw.SetAdditive();
  return tw;
}

Tweener<float>& Rotate(Transform& t, float endDegrees, float duration, RotateMode mode) {
  auto& tw = Targeted(To([&t] { return t.rotation(); }, [&t](float r) { t.rotation(r); }, endDegrees, duration), t);
  // Without this hook the end is taken as given, and 350 to 10 turns back through 340 degrees.
  if (mode == RotateMode::Fast) detail::SetFastRotation(tw);
  return tw;
}

Tweener<float>& LocalRotate(Transform& t, float endDegrees, float duration, RotateMode mode) {
  auto& tw =
      Targeted(To([&t] { return t.localRotation(); }, [&t](float r) { t.localRotation(r); }, endDegrees, duration), t);
  if (mode == RotateMode::Fast) detail::SetFastRotation(tw);
  return tw;
}

Tweener<Vec2>& Scale(Transform& t, Vec2 end, float duration) {
  return Targeted(To([&t] { return t.localScale(); }, [&t](Vec2 s) { t.localScale(s); }, end, duration), t);
}

Tweener<Vec2>& Scale(Transform& t, float end, float duration) { return Scale(t, Vec2{end, end}, duration); }

Tweener<float>& ScaleX(Transform& t, float end, float duration) {
  return Targeted(To([&t] { return t.localScale().x; },
                     [&t](float x) {
                       // The other axis is read at the time of writing here too, so ScaleX and
                       // ScaleY can overlap.
                       t.localScale({x, t.localScale().y});
                     },
                     end, duration),
                  t);
}

Tweener<float>& ScaleY(Transform& t, float end, float duration) {
  return Targeted(To([&t] { return t.localScale().y; },
                     [&t](float y) {
                       t.localScale({t.localScale().x, y});
                     },
                     end, duration),
                  t);
}

Tweener<Vec2>& PunchPosition(Transform& t, Vec2 punch, float duration, int vibrato, float elasticity) {
  // The end passed here is only a placeholder, as the punch path doesn't use it.
  auto& tw = LocalMove(t, t.localPosition(), duration);
  tw.SetPath(detail::PunchPath(punch, vibrato, duration, elasticity));
  return tw;
}

Tweener<Vec2>& PunchScale(Transform& t, Vec2 punch, float duration, int vibrato, float elasticity) {
  auto& tw = Scale(t, t.localScale(), duration);
  tw.SetPath(detail::PunchPath(punch, vibrato, duration, elasticity));
  return tw;
}

Tweener<float>& PunchRotation(Transform& t, float punchDegrees, float duration, int vibrato, float elasticity) {
  // The mode keeps the shortest-way hook out, as the path works from the start angle alone.
  auto& tw = LocalRotate(t, t.localRotation(), duration, RotateMode::FastBeyond360);
  tw.SetPath([=](const float& start, const float&, float e) {
    return start + punchDegrees * detail::PunchFactor(e, vibrato, duration, elasticity);
  });
  return tw;
}

Tweener<Vec2>& Jump(Transform& t, Vec2 end, float jumpPower, int numJumps, float duration) {
  auto& tw = Move(t, end, duration);
  // Replaces only the way between the two points: the tween still ends exactly at end, where the
  // jump height is 0.
  tw.SetPath(detail::JumpPath(jumpPower, numJumps));
  return tw;
}

Tweener<Vec2>& LocalJump(Transform& t, Vec2 end, float jumpPower, int numJumps, float duration) {
  auto& tw = LocalMove(t, end, duration);
  tw.SetPath(detail::JumpPath(jumpPower, numJumps));
  return tw;
}

// Sets no target, so a kill by object can't find this tween unless the caller adds one.
Tweener<float>& Volume(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return To(std::move(get), std::move(set), end, duration);
}

}  // namespace engine::tween
