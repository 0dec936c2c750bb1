/*
 * Runs one endless up-and-down tween through a handle, which a restart kills first so that two
 * bobs don't fight over the height.
 */
#include "world/obstacles/levitate_on_y.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace tw = engine::tween;

void LevitateOnY::StartMoving() {
  bob_.Kill();
  tweenId = engine::Random::Global().Range(10000, 50000);
  // A restart in mid-bob takes the height reached as its new base.
  float y = transform().position().y;
  bob_ = tw::MoveY(transform(), y + movingDistanceY, movingSpeed)
             .SetEase(tw::Ease::InOutSine)
             .SetLoops(-1, tw::LoopType::Yoyo)
             .SetId(tweenId);
}

void LevitateOnY::StopMoving() { bob_.Kill(); }
