/*
 * Sets scenery lights and flames going once, at start, and leaves endless tweens to run them, so
 * nothing here works per frame. Durations and angles are drawn at random, which keeps neighbouring
 * props out of step.
 */
#include "world/obstacles/decor_lights.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace tw = engine::tween;

void HouseLight::Blink(engine::render::SpriteRenderer& light) {
  light.color.a = 0;
  tw::FadeAlpha(light, 0.35f, engine::Random::Global().Range(0.25f, 0.5f))
      .SetDelay(0.3f)
      .SetLoops(-1, tw::LoopType::Yoyo);
}

void HouseLight::Start() {
  if (light) Blink(*light);
}

void OilRigAnimated::Start() {
  auto& random = engine::Random::Global();
  if (hammer) {
    // The beam swings from about 2 degrees to about -36 in 4 seconds and back in 4 more.
    hammer->transform().localRotation(random.Range(1.8f, 2.3f));
    tw::Rotate(hammer->transform(), random.Range(-40.f, -32.f), 4)
        .SetEase(tw::Ease::InOutQuad)
        .SetLoops(-1, tw::LoopType::Yoyo);
  }
  if (light) HouseLight::Blink(*light);
}

void OilFlamePipeDecor::Start() {
  if (particles) particles->SetActive(false);
  for (auto& spark : sparks) {
    if (spark) spark->SetActive(enableSparks);
  }
  // Leaves before either flame is touched, so both keep the state they were placed with.
  if (flameType == FlameType::NoFlame) return;
  bool fast = flameType == FlameType::Fast;
  if (flameFast) flameFast->SetActive(fast);
  if (flameSlow) flameSlow->SetActive(!fast);
}

void OilFlamePipeDecor::OnBecameVisible() {
  if (particles) particles->SetActive(true);
}
