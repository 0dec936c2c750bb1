// A stage frame (physics steps, skeletal animation, drawing) with 100 current
// zombies — 40 waiting ahead, 40 walking and 20 ragdolls in view — against the
// same stage without them, ratio reported; and the physics of 50 fresh
// ragdolls (13 bodies each, torn and tumbling, before their fade), mean and
// 99th percentile per step. Goals: physics ≤ 0.5 ms mean, ≤ 1 ms p99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/bench_population.h"
#include "bench/support/bench_road.h"
#include "core/save/player_prefs_bridge.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/core/game_object_pool.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "stage/run/level_controller.h"
#include "world/zombies/zombie_effects.h"
#include "world/zombies/zombie_new.h"
#include "world/zombies/zombie_prefab.h"

namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;
using Kind = ZombiePlacement::Kind;

constexpr float kRoadLength = 600, kChunk = 40;
constexpr float kDt = 1 / 60.f;

float Hills(float x) { return 0.8f * std::sin(x * 0.05f) + 0.3f * std::sin(x * 0.21f); }

// The car: a box driven right at a steady speed; the camera follows it.
class Drive : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::GameObject> camera;
  void FixedUpdate() override {
    if (body) body->velocity({8, body->velocity().y});
  }
  void LateUpdate() override {
    if (camera) camera->transform().position(transform().position() + Vec2{6, 2});
  }
};

// Two systems around the physics step (its order is 100) that time it.
class StepTimer : public engine::EngineSystem {
 public:
  explicit StepTimer(int order, Clock::time_point* mark, double* total = nullptr)
      : order_(order), mark_(mark), total_(total) {}
  int order() const override { return order_; }
  void FixedStep(float) override {
    Clock::time_point now = Clock::now();
    if (total_) *total_ += std::chrono::duration<double>(now - *mark_).count();
    *mark_ = now;
  }

 private:
  int order_;
  Clock::time_point* mark_;
  double* total_;
};

struct Stage {
  engine::testing::HeadlessWorld world;
  std::vector<ZombieNew*> zombies;

  explicit Stage(bool withZombies, bool draw = true) {
    auto& cam = bench_support::BuildBenchRoad(world, kRoadLength, kChunk, Hills, draw);
    auto& level = world.CreateGameObject("LevelController").AddComponent<LevelController>();
    level.bloodPool = &zombie_effects::MakeBloodPool(nullptr, 24);
    level.firePool = &zombie_effects::MakeFirePool(nullptr, 8);
    auto& car = world.CreateGameObject("car");
    car.layer = Layers::CAR;
    car.transform().position({0, Hills(0) + 1});
    auto& body = car.AddComponent<engine::Rigidbody2D>();
    body.mass(800);
    car.AddComponent<engine::BoxCollider2D>().size({3, 1});
    auto& drive = car.AddComponent<Drive>();
    drive.body = &body;
    drive.camera = &cam;
    if (withZombies) Populate();
    world.RunFrames(2);
  }

  ZombieNew* Add(Kind kind, float x, const char* animation) {
    ZombieNew* z = bench_support::AddZombie(kind, x, Hills, animation);
    if (z) zombies.push_back(z);
    return z;
  }

  void Populate() { zombies = bench_support::AddZombieCrowd(world, 0, Hills); }
};

double FrameSeconds(Stage& s, int frames) {
  auto t0 = Clock::now();
  s.world.RunFrames(frames);
  return std::chrono::duration<double>(Clock::now() - t0).count() / frames;
}

// A few frames each, alternating, so machine noise hits both stages alike.
void StageFrameRatio(benchmark::State& state, bool draw) {
  double with = 0, without = 0;
  int rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Stage empty(false, draw), full(true, draw);
    state.ResumeTiming();
    for (int i = 0; i < 4; ++i) {
      without += FrameSeconds(empty, 30);
      with += FrameSeconds(full, 30);
    }
    ++rounds;
  }
  state.counters["empty_ms_per_frame"] = without / (4 * rounds) * 1000;
  state.counters["zombies_ms_per_frame"] = with / (4 * rounds) * 1000;
  state.counters["ratio"] = with / without;
}

void BM_StageFrameRatio(benchmark::State& state) { StageFrameRatio(state, true); }
BENCHMARK(BM_StageFrameRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
// The same without the software rasteriser: steps, animation and the game's own work.
void BM_StageFrameRatioUndrawn(benchmark::State& state) { StageFrameRatio(state, false); }
BENCHMARK(BM_StageFrameRatioUndrawn)->Unit(benchmark::kMillisecond)->Iterations(3);

// 50 zombies killed at once, their ragdolls stepped through their 2.4 s of
// life: spread along the road as a stage leaves them (the camera sees the
// nearest few; the rest sleep out of sight), or all crowded into the view.
void FiftyRagdolls(benchmark::State& state, float spacing) {
  std::vector<double> steps;
  long subSteps = 0, stepCount = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto stage = std::make_unique<Stage>(false);
    std::vector<ZombieNew*> dead;
    for (int i = 0; i < 50; ++i) {
      if (ZombieNew* z = stage->Add(i % 5 == 4 ? Kind::Big : Kind::Small, 4 + i * spacing, "idle")) dead.push_back(z);
    }
    stage->world.RunFrames(1);
    for (ZombieNew* z : dead) z->ReportBulletCollision({3000, 800});
    auto& physics = engine::physics::PhysicsWorld::Get();
    Clock::time_point mark;
    double stepTotal = 0;
    stage->world.engine().AddSystem(std::make_unique<StepTimer>(99, &mark));
    stage->world.engine().AddSystem(std::make_unique<StepTimer>(101, &mark, &stepTotal));
    state.ResumeTiming();
    // Whole frames, so the cameras' sight puts the far ones to sleep; only the step is timed.
    for (int i = 0; i < 144; ++i) {
      double before = stepTotal;
      stage->world.RunFrames(1);
      steps.push_back(stepTotal - before);
      subSteps += physics.lastSubSteps();
      ++stepCount;
    }
    state.PauseTiming();
    stage.reset();
    state.ResumeTiming();
  }
  std::sort(steps.begin(), steps.end());
  double mean = 0;
  for (double s : steps) mean += s;
  mean /= static_cast<double>(steps.size());
  state.counters["mean_ms_per_step"] = mean * 1000;
  state.counters["p99_ms_per_step"] = steps[static_cast<size_t>(static_cast<double>(steps.size()) * 0.99)] * 1000;
  state.counters["bodies"] = 50 * 13;
  state.counters["box2d_steps_per_step"] = static_cast<double>(subSteps) / static_cast<double>(stepCount);
}

void BM_FiftyRagdollsAlongTheStage(benchmark::State& state) { FiftyRagdolls(state, 6); }
BENCHMARK(BM_FiftyRagdollsAlongTheStage)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FiftyRagdollsAllInView(benchmark::State& state) { FiftyRagdolls(state, 0.4f); }
BENCHMARK(BM_FiftyRagdollsAllInView)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
