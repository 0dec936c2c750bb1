#pragma once

// A stage with one car on a given road, for the driving checks.
#include <cmath>
#include <functional>
#include <vector>

#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/testing/headless_world.h"
#include "scenes/car_prefabs.h"
#include "scenes/test_road.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_loader.h"
#include "stage/run/autoplay_driver.h"
#include "stage/run/level_controller.h"

namespace cartest {

using engine::Vec2;

inline constexpr int kCars = 16;

/// Flat road from x0 to x1 at height 0.
inline std::vector<Vec2> FlatRoad(float x0, float x1) { return {{x0, 0}, {x1, 0}}; }

/// Flat, then a straight ramp of `degrees` rising `height`, then flat again.
inline std::vector<Vec2> RampRoad(float rampX, float degrees, float height) {
  float run = height / std::tan(degrees * engine::Mathf::Deg2Rad);
  // Rounded feet so the car meets the ramp, not a corner.
  std::vector<Vec2> road{{-20, 0}};
  float r = 3;
  float a = degrees * engine::Mathf::Deg2Rad;
  for (int i = 0; i <= 8; ++i) {
    float t = a * i / 8.f;
    road.push_back({rampX + r * std::sin(t) - r * std::tan(a / 2), r * (1 - std::cos(t))});
  }
  road.push_back({rampX + run, height});
  road.push_back({rampX + run + 400, height});
  return road;
}

/// Flat to `rampX`, then ever steeper: the slope starts at 5 degrees and gains
/// `degreesPerMetre` with every metre along, up to 88 degrees.
inline std::vector<Vec2> SteepeningRoad(float rampX, float degreesPerMetre = 0.5f) {
  std::vector<Vec2> road{{-30, 0}, {rampX, 0}};
  float x = rampX, y = 0;
  for (float step = 0.25f; x < rampX + 400 && y < 400; x += step) {
    float slope = std::min(88.f, 5 + degreesPerMetre * (x - rampX));
    y += step * std::tan(slope * engine::Mathf::Deg2Rad);
    road.push_back({x + step, y});
  }
  return road;
}

/// The slope of SteepeningRoad at x, degrees.
inline float SteepeningSlope(float x, float rampX, float degreesPerMetre = 0.5f) {
  return x < rampX ? 0.f : std::min(88.f, 5 + degreesPerMetre * (x - rampX));
}

class DrivingRig {
 public:
  DrivingRig(int carId, bool fullUpgrades, const std::vector<Vec2>& road, float startX = 5, bool tutorial = false) {
    Layers::RegisterNames();
    engine::GameObject& data = world.CreateGameObject("GameDataManager");
    auto& record = data.AddComponent<GameDataManager>();
    record.CarID(carId);
    auto& levels = record.upgradeLevels[static_cast<size_t>(carId)];
    for (size_t u = 0; u < levels.size(); ++u) levels[u] = fullUpgrades ? record.maxUpdateLevels[u] : 0;
    GameDataManager::ShowTutorial = tutorial;
    LevelController::gameLost = false;
    scenes::BuildRoad(world.scene(), road, false);
    engine::GameObject& start = world.CreateGameObject("start");
    start.transform().position({startX, HeightAt(road, startX)});
    engine::GameObject& stage = world.CreateGameObject("LevelController");
    scenes::FillCarLoader(stage.AddComponent<CarLoader>(), false);
    level = &stage.AddComponent<LevelController>();
    level->startPosition = &start;
    world.RunFrames(1);
    car = level->carController.get();
    // Settle on the road.
    world.RunFrames(45);
  }

  static float HeightAt(const std::vector<Vec2>& road, float x) {
    for (size_t i = 1; i < road.size(); ++i) {
      if (x <= road[i].x) {
        float t = (x - road[i - 1].x) / (road[i].x - road[i - 1].x);
        return road[i - 1].y + t * (road[i].y - road[i - 1].y);
      }
    }
    return road.back().y;
  }

  engine::Rigidbody2D& body() { return *car->_rigidbody2D; }
  float x() { return car->transform().position().x; }
  float speed() { return car->Speed(); }
  /// Signed tilt, degrees.
  float angle() { return engine::Mathf::DeltaAngle(0, body().rotation()); }
  AutoplayDriver& Bot() { return world.CreateGameObject("bot").AddComponent<AutoplayDriver>(); }

  /// Runs frames until `done` holds or `seconds` have passed; false on time-out.
  bool RunFor(float seconds, const std::function<bool()>& done = nullptr) {
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (done && done()) return true;
      world.RunFrames(1);
    }
    return done ? done() : true;
  }

  engine::testing::HeadlessWorld world;
  LevelController* level = nullptr;
  CarController* car = nullptr;
};

}  // namespace cartest
