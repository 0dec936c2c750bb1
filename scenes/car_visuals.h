#pragma once

namespace engine {
class GameObject;
}
class CarController;

namespace scenes {

/// The pictures of a car template: body, wheels per tyre level, and the add-on
/// parts that set-up shows by upgrade level (turbo, armour plates, guns).
void AddCarVisuals(engine::GameObject& car, CarController& controller, int carId);

}  // namespace scenes
