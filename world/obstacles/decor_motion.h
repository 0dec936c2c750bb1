#pragma once

#include "engine/core/component.h"

// Scenery that turns by itself: wind-wheel blades, radar dishes, saw blades, a
// shivering exhaust pipe.

/// Turns about the view axis every frame; the other angles stay 0.
class rotate : public engine::Component {
 public:
  /// Degrees per second, counter-clockwise.
  float degreesPerSec = 360;
  void Update() override;
};

/// Turns every physics step (saw blades: a contact on the CIRCULAR layer is judged by what it hits).
class Circular : public engine::Component {
 public:
  /// Degrees per second.
  float circularSpeed = 500;
  void FixedUpdate() override;
};

/// Shivers a little about the view axis, for ever.
class TractorExhaustPipe : public engine::Component {
 public:
  void Start() override;
};
