/*
 * Turns the car's fuel and turbo amounts into needle angles. SetDashboard has to run first: it
 * derives the degrees per unit from the car's maxima, and LateUpdate reuses them every frame.
 * Until then the units are 0, and a needle that LateUpdate moves rests at its empty angle.
 */
#include "stage/hud/dashboard_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"

float DashboardController::AngleUnit(const std::array<float, 2>& angles, float maximum) {
  // Written as a negation so that NaN is caught along with zero and negative maxima.
  if (!(maximum > 0)) return 0;
  // The sum is the full sweep when the two angles lie on opposite sides of zero: 110 and -110 over
  // 60 units give 220 / 60, about 3.67 degrees per unit.
  return (std::fabs(angles[0]) + std::fabs(angles[1])) / maximum;
}

float DashboardController::NeedleAngle(const std::array<float, 2>& angles, float unit, float amount) {
  // The empty angle is usually the larger one, and std::clamp needs its bounds in ascending order.
  float low = std::min(angles[0], angles[1]), high = std::max(angles[0], angles[1]);
  // A reading that is no number rests at empty; huge ones stop at the ends.
  float a = std::isnan(amount) ? 0.f : std::clamp(amount, -1e6f, 1e6f);
  return std::clamp(angles[0] - unit * a, low, high);
}

CarController* DashboardController::Car() const {
  if (car) return car.get();
  if (LevelController* level = LevelController::I.get(); level && level->carController) {
    return level->carController.get();
  }
  return CarController::I.get();
}

bool DashboardController::HasTurbo(const CarController& c) const { return c.turbo && c.turbo->activeInHierarchy(); }

void DashboardController::SetDashboard() {
  CarController* c = Car();
  if (!c) return;
  fuelAngleUnit = AngleUnit(fuelHandLeftRightAngle, c->MaxFuelAmount);
  turboAngleUnit = AngleUnit(turboHandLeftRightAngle, c->MaxTurboAmount);
  // Without turbo the needle is parked at empty here, and LateUpdate then leaves it alone.
  if (turboHand) turboHand->transform().localRotation(turboHandLeftRightAngle[HasTurbo(*c) ? 1 : 0]);
  if (fuelHand) fuelHand->transform().localRotation(fuelHandLeftRightAngle[1]);
}

void DashboardController::LateUpdate() {
  CarController* c = Car();
  if (!c) return;
  if (fuelHand) fuelHand->transform().localRotation(NeedleAngle(fuelHandLeftRightAngle, fuelAngleUnit, c->FuelAmount));
  if (turboHand && HasTurbo(*c)) {
    turboHand->transform().localRotation(NeedleAngle(turboHandLeftRightAngle, turboAngleUnit, c->TurboAmount));
  }
}
