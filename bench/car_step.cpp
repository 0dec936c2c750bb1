// 10 000 physics steps of one car driving the development stage's road: the
// raw Box2D step of its bodies, the engine's physics step (pose exchange,
// sub-steps, contacts), and that plus the car's own logic (its physics step and
// ground sensing). Goal: the car's logic adds under 10 % to the raw step.
// BM_Ratio alternates the car's steps and raw Box2D steps with the same
// sub-steps, step by step, and reports the best of each.
#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/testing/headless_world.h"
#include "scenes/car_prefabs.h"
#include "scenes/test_road.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_loader.h"
#include "stage/run/level_controller.h"

namespace {

constexpr int kSteps = 10000;
constexpr float kStep = 1 / 60.f;

// The stage with the car rolling at speed, ready for the timed steps.
struct Drive {
  Drive() {
    engine::SetStderrLogLevel(engine::LogLevel::Error);
    Layers::RegisterNames();
    world.CreateGameObject("record").AddComponent<GameDataManager>();
    GameDataManager::ShowTutorial = false;
    LevelController::gameLost = false;
    scenes::BuildRoad(world.scene(), scenes::TestRoad::Surface(-40, 6000), false);
    engine::GameObject& start = world.CreateGameObject("start");
    start.transform().position({5, 0});
    engine::GameObject& stage = world.CreateGameObject("stage");
    scenes::FillCarLoader(stage.AddComponent<CarLoader>(), false);
    auto& level = stage.AddComponent<LevelController>();
    level.startPosition = &start;
    world.RunFrames(60);
    car = level.carController.get();
    car->GasDown();
    world.RunFrames(120);
    physics = &engine::physics::PhysicsWorld::Get();
  }
  engine::testing::HeadlessWorld world;
  CarController* car = nullptr;
  engine::physics::PhysicsWorld* physics = nullptr;
};

// Box2D alone: the same bodies, the same sub-steps, a steady push in place of the car's forces.
void BM_RawBox2D(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Drive>();
    b2World& w = d->physics->world();
    b2Body* body = d->car->_rigidbody2D->b2body();
    int sub = d->physics->lastSubSteps();
    b2Vec2 push(body->GetMass() * 3, 0);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      body->ApplyForceToCenter(push, true);
      for (int s = 0; s < sub; ++s) w.Step(kStep / static_cast<float>(sub), 8, 3);
      w.ClearForces();
    }
    benchmark::DoNotOptimize(body->GetPosition());
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RawBox2D)->Unit(benchmark::kMillisecond)->Iterations(5);

// The engine's physics step: the car coasts under the same push.
void BM_EnginePhysicsStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Drive>();
    engine::Rigidbody2D& body = *d->car->_rigidbody2D;
    engine::Vec2 push{body.mass() * 3, 0};
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      body.AddForce(push);
      d->physics->FixedStep(kStep);
    }
    benchmark::DoNotOptimize(body.position());
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMillisecond)->Iterations(5);

// The engine's physics step driven by the car: its physics step before, its ground sensing after.
void BM_CarStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Drive>();
    CarController& car = *d->car;
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      car.FixedUpdate();
      d->physics->FixedStep(kStep);
      car.SenseGround();
    }
    benchmark::DoNotOptimize(car.transform().position());
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CarStep)->Unit(benchmark::kMillisecond)->Iterations(5);

// Whole frames of the stage (one physics step each): everything the engine does around the car.
void BM_StageFrames(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Drive>();
    state.ResumeTiming();
    d->world.RunFrames(kSteps);
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StageFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The car's steps against raw Box2D steps split as the car's were.
void BM_Ratio(benchmark::State& state) {
  double car = 1e9, raw = 1e9;
  int mostSubSteps = 0;
  for (auto _ : state) {
    std::vector<int> subSteps;
    subSteps.reserve(kSteps);
    {
      Drive d;
      CarController& c = *d.car;
      auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < kSteps; ++i) {
        c.FixedUpdate();
        d.physics->FixedStep(kStep);
        c.SenseGround();
        subSteps.push_back(d.physics->lastSubSteps());
      }
      car = std::min(car, Seconds(t0));
    }
    {
      Drive d;
      b2World& w = d.physics->world();
      b2Body* body = d.car->_rigidbody2D->b2body();
      b2Vec2 push(body->GetMass() * 3, 0);
      auto t0 = std::chrono::steady_clock::now();
      for (int sub : subSteps) {
        body->ApplyForceToCenter(push, true);
        for (int s = 0; s < sub; ++s) w.Step(kStep / static_cast<float>(sub), 8, 3);
        w.ClearForces();
      }
      raw = std::min(raw, Seconds(t0));
    }
    mostSubSteps = std::max(mostSubSteps, *std::max_element(subSteps.begin(), subSteps.end()));
  }
  state.counters["car_ms"] = car * 1000;
  state.counters["raw_ms"] = raw * 1000;
  state.counters["ratio"] = car / raw;
  state.counters["most_sub_steps"] = mostSubSteps;
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
