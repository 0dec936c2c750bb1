#include "world/obstacles/levitate_on_y.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace tw = engine::tween;

void LevitateOnY::StartMoving() {
  StopMoving();
  tweenId = engine::Random::Global().Range(10000, 50000);
  engine::Transform& t = transform();
  float y0 = t.position().y;
  // Tied to this object, so a bob that drew another's number never stops it.
  tw::Float(y0, y0 + movingDistanceY, movingSpeed,
            [&t](float y) {
              t.position({t.position().x, y});
            })
      .SetEase(tw::Ease::InOutSine)
      .SetLoops(-1, tw::LoopType::Yoyo)
      .SetTarget(*this);
}

void LevitateOnY::StopMoving() { tw::Kill(*this); }
