#pragma once

#include "engine/core/component.h"

/// Bobs its object up and down on world y while moving: balloons and what
/// hangs under them.
class LevitateOnY : public engine::Component {
 public:
  /// Metres of the bob.
  float movingDistanceY = 0.5f;
  /// Seconds of one upward move.
  float movingSpeed = 1.5f;
  int tweenId = 0;

  /// Starts the bob from the current height.
  void StartMoving();
  /// Stops it where it is.
  void StopMoving();
};
