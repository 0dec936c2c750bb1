/*
 * Chooses a car template in a fixed order, the tutorial car, the test car, then the selected
 * index, and calls it, so each successful GetCar call builds another car.
 */
#include "stage/car/car_loader.h"

#include <fmt/format.h>

#include "core/data/game_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(CarLoader::Instance);

void CarLoader::Awake() {
  if (!Instance) Instance = this;
}

engine::GameObject* CarLoader::GetCar() {
  if (GameDataManager::ShowTutorial && tutorialCar) return &tutorialCar();
  int id = GameDataManager::I ? GameDataManager::I->CarID() : 0;
  if (id == kTestingBikeId && testingBike) return &testingBike();
  if (id >= 0 && id < static_cast<int>(cars.size()) && cars[static_cast<size_t>(id)])
    return &cars[static_cast<size_t>(id)]();
  // An empty slot also lands here; null is returned only when the first slot is empty too.
  engine::LogError(fmt::format("Invalid car ID({}), returning car1!", id));
  if (!cars.empty() && cars[0]) return &cars[0]();
  return nullptr;
}
