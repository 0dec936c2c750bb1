#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

/// Bobs its object up and down (balloons, flying zombies) from StartMoving to StopMoving.
class LevitateOnY : public engine::Component {
 public:
  /// Height of the bob, world units.
  float movingDistanceY = 0.5f;
  /// Seconds of one upward move.
  float movingSpeed = 1;
  /// The tag of its tween.
  int tweenId = 0;

  /// Starts the bob from the current height.
  void StartMoving();
  /// Stops its own bob where it is; another object's bob goes on even when it drew the same tag.
  void StopMoving();

 private:
  engine::tween::TweenHandle bob_;
};
