#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Collider2D;
}
class CarController;
class LevelController;

/// The finish-line trigger. When the car crosses it the run is over: the car is
/// set upright, rolled on at a limited speed to the "end" mark behind the line
/// (a child of the line's parent) and braked, and then the won run is closed.
/// The tutorial closes at the line. Six seconds after the crossing an emergency
/// timer closes the run anyway, for a car that can't be righted or doesn't land.
class Finish : public engine::Component {
 public:
  /// Degrees from upright within which the car counts as righted.
  static constexpr float kUprightTolerance = 25;
  /// Game seconds until the emergency close.
  static constexpr float kEmergencySeconds = 6;
  /// The highest speed of the roll-out, metres per second.
  static constexpr float kRollOutSpeed = 15;

  /// The line has been crossed.
  bool isFinished = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Switches the car's turbo off for good.
  void DisableTurbo(CarController& car);
  engine::Routine RotateCar();
  engine::Routine EmergencyEnd();
  engine::Routine PushCar();

 private:
  static CarController* Car();
  /// Slows the car for the roll-out, wheels and all; what holds on to it lets go.
  void SlowWholeCar(CarController& car);
  /// Clears gameLost and closes the won run (which only works while gameLost is clear).
  static void CloseRun();
};
