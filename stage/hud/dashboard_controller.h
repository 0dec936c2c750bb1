#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}
class CarController;

/// The fuel and turbo gauges: after every frame's updates each needle points at
/// the car's amount, between its empty and its full angle.
class DashboardController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fuelHand, turboHand;
  /// Scene references nothing reads.
  engine::Ref<engine::GameObject> fuelIndicator, turboIndicator;
  /// Degrees about the screen axis: [0] at an empty tank, [1] at a full one.
  std::array<float, 2> fuelHandLeftRightAngle{110, -110};
  std::array<float, 2> turboHandLeftRightAngle{110, -110};
  /// Degrees per unit of fuel or turbo, made by SetDashboard.
  float fuelAngleUnit = 0;
  float turboAngleUnit = 0;
  /// The car read; the stage's car when empty.
  engine::Ref<CarController> car;

  /// The units from the car's maxima, and the needles at their starting angles.
  void SetDashboard();
  void LateUpdate() override;

  /// The needle's angle for an amount: from the empty angle toward the full one,
  /// `unit` degrees per unit, never past either end.
  static float NeedleAngle(const std::array<float, 2>& angles, float unit, float amount);
  /// Degrees per unit for a maximum; a car without any (no turbo) gets 0, so its needle rests at empty.
  static float AngleUnit(const std::array<float, 2>& angles, float maximum);

 private:
  CarController* Car() const;
  bool HasTurbo(const CarController& c) const;
};
