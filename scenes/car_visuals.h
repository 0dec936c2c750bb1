#pragma once

namespace engine {
class GameObject;
}
class CarController;
struct CarData;

namespace scenes {

/// The pictures of a car template, placed by its record: body, wheels per tyre
/// level, and the add-on parts that set-up shows by upgrade level (turbo,
/// armour plates, guns, hook), and the hover glow of a car that has one.
void AddCarVisuals(engine::GameObject& car, CarController& controller, const CarData& data);

}  // namespace scenes
