/*
 * Runs small visual effects on menu and scene objects. The bounces and the breathing scale start
 * endless tweens on enable, and on disable stop them by tag before resetting the pose, so the next
 * enable starts from rest. The flip-book and the knob use no tweens but advance in Update from the
 * engine's clock. The line drawer makes one line object per segment and grows them in turn.
 */
#include "core/ui/loop_tweens.h"

#include <algorithm>
#include <cmath>

#include "core/ui/input.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/clip_animator.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace tw = engine::tween;
using engine::ui::RectTransform;

namespace {

RectTransform* Rect(engine::Component& c) { return c.GetComponent<RectTransform>(); }

void RestoreY(engine::Component& c, float y) {
  // Writes back only y; x keeps its present value, so a sideways move made meanwhile survives.
  if (auto* rt = Rect(c)) rt->anchoredPosition({rt->anchoredPosition().x, y});
}

}  // namespace

// ---- bounces ----

void Anim_Chest::Awake() {
  // The resting height, read once before a bounce can shift it. A change of height made later is
  // undone at the next disable.
  if (auto* rt = Rect(*this)) originalAnchoredY = rt->anchoredPosition().y;
}

void Anim_Chest::OnEnable() {
  if (auto* rt = Rect(*this)) {
    tw::PunchAnchored(*rt, {0, jumpDdistance}, duration, 0, 0).SetLoops(-1, tw::LoopType::Restart).SetId(*this);
  }
  // Needs no RectTransform, so the wobble runs even where the bounce can't. Both tweens carry the
  // same id, and one Kill stops them together.
  tw::PunchRotation(transform(), shakeStrength, shakeDuration, 2, 1).SetLoops(-1, tw::LoopType::Restart).SetId(*this);
}

void Anim_Chest::OnDisable() {
  // Killed first, so that no tween moves the object again after the reset.
  tw::Kill(*this);
  RestoreY(*this, originalAnchoredY);
  transform().localRotation(0);
}

void ScaleTweener::Awake() {
  if (auto* rt = Rect(*this)) originalAnchoredY = rt->anchoredPosition().y;
}

void ScaleTweener::OnEnable() {
  if (auto* rt = Rect(*this)) {
    tw::PunchAnchored(*rt, {0, jumpDdistance}, duration, 0, 0).SetLoops(-1, tw::LoopType::Restart).SetId(*this);
  }
}

void ScaleTweener::OnDisable() {
  tw::Kill(*this);
  RestoreY(*this, originalAnchoredY);
}

void RealScaleTweener::OnEnable() {
  // Each leg takes the whole duration: with the defaults, 0.9 s down to 0.9 and 0.9 s back, 1.8 s
  // a cycle.
  tw::Scale(transform(), finalScale, duration).SetLoops(-1, tw::LoopType::Yoyo).SetId(*this);
}

void RealScaleTweener::OnDisable() {
  tw::Kill(*this);
  // Back to 1 and not to a remembered scale, so the effect suits objects that rest at 1.
  transform().localScale({1, 1});
}

void Anim_GateBuildingLight::Awake() {
  if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::render::SpriteRenderer>();
  if (!_spriteRenderer) return;
  // Set before the tween is made, so the glow starts from this colour and shows it during the
  // delay.
  _spriteRenderer->color = _startColor;
  tw::Color(*_spriteRenderer, _endColor, _duration).SetDelay(_delay).SetEase(_ease).SetLoops(-1, tw::LoopType::Yoyo);
}

void StartAnimation::Start() {
  if (auto* animator = GetComponent<engine::render::ClipAnimator>(); animator && !defaultClip.empty())
    animator->Play(defaultClip);
}

// ---- flip-book ----

void SpriteAnimation::Update() {
  if (sprites.empty()) return;
  if (spriteIndex < 0 || spriteIndex >= static_cast<int>(sprites.size())) spriteIndex = 0;
  timer += engine::time().deltaTime;
  // spriteIndex is the object to show next, and its duration is the wait before it appears. With
  // durations 0.5 and 2, the first object shows after 0.5 s and stays for 2 s, until the second is
  // due.
  float due = spriteIndex < static_cast<int>(durations.size()) ? durations[spriteIndex] : 0;
  if (timer <= due) return;
  for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
    // An empty entry still takes its turn, with nothing shown.
    if (sprites[i]) sprites[i]->SetActive(i == spriteIndex);
  }
  spriteIndex = (spriteIndex + 1) % static_cast<int>(sprites.size());
  // Time past the due moment is dropped, and at most one step is made per frame.
  timer = 0;
}

// ---- knob ----

void SettingsSliderSpinner::OnPointerDown(const engine::PointerEvent&) { spin = true; }

void SettingsSliderSpinner::Update() {
  const float dt = engine::time().deltaTime;
  const float goal = spin ? 1.f : 0.f, rate = spin ? 2.5f : 2.7f;
  // Closes a share of the gap each frame. A 0.5 s frame would give 1.25, past the goal, so the
  // share is held to 1.
  speed += (goal - speed) * std::clamp(dt * rate, 0.f, 1.f);
  // At full speed the scale swings between 0.78 and 1.22.
  float s = speed * std::sin(7 * engine::time().time) * 0.22f;
  if (target) target->transform().localScale({1 + s, 1 + s});
  // Polled instead of waiting for a pointer event, so a release away from the knob counts too.
  if (spin && Input::GetMouseButtonUp(0)) spin = false;
}

// ---- lines ----

void LineAnimator::AnimateLineSegment(const std::vector<engine::Vec2>& points, float delay,
                                      std::function<void()> onComplete) {
  if (!lineTemplate || !lineRendererParent || points.size() < 2) {
    // Runs at once, without the delay, so a caller waiting for the end still goes on.
    if (onComplete) onComplete();
    return;
  }
  tw::Sequence& seq = tw::NewSequence();
  seq.SetLink(*this);
  for (size_t i = 1; i < points.size(); ++i) {
    engine::render::LineRenderer& line = lineTemplate(*lineRendererParent);
    // Both ends start on the first point, which hides the segment's length and gives the tween a
    // second position to move.
    line.SetPositions(std::vector<engine::Vec2>{points[i - 1], points[i - 1]});
    engine::Ref<engine::render::LineRenderer> ref = line;
    engine::Vec2 from = points[i - 1], to = points[i];
    // The points are captured by value because the tween outlives this call; the reference is
    // checked because the line may be destroyed meanwhile. Segments follow one another at 0.5 s
    // each, so four points take 1.5 s.
    seq.Append(tw::Float(0, 1, 0.5f, [ref, from, to](float u) {
                 if (ref) ref->SetPosition(1, from + (to - from) * u);
               }).SetEase(tw::Ease::Linear));
  }
  // The wait shrinks with the number of points: a delay of 2 with four points waits 0.5 s, once,
  // before the first segment.
  seq.SetDelay(delay / static_cast<float>(points.size()));
  if (onComplete) seq.OnComplete(std::move(onComplete));
}

// Adds a line each time and leaves earlier ones in place; call ClearLines first to replace them.
void LineAnimator::SetLine(const std::vector<engine::Vec2>& points) {
  if (!lineTemplate || !lineRendererParent) return;
  lineTemplate(*lineRendererParent).SetPositions(points);
}

// Destroys every child of the parent, whoever made it.
void LineAnimator::ClearLines() {
  if (!lineRendererParent) return;
  for (engine::Transform* child : lineRendererParent->transform().children()) engine::Destroy(child->gameObject());
}
