#pragma once

#include "core/ui/tweened_behaviour.h"
#include "engine/core/object.h"

namespace engine::render {
class SpriteRenderer;
}

/// A glow that pulses between two alphas on real time, on a sprite or, without
/// one, on a UI image of its own object (both start invisible).
class CarPulsingViles : public AlphaPulseBehaviour {
 public:
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::render::SpriteRenderer> sprite;

  void Awake() override;
  engine::Routine Animation(bool loopAnimation) override;

 private:
  /// Kills the glow's running fade and starts one to `alpha`; false once the glow is gone.
  bool FadeTo(float alpha, engine::tween::Ease ease);
};
