/*
 * Runs looping UI effects as routines: a base starts the routine on enable, and each effect
 * overrides Animation. The routines start tweens and then wait out the tween's length themselves,
 * without listening for its end. The four alpha pulses share RunPulse and differ in what they
 * fade, the clock they wait on, their eases and their rest. Awake looks up the component to be
 * moved or faded, and the effects check that it is there before they use it.
 */
#include "core/ui/tweened_behaviour.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace tw = engine::tween;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

template <class T>
engine::Ref<T> Own(engine::Component& c) {
  return engine::Ref<T>(c.GetComponent<T>());
}

void SetAlpha(Image* image, float a) {
  if (image) image->color.a = a;
}

}  // namespace

// ---- base ----

void TweenedBehaviour::OnEnable() {
  // Runs on every enable, so an effect switched off and on begins again from its first delay, with
  // the `loop` value of that moment.
  if (startOnAwake) StartAnimation(loop);
}

void TweenedBehaviour::StartAnimation(bool loopAnimation) { StartRoutine(Animation(loopAnimation)); }

engine::Routine TweenedBehaviour::Animation(bool) { co_await engine::NextFrame{}; }

float TweenedBehaviour::RandomDelay() const { return engine::Random::Global().Range(0.f, addRandomDelay); }

// ---- shine ----

void Shine::Awake() {
  rectTransform = Own<RectTransform>(*this);
  // With the pivot on the left edge, anchored x places that edge, which the sweep from minus its
  // own width relies on.
  if (rectTransform) rectTransform->pivot = {0, 0.5f};
}

engine::Routine Shine::Animation(bool loopAnimation) {
  co_await engine::RealSeconds{delay};
  do {
    // Checked on every lap, since the rect may have gone during the waits.
    if (!rectTransform) co_return;
    RectTransform& rt = *rectTransform;
    // Both marks are needed; with only one set, the sweep goes by widths instead.
    if (posStart && posEnd) {
      rt.anchoredPosition(posStart->anchoredPosition());
      tw::MoveAnchored(rt, posEnd->anchoredPosition(), duration).SetEase(ease);
    } else {
      rt.anchoredPosition({-rt.size().x, 0});
      float parentWidth = parentRectTransform ? parentRectTransform->size().x : 0;
      // A shine 100 wide in a parent 800 wide with goBeyond 50 runs from -100 to 850. Without a
      // parent rect the width counts as 0 and it stops at goBeyond.
      tw::MoveAnchoredX(rt, parentWidth + goBeyond, duration).SetEase(ease);
    }
    co_await engine::NextFrame{};
    co_await engine::RealSeconds{duration};
    // The random part comes only between sweeps; the first one waits for `delay` alone.
    co_await engine::RealSeconds{delay + RandomDelay()};
  } while (loopAnimation);
}

// ---- pulses ----

namespace {

engine::Routine Wait(bool realTime, float seconds) {
  if (realTime) {
    co_await engine::RealSeconds{seconds};
  } else {
    // These seconds follow timeScale and stand still while it is 0; the real ones above go on.
    co_await engine::Seconds{seconds};
  }
}

/// One pulse shape for all four members: fade in, hold, fade out, then rest.
/// `fade` starts a fade of the target to an alpha with an ease and says whether the target is still there.
struct Pulse {
  bool realTime;
  float delay, duration, timeAtTheEnd, alphaStart, alphaEnd;
  tw::Ease easeIn = tw::Ease::Unset, easeOut = tw::Ease::Unset;
  std::function<bool(float alpha, tw::Ease ease)> fade;
  std::function<void()> beforePulse;
  /// The rest between pulses.
  std::function<float()> rest;
};

// The pulse is taken by value, so the routine keeps its own copy after the caller's temporary is
// gone. Changes to duration or the alphas therefore show only at the next start, while `rest` is
// asked anew after each pulse.
engine::Routine RunPulse(Pulse p, bool loopAnimation) {
  co_await Wait(p.realTime, p.delay);
  do {
    if (p.beforePulse) p.beforePulse();
    // A false answer means the target is gone, and the routine ends here.
    if (!p.fade(p.alphaEnd, p.easeIn)) co_return;
    co_await Wait(p.realTime, p.duration);
    co_await Wait(p.realTime, p.timeAtTheEnd);
    // The answer is not needed here: if the target has gone, the next lap's fade in finds out.
    p.fade(p.alphaStart, p.easeOut);
    co_await Wait(p.realTime, p.duration);
    co_await engine::NextFrame{};
    co_await Wait(p.realTime, p.rest());
  } while (loopAnimation);
}

std::function<bool(float, tw::Ease)> FadeImage(engine::Ref<Image> image, float duration) {
  return [image, duration](float alpha, tw::Ease ease) {
    if (!image) return false;
    // An older fade still running would write the same alpha, so it is dropped first.
    tw::Kill(*image);
    tw::FadeAlpha(*image, alpha, duration).SetEase(ease);
    return true;
  };
}

}  // namespace

void PulsingAlpha::Awake() {
  image = Own<Image>(*this);
  // Starts invisible whatever alphaStart says; the first pulse rises from 0, later ones from
  // alphaStart.
  SetAlpha(image.get(), 0);
}

engine::Routine PulsingAlpha::Animation(bool loopAnimation) {
  // Real time, the package's eases, and a rest of only the random part.
  return RunPulse({true, delay, duration, timeAtTheEnd, alphaStart, alphaEnd, tw::Ease::Unset, tw::Ease::Unset,
                   FadeImage(image, duration), onLoopStart, [this] { return RandomDelay(); }},
                  loopAnimation);
}

void PulsingAlphaCG::Awake() {
  cg = Own<engine::ui::CanvasGroup>(*this);
  if (cg) cg->alpha = 0;
}

engine::Routine PulsingAlphaCG::Animation(bool loopAnimation) {
  engine::Ref<engine::ui::CanvasGroup> group = cg;
  const float d = duration;
  auto fade = [group, d](float alpha, tw::Ease ease) {
    if (!group) return false;
    tw::Kill(*group);
    tw::FadeAlpha(*group, alpha, d).SetEase(ease);
    return true;
  };
  // Here the rest includes the full delay: with the defaults, 2 to 3 s lie between pulses. The
  // lambda reads the fields through `this`, so a changed delay counts from the next rest.
  return RunPulse({false, delay, duration, timeAtTheEnd, alphaStart, alphaEnd, tw::Ease::Unset, tw::Ease::Unset, fade,
                   nullptr, [this] { return delay + RandomDelay(); }},
                  loopAnimation);
}

void PulsingGradient::Awake() {
  // An image assigned beforehand is kept; the object's own is only the fallback.
  if (!image) image = Own<Image>(*this);
  SetAlpha(image.get(), 0);
}

engine::Routine PulsingGradient::Animation(bool loopAnimation) {
  return RunPulse({false, delay, duration, timeAtTheEnd, alphaStart, alphaEnd, tw::Ease::Unset, tw::Ease::Unset,
                   FadeImage(image, duration), nullptr, [this] { return delay + RandomDelay(); }},
                  loopAnimation);
}

void PumpkinFace::Awake() {
  if (!image) image = Own<Image>(*this);
  SetAlpha(image.get(), 0);  // only when there is an image
}

engine::Routine PumpkinFace::Animation(bool loopAnimation) {
  // easeToEnd shapes the rise and easeToStart the fall, matching the order of easeIn and easeOut
  // in Pulse.
  return RunPulse({true, delay, duration, timeAtTheEnd, alphaStart, alphaEnd, easeToEnd, easeToStart,
                   FadeImage(image, duration), nullptr, [this] { return delay + RandomDelay(); }},
                  loopAnimation);
}

// ---- hop and spin ----

void Anim_ShakeToSides::Awake() { rectTransform = Own<RectTransform>(*this); }

engine::Routine Anim_ShakeToSides::Animation(bool loopAnimation) {
  do {
    // The wait stands inside the loop, so the random part also applies before the first hop.
    co_await engine::RealSeconds{delay + RandomDelay()};
    if (!rectTransform) co_return;
    tw::Kill(*rectTransform);
    // The jump's goal is the position it starts from, so only the arc of height `strength` is
    // seen.
    tw::JumpAnchored(*rectTransform, rectTransform->anchoredPosition(), strength, 1, duration).SetEase(ease);
    co_await engine::NextFrame{};
    co_await engine::RealSeconds{duration};
  } while (loopAnimation);
}

void Anim_SpinAndFade::Awake() {
  rectTransform = Own<RectTransform>(*this);
  if (!image) image = Own<Image>(*this);
}

engine::Routine Anim_SpinAndFade::Animation(bool) {
  // Its loop flag changes nothing: both tweens run for ever.
  if (rectTransform) {
    float start = rectTransform->localRotation();
    // Start and goal are the same angle, so the tween must be told to go the whole way round
    // rather than the shortest. Incremental loops carry on from the last angle; 5 s a turn is 72
    // degrees a second.
    tw::LocalRotate(rectTransform->transform(), start - 360, durationPerRotate, tw::RotateMode::FastBeyond360)
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1, tw::LoopType::Incremental);
  }
  if (image) tw::FadeAlpha(*image, 0.25f, fadeDuration).SetEase(tw::Ease::OutCubic).SetLoops(-1, tw::LoopType::Yoyo);
  // The tweens run on without the routine, which has nothing left to wait for.
  co_await engine::NextFrame{};
}
