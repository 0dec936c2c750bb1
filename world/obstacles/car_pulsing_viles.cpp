/*
 * Pulses a glow by running alpha fades and waiting out their length, with the sprite taking
 * precedence over the image.
 */
#include "world/obstacles/car_pulsing_viles.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace tw = engine::tween;

void CarPulsingViles::Awake() {
  sprite = GetComponent<engine::render::SpriteRenderer>();
  image = GetComponent<engine::ui::Image>();
  if (sprite) sprite->color.a = 0;
  if (image) image->color = image->color.WithAlpha(0);
}

bool CarPulsingViles::FadeTo(float alpha, tw::Ease ease) {
  if (sprite) {
    // The old fade is stopped first, or two would write the same alpha.
    tw::Kill(*sprite);
    tw::FadeAlpha(*sprite, alpha, duration).SetEase(ease);
    return true;
  }
  if (image) {
    tw::Kill(*image);
    tw::FadeAlpha(*image, alpha, duration).SetEase(ease);
    return true;
  }
  return false;
}

// Fades run on their own, so each is followed by a wait of its duration. The test comes last:
// without looping, one full pulse still plays. The glow is looked for again before each rise, and
// the routine ends if it has gone.
engine::Routine CarPulsingViles::Animation(bool loopAnimation) {
  co_await engine::RealSeconds{delay};
  do {
    if (!FadeTo(alphaEnd, easeToEnd)) co_return;
    co_await engine::RealSeconds{duration};
    co_await engine::RealSeconds{timeAtTheEnd};
    FadeTo(alphaStart, easeToStart);
    co_await engine::RealSeconds{duration};
    co_await engine::NextFrame{};
    co_await engine::RealSeconds{delay + RandomDelay()};
  } while (loopAnimation);
}
