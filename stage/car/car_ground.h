#pragma once

#include <span>

#include "engine/core/math.h"

/// What one wheel's ground ray found.
struct WheelGroundHit {
  bool hit = false;
  engine::Vec2 point;
  engine::Vec2 normal;
};

/// How a car is driven, for reading its ground state.
struct GroundLayout {
  /// Drive shares of the car (after set-up, one of them is 0 for a one-axle car).
  float wheelRatioRear = 0.5f;
  float wheelRatioFront = 0.5f;
  /// Wheels at the rear end (1 or 2).
  int rearWheels = 1;
};

/// The car's ground state after a ground sensing pass.
struct GroundState {
  bool isGrounded = false;
  /// Direction of the gas force; not normalised (the span between two contact
  /// points is as long as they lie apart, a single tangent has length 1).
  engine::Vec3 carDirection;
  /// 0 none, 1 rear end, 2 front end, 12 both.
  int groundedWheels = 0;
};

/// The tangent along the ground at a hit, pointing forward (to the right).
inline engine::Vec2 GroundTangent(engine::Vec2 normal) { return {normal.y, -normal.x}; }

/// Reads the ground state from the wheel rays (rearmost wheel first).
/// `previousGroundedWheels` is kept for one-axle cars, whose ends are not told apart.
GroundState EvaluateGround(const GroundLayout& layout, std::span<const WheelGroundHit> hits,
                           int previousGroundedWheels);
