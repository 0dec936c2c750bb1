#include "core/ui/tweened_behaviour.h"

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
  if (startOnAwake) StartAnimation(loop);
}

void TweenedBehaviour::StartAnimation(bool loopAnimation) { StartRoutine(Animation(loopAnimation)); }

engine::Routine TweenedBehaviour::Animation(bool) { co_await engine::NextFrame{}; }

float TweenedBehaviour::RandomDelay() const { return engine::Random::Global().Range(0.f, addRandomDelay); }

// ---- shine ----

void Shine::Awake() {
  rectTransform = Own<RectTransform>(*this);
  if (rectTransform) rectTransform->pivot = {0, 0.5f};
}

engine::Routine Shine::Animation(bool loopAnimation) {
  co_await engine::RealSeconds{delay};
  do {
    if (!rectTransform) co_return;
    RectTransform& rt = *rectTransform;
    if (posStart && posEnd) {
      rt.anchoredPosition(posStart->anchoredPosition());
      tw::MoveAnchored(rt, posEnd->anchoredPosition(), duration).SetEase(ease);
    } else {
      rt.anchoredPosition({-rt.size().x, 0});
      float parentWidth = parentRectTransform ? parentRectTransform->size().x : 0;
      tw::MoveAnchoredX(rt, parentWidth + goBeyond, duration).SetEase(ease);
    }
    co_await engine::NextFrame{};
    co_await engine::RealSeconds{duration};
    co_await engine::RealSeconds{delay + RandomDelay()};
  } while (loopAnimation);
}

// ---- pulses ----

void PulsingAlpha::Awake() {
  image = Own<Image>(*this);
  SetAlpha(image.get(), 0);
}

engine::Routine PulsingAlpha::Animation(bool loopAnimation) {
  co_await engine::RealSeconds{delay};
  do {
    if (onLoopStart) onLoopStart();
    if (!image) co_return;
    tw::Kill(*image);
    tw::FadeAlpha(*image, alphaEnd, duration);
    co_await engine::RealSeconds{duration};
    co_await engine::RealSeconds{timeAtTheEnd};
    if (image) tw::FadeAlpha(*image, alphaStart, duration);
    co_await engine::RealSeconds{duration};
    co_await engine::NextFrame{};
    co_await engine::RealSeconds{RandomDelay()};
  } while (loopAnimation);
}

void PulsingAlphaCG::Awake() {
  cg = Own<engine::ui::CanvasGroup>(*this);
  if (cg) cg->alpha = 0;
}

engine::Routine PulsingAlphaCG::Animation(bool loopAnimation) {
  co_await engine::Seconds{delay};
  do {
    if (!cg) co_return;
    tw::Kill(*cg);
    tw::FadeAlpha(*cg, alphaEnd, duration);
    co_await engine::Seconds{duration};
    co_await engine::Seconds{timeAtTheEnd};
    if (cg) tw::FadeAlpha(*cg, alphaStart, duration);
    co_await engine::Seconds{duration};
    co_await engine::NextFrame{};
    co_await engine::Seconds{delay + RandomDelay()};
  } while (loopAnimation);
}

void PulsingGradient::Awake() {
  if (!image) image = Own<Image>(*this);
  SetAlpha(image.get(), 0);
}

engine::Routine PulsingGradient::Animation(bool loopAnimation) {
  co_await engine::Seconds{delay};
  do {
    if (!image) co_return;
    tw::Kill(*image);
    tw::FadeAlpha(*image, alphaEnd, duration);
    co_await engine::Seconds{duration};
    co_await engine::Seconds{timeAtTheEnd};
    if (image) tw::FadeAlpha(*image, alphaStart, duration);
    co_await engine::Seconds{duration};
    co_await engine::NextFrame{};
    co_await engine::Seconds{delay + RandomDelay()};
  } while (loopAnimation);
}

void PumpkinFace::Awake() {
  if (!image) image = Own<Image>(*this);
  SetAlpha(image.get(), 0);  // only when there is an image
}

engine::Routine PumpkinFace::Animation(bool loopAnimation) {
  co_await engine::RealSeconds{delay};
  do {
    if (!image) co_return;
    tw::Kill(*image);
    tw::FadeAlpha(*image, alphaEnd, duration).SetEase(easeToEnd);
    co_await engine::RealSeconds{duration};
    co_await engine::RealSeconds{timeAtTheEnd};
    if (image) tw::FadeAlpha(*image, alphaStart, duration).SetEase(easeToStart);
    co_await engine::RealSeconds{duration};
    co_await engine::NextFrame{};
    co_await engine::RealSeconds{delay + RandomDelay()};
  } while (loopAnimation);
}

// ---- hop and spin ----

void Anim_ShakeToSides::Awake() { rectTransform = Own<RectTransform>(*this); }

engine::Routine Anim_ShakeToSides::Animation(bool loopAnimation) {
  do {
    co_await engine::RealSeconds{delay + RandomDelay()};
    if (!rectTransform) co_return;
    tw::Kill(*rectTransform);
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
    tw::LocalRotate(rectTransform->transform(), start - 360, durationPerRotate, tw::RotateMode::FastBeyond360)
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1, tw::LoopType::Incremental);
  }
  if (image) tw::FadeAlpha(*image, 0.25f, fadeDuration).SetEase(tw::Ease::OutCubic).SetLoops(-1, tw::LoopType::Yoyo);
  co_await engine::NextFrame{};
}
