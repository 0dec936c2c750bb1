#pragma once

// A small two-wheeled car on a flat road with its stage controller, for the
// car's and the stage's unit tests (the game's own cars are built by scenes/).
#include <memory>

#include "core/data/car_data.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/testing/headless_world.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_loader.h"
#include "stage/car/car_prototype_data.h"
#include "stage/run/level_controller.h"

namespace stagetest {

using engine::Vec2;

/// Round numbers that make the maths of a test easy to follow.
inline CarData MiniCarData() {
  CarData d = CarData::Defaults();
  d.carId = 0;
  d.maxSpeeds.assign(7, 10.f);
  d.accelerations.assign(7, 20.f);
  d.fuelBurnRates.assign(7, 6.f);
  d.steadyFuelBurnRate = 1.2f;
  d.fuelAmounts.assign(9, 60.f);
  d.turboAmounts = {0, 30, 30, 30, 30, 30, 30, 30, 30};
  d.turboAccelerations = {0, 100, 100, 100, 100, 100, 100, 100, 100};
  d.turboSpeeds.assign(9, 20.f);
  d.turboBurnRate = 10;
  d.torqueForces.assign(4, 200);
  d.hillAccelerationCoefs.assign(4, 10.f);
  d.timeToMaxSpeed = 1;
  CarWheelsData w;
  w.wheelPositions = {{-1, -0.4f}, {1, -0.4f}};
  w.wheelScales = {{1, 1}, {1, 1}};
  w.colliderRadiuses = {0.4f, 0.4f};
  w.jointSuspensions = {{90, 0.7f, 4}, {90, 0.7f, 4}};
  d.carWheelsUpgradesData.assign(4, w);
  return d;
}

struct MiniCar {
  engine::GameObject* object = nullptr;
  CarController* car = nullptr;
  LevelController* level = nullptr;
  engine::GameObject* start = nullptr;
  engine::Rigidbody2D& body() { return *car->_rigidbody2D; }
};

/// A flat road from x0 to x1 at height y.
inline engine::GameObject& FlatRoad(engine::testing::HeadlessWorld& w, float x0 = -50, float x1 = 500, float y = 0) {
  engine::GameObject& road = w.CreateGameObject("road");
  road.layer = Layers::ROAD;
  road.AddComponent<engine::EdgeCollider2D>().points({{x1, y}, {x0, y}});
  return road;
}

/// The car template: a box body on two sprung wheels whose motors hold them.
inline engine::GameObject& BuildMiniCarObject(engine::testing::HeadlessWorld& w, std::shared_ptr<const CarData> data) {
  engine::BuildScope scope;
  engine::GameObject& car = w.CreateGameObject("car");
  car.layer = Layers::CAR;
  auto& body = car.AddComponent<engine::Rigidbody2D>();
  body.mass(10);
  car.AddComponent<engine::BoxCollider2D>().size({3, 0.8f});
  auto& proto = car.AddComponent<CarPrototypeData>();
  proto.carData = std::move(data);
  auto& c = car.AddComponent<CarController>();
  c.carPrototypeData = &proto;
  c._rigidbody2D = &body;
  const CarWheelsData& geometry = proto.carData->carWheelsUpgradesData[0];
  for (size_t i = 0; i < static_cast<size_t>(geometry.wheelCount()); ++i) {
    engine::GameObject& wheel = w.CreateGameObject("wheel", &car.transform());
    wheel.layer = Layers::CAR;
    wheel.transform().localPosition(geometry.wheelPositions[i]);
    auto& wb = wheel.AddComponent<engine::Rigidbody2D>();
    wb.mass(1);
    auto& tyre = wheel.AddComponent<engine::CircleCollider2D>();
    tyre.radius(geometry.colliderRadiuses[i]);
    tyre.sharedMaterial({1, 0});
    auto& joint = car.AddComponent<engine::WheelJoint2D>();
    joint.anchor(geometry.wheelPositions[i]);
    joint.motor({0, 1e6f});
    joint.useMotor(true);
    joint.connectedBody(&wb);
    c.wheelColliders.emplace_back(&tyre);
    c.wheelJoint2Ds.emplace_back(&joint);
    c.wheelRigidbodies.emplace_back(&wb);
  }
  return car;
}

/// A stage with the mini car as its only car: the controller makes it through
/// the car loader at its first frame, sets it up and drops it at `start`, as a
/// stage does; the first frames run so it stands on the road.
inline MiniCar BuildMiniCar(engine::testing::HeadlessWorld& w, CarData data = MiniCarData(), Vec2 start = {0, 0},
                            bool withRecord = true) {
  Layers::RegisterNames();
  GameDataManager::ShowTutorial = false;
  LevelController::gameLost = false;
  if (withRecord && !GameDataManager::I) w.CreateGameObject("record").AddComponent<GameDataManager>();
  MiniCar m;
  auto shared = std::make_shared<const CarData>(std::move(data));
  {
    engine::BuildScope scope;
    engine::GameObject& mark = w.CreateGameObject("start");
    mark.transform().position(start);
    engine::GameObject& stage = w.CreateGameObject("LevelController");
    auto& loader = stage.AddComponent<CarLoader>();
    auto build = [&w, shared]() -> engine::GameObject& { return BuildMiniCarObject(w, shared); };
    loader.cars = {build};
    loader.tutorialCar = build;
    m.level = &stage.AddComponent<LevelController>();
    m.level->startPosition = &mark;
    m.start = &mark;
  }
  w.RunFrames(1);
  m.car = m.level->carController.get();
  m.object = &m.car->gameObject();
  // The drop onto the road, and a moment to settle.
  w.RunFrames(59);
  return m;
}

}  // namespace stagetest
