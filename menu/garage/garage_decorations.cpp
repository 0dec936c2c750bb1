/*
 * Plays one of three endless light patterns on the garage's bulbs and hides the two seasonal
 * decorations unless their remote flags are on. Start draws a pattern and builds a single looping
 * sequence, whose steps call back into the controller to set the glow of the bulbs. The sequence
 * has the controller as its target, which is how OnDestroy can stop it.
 */
#include "menu/garage/garage_decorations.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "services/services.h"

namespace tw = engine::tween;
using Color = LightBulb::LightColor;

namespace {

constexpr Color kOrder[] = {Color::Blue, Color::Yellow, Color::Red, Color::Green};

}  // namespace

void LightBulb::Start() {
  // TurnOn and ShineIntensity both derive their colour from this stored one, so changes of alpha
  // never pile up.
  if (shineImg) shineImgColor = shineImg->color;
}

void LightBulb::TurnOn(bool turnOn) {
  if (!shineImg) return;
  shineImg->color = shineImgColor.WithAlpha(1);
  shineImg->gameObject().SetActive(turnOn);
}

void LightBulb::ShineIntensity(float intensity) {
  if (shineImg) shineImg->color = shineImgColor.WithAlpha(intensity);
}

void LightBulbController::Awake() {
  if (!services::Services::remoteConfig().GetBool(kRemoteKey, false)) gameObject().SetActive(false);
}

LightBulbController::Pattern LightBulbController::PatternFor(int draw) {
  // The draw runs from 0 to 98, so 0 to 32, 33 to 65 and 66 to 98 give 33 values to each pattern.
  if (draw <= 32) return Pattern::ColorSwitch;
  if (draw <= 65) return Pattern::FadingColorSwitch;
  return Pattern::Fading;
}

void LightBulbController::Start() {
  pattern_ = PatternFor(engine::Random::Global().Range(0, 99));
  switch (pattern_) {
    case Pattern::ColorSwitch:
      DoColorSwitchAnimation();
      break;
    case Pattern::FadingColorSwitch:
      DoFadingColorSwitchAnimation();
      break;
    default:
      DoFadingAnimation();
      break;
  }
}

void LightBulbController::OnDestroy() { tw::Kill(*this); }

void LightBulbController::TurnOnColor(Color lightColor) {
  for (auto& bulb : lightBulbs) {
    if (bulb) bulb->TurnOn(bulb->color == lightColor);
  }
}

void LightBulbController::ChangeColorIntensity(Color lightColor, float intensity) {
  for (auto& bulb : lightBulbs) {
    if (bulb && bulb->color == lightColor) bulb->ShineIntensity(intensity);
  }
}

void LightBulbController::ChangeIntensity(float intensity) {
  for (auto& bulb : lightBulbs) {
    if (bulb) bulb->ShineIntensity(intensity);
  }
}

void LightBulbController::TurnOnAll(bool turnOn) {
  for (auto& bulb : lightBulbs) {
    if (bulb) bulb->TurnOn(turnOn);
  }
}

void LightBulbController::DoColorSwitchAnimation() {
  engine::Ref<LightBulbController> self = this;
  tw::Sequence& s = tw::NewSequence();
  for (Color c : kOrder) {
    s.AppendCallback([self, c] {
      if (self) self->TurnOnColor(c);
    });
    s.AppendInterval(0.5f);
  }
  // Four colours of half a second each make a round of two seconds.
  s.SetLoops(-1, tw::LoopType::Restart).SetTarget(*this);
}

void LightBulbController::DoFadingColorSwitchAnimation() {
  TurnOnAll(true);
  // Must follow TurnOnAll, which sets every glow to full alpha; the other way round the bulbs
  // would start fully lit.
  ChangeIntensity(0);
  engine::Ref<LightBulbController> self = this;
  tw::Sequence& s = tw::NewSequence();
  for (Color c : kOrder) {
    auto set = [self, c](float v) {
      if (self) self->ChangeColorIntensity(c, v);
    };
    // One colour takes 0.5 + 1 + 0.5 = 2 seconds, so a round of the four takes eight.
    s.Append(tw::Float(0, 1, 0.5f, set));
    s.AppendInterval(1);
    s.Append(tw::Float(1, 0, 0.5f, set));
  }
  s.SetLoops(-1, tw::LoopType::Restart).SetTarget(*this);
}

void LightBulbController::DoFadingAnimation() {
  TurnOnAll(true);
  ChangeIntensity(0);
  engine::Ref<LightBulbController> self = this;
  auto set = [self](float v) {
    if (self) self->ChangeIntensity(v);
  };
  tw::Sequence& s = tw::NewSequence();
  s.Append(tw::Float(0, 1, 0.5f, set));
  s.AppendInterval(0.5f);
  s.Append(tw::Float(1, 0, 0.5f, set));
  s.SetLoops(-1, tw::LoopType::Restart).SetTarget(*this);
}

void HalloweenGarageController::Awake() {
  if (!services::Services::remoteConfig().GetBool(kRemoteKey, false)) gameObject().SetActive(false);
}
