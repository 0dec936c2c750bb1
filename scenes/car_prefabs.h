#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CarLoader;

namespace scenes {

/// The body and wheel masses of a car template and where its weight sits:
/// the authored values that, with the tuning asset, decide how a car drives.
struct CarFrame {
  /// Kilograms of the body; each wheel adds `wheelMass`.
  float mass = 10;
  float wheelMass = 1;
  /// Centre of mass, car-local metres.
  float comX = 0, comY = 0;
  /// Tyre friction against the road.
  float tyreFriction = 1;
  /// Linear damping of the body, per second (air drag).
  float drag = 0.05f;
};

/// The frame of a car id (0 to 15).
const CarFrame& Frame(int carId);

/// A new stage car of that id in the active scene: body, wheels on sprung
/// joints with their motors holding them, add-on parts hidden until set-up
/// shows them, thrusters, dust and sounds, all wired to its CarController.
/// Without pictures the car drives the same and nothing is drawn (for tests
/// that only drive, so they need not paint the car's atlas).
engine::GameObject& BuildCar(int carId, engine::Transform* parent = nullptr, bool withPictures = true);

/// Gives the loader the templates of all sixteen cars (the tutorial drives the first).
void FillCarLoader(CarLoader& loader, bool withPictures = true);

}  // namespace scenes
