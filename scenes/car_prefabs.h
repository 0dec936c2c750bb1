#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CarLoader;
struct CarData;

namespace scenes {

/// A new stage car of that id in the active scene, built from its record
/// (CarData::Get): body, wheels on sprung joints with their motors holding
/// them, add-on parts hidden until set-up shows them, thrusters, dust and
/// sounds, all wired to its CarController.
/// Without pictures the car drives the same and nothing is drawn (for tests
/// that only drive, so they need not paint the car's atlas).
engine::GameObject& BuildCar(int carId, engine::Transform* parent = nullptr, bool withPictures = true);
/// The same from a record of its own (a record being tried out, a test's).
engine::GameObject& BuildCar(const CarData& record, engine::Transform* parent = nullptr, bool withPictures = true);

/// Gives the loader the templates of all sixteen cars (the tutorial drives the first).
void FillCarLoader(CarLoader& loader, bool withPictures = true);

}  // namespace scenes
