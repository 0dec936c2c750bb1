#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

/// Makes the stage car from the template of the selected car id.
class CarLoader : public engine::Component {
 public:
  /// Builds a new car object in the active scene and returns it.
  using CarTemplate = std::function<engine::GameObject&()>;

  /// The first loader created.
  static inline engine::Ref<CarLoader> Instance;
  /// The test car's id.
  static constexpr int kTestingBikeId = 99;

  /// Indexed by car id.
  std::vector<CarTemplate> cars;
  CarTemplate tutorialCar;
  CarTemplate testingBike;

  void Awake() override;
  /// A new copy of the template of the selected car: the tutorial's car while it
  /// is pending, else by GameDataManager::CarID (the first car for an unknown id).
  engine::GameObject* GetCar();
};
