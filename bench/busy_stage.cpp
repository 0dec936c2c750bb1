// A busy stage: a frame (physics steps, skeletal animation, drawing) with 100
// current zombies and 80 crates against the same stage without them, ratio
// reported; the physics of 50 fresh ragdolls and 80 crates (40 resting ahead,
// 20 in view, 20 bursting), mean and 99th percentile per step (goals 0.5 ms
// and 1 ms); and the crate pools over a run after warm-up: what they allocate.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/bench_population.h"
#include "bench/support/bench_road.h"
#include "bench/support/physics_clock.h"
#include "bench/support/timings.h"
#include "core/data/game_data_manager.h"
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
#include "scenes/car_prefabs.h"
#include "scenes/obstacle_prefabs.h"
#include "scenes/stage_scenes.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_loader.h"
#include "stage/run/level_controller.h"
#include "world/obstacles/object_pooler.h"
#include "world/obstacles/obstacle.h"
#include "world/zombies/zombie_effects.h"
#include "world/zombies/zombie_new.h"
#include "world/zombies/zombie_prefab.h"

// Counts every allocation of the program, for the pools' figure. Out of line,
// all of them: inlined, the compiler sees malloc's pointers handed to delete
// and takes them for mismatched pairs.
static std::atomic<long> allocations{0};
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;
using Kind = ZombiePlacement::Kind;

constexpr float kRoadLength = 600, kChunk = 40;
constexpr float kDt = 1 / 60.f;
constexpr float kRunUp = 18;
constexpr int kRunUpFrames = 240;

float Hills(float x) { return 0.8f * std::sin(x * 0.05f) + 0.3f * std::sin(x * 0.21f); }

// Keeps the camera on the car, as the stage's camera does.
class Follow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> camera;
  void LateUpdate() override {
    if (camera) camera->transform().position(transform().position() + Vec2{6, 2});
  }
};

struct Stage {
  engine::testing::HeadlessWorld world;
  std::vector<ZombieNew*> zombies;

  std::vector<Obstacle*> crates;
  // Where the car is once it is up to speed: what a benchmark adds is counted from here.
  float origin = 0;

  explicit Stage(bool withZombies, bool draw = true) {
    auto& cam = bench_support::BuildBenchRoad(world, kRoadLength, kChunk, Hills, draw);
    scenes::SetStageLayers();
    world.CreateGameObject("record").AddComponent<GameDataManager>();
    GameDataManager::ShowTutorial = false;
    LevelController::gameLost = false;
    auto& start = world.CreateGameObject("start");
    start.transform().position({-kRunUp, Hills(-kRunUp) + 0.5f});
    auto& stage = world.CreateGameObject("LevelController");
    scenes::FillCarLoader(stage.AddComponent<CarLoader>(), false);
    auto& level = stage.AddComponent<LevelController>();
    level.startPosition = &start;
    level.bloodPool = &zombie_effects::MakeBloodPool(nullptr, 24);
    level.firePool = &zombie_effects::MakeFirePool(nullptr, 8);
    world.RunFrames(30);
    // The game's own car with the gas held, so it rides over what lies on the
    // road as a player's does; the run-up brings it to speed.
    if (CarController* car = level.carController.get()) {
      car->GasDown();
      car->gameObject().AddComponent<Follow>().camera = &cam;
      world.RunFrames(kRunUpFrames);
      origin = car->transform().position().x;
    }
    if (withZombies) {
      Populate();
      PlaceCrates();
    }
    world.RunFrames(2);
  }

  // 40 resting far ahead, 20 in view, 20 that burst as the run starts.
  void PlaceCrates() {
    auto more = bench_support::AddCrateField(world, origin, Hills);
    crates.insert(crates.end(), more.begin(), more.end());
  }

  ZombieNew* Add(Kind kind, float x, const char* animation) {
    ZombieNew* z = bench_support::AddZombie(kind, origin + x, Hills, animation);
    if (z) zombies.push_back(z);
    return z;
  }

  void Populate() { zombies = bench_support::AddZombieCrowd(world, origin, Hills); }
};

double FrameSeconds(Stage& s, int frames) {
  auto t0 = Clock::now();
  s.world.RunFrames(frames);
  return std::chrono::duration<double>(Clock::now() - t0).count() / frames;
}

void StageFrameRatio(benchmark::State& state, bool draw) {
  double with = 0, without = 0;
  int rounds = 0;
  // One stage at a time: the stage's singletons (its car, its controller) are
  // the last one built's, so a second stage alive beside the first would drive
  // neither properly.
  auto time = [&](bool busy) {
    state.PauseTiming();
    auto stage = std::make_unique<Stage>(busy, draw);
    state.ResumeTiming();
    double seconds = FrameSeconds(*stage, 120);
    state.PauseTiming();
    stage.reset();
    state.ResumeTiming();
    return seconds;
  };
  for (auto _ : state) {
    without += time(false);
    with += time(true);
    ++rounds;
  }
  state.counters["empty_ms_per_frame"] = without / rounds * 1000;
  state.counters["busy_ms_per_frame"] = with / rounds * 1000;
  state.counters["ratio"] = with / without;
}

void BM_BusyStageFrameRatio(benchmark::State& state) { StageFrameRatio(state, true); }
BENCHMARK(BM_BusyStageFrameRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_BusyStageFrameRatioUndrawn(benchmark::State& state) { StageFrameRatio(state, false); }
BENCHMARK(BM_BusyStageFrameRatioUndrawn)->Unit(benchmark::kMillisecond)->Iterations(3);

struct StepFigures {
  std::vector<double> steps;
  double Mean() const { return bench_support::Mean(steps); }
  double P99() const { return bench_support::P99(steps); }
};

constexpr int kRagdollSteps = 144;  // the ragdolls' 2.4 s of life

// The yardstick the goal was set by, on this machine: Box2D alone, no game
// code, 50 ragdolls of 13 boxes and 12 hinges each and 80 whole crates on the
// same road, thrown and stepped for 2.4 s with nothing allowed to sleep.
void RawBox2DAllAwake(StepFigures& out) {
  b2World w(b2Vec2(0, -9.81f));
  w.SetAllowSleeping(false);
  b2BodyDef groundDef;
  b2Body* ground = w.CreateBody(&groundDef);
  for (float x = -10; x < kRoadLength; x += 2) {
    b2EdgeShape e;
    e.SetTwoSided(b2Vec2(x, Hills(x)), b2Vec2(x + 2, Hills(x + 2)));
    ground->CreateFixture(&e, 0);
  }
  auto box = [&](b2Vec2 at, float hw, float hh, float density, int16 group) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.position = at;
    d.linearVelocity = b2Vec2(10, 3);
    b2Body* b = w.CreateBody(&d);
    b2PolygonShape s;
    s.SetAsBox(hw, hh);
    b2FixtureDef f;
    f.shape = &s;
    f.density = density;
    f.friction = 0.6f;
    f.filter.groupIndex = group;
    b->CreateFixture(&f);
    return b;
  };
  auto hinge = [&](b2Body* a, b2Body* b, b2Vec2 at) {
    b2RevoluteJointDef j;
    j.Initialize(a, b, at);
    j.enableLimit = true;
    j.lowerAngle = -1;
    j.upperAngle = 1;
    w.CreateJoint(&j);
  };
  for (int i = 0; i < 50; ++i) {
    float x = 4 + i * 6.f, y = Hills(x) + 0.2f;
    auto g = static_cast<int16>(-1 - i);
    b2Body* pelvis = box({x, y + 0.9f}, 0.15f, 0.1f, 20, g);
    b2Body* torso = box({x, y + 1.2f}, 0.18f, 0.25f, 20, g);
    b2Body* head = box({x, y + 1.6f}, 0.14f, 0.14f, 20, g);
    hinge(pelvis, torso, {x, y + 1.0f});
    hinge(torso, head, {x, y + 1.45f});
    for (float side : {-1.f, 1.f}) {
      b2Body* upper = box({x + side * 0.25f, y + 1.25f}, 0.06f, 0.15f, 20, g);
      b2Body* fore = box({x + side * 0.25f, y + 0.95f}, 0.05f, 0.14f, 20, g);
      hinge(torso, upper, {x + side * 0.25f, y + 1.4f});
      hinge(upper, fore, {x + side * 0.25f, y + 1.1f});
      b2Body* thigh = box({x + side * 0.1f, y + 0.65f}, 0.07f, 0.18f, 20, g);
      b2Body* shin = box({x + side * 0.1f, y + 0.3f}, 0.06f, 0.17f, 20, g);
      b2Body* foot = box({x + side * 0.1f + 0.05f, y + 0.08f}, 0.1f, 0.05f, 20, g);
      hinge(pelvis, thigh, {x + side * 0.1f, y + 0.83f});
      hinge(thigh, shin, {x + side * 0.1f, y + 0.47f});
      hinge(shin, foot, {x + side * 0.1f, y + 0.13f});
    }
  }
  for (int i = 0; i < 80; ++i) {
    float x = i < 40 ? 80 + i * 11.f : 3 + (i - 40) * 0.8f;
    box({x, Hills(x) + 0.6f + (i % 3) * 1.1f}, 0.5f, 0.5f, 10, 0);
  }
  for (int i = 0; i < kRagdollSteps; ++i) {
    auto t0 = Clock::now();
    w.Step(kDt, engine::physics::PhysicsWorld::kVelocityIterations, engine::physics::PhysicsWorld::kPositionIterations);
    out.steps.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
}

// 50 zombies killed at once along the road ahead of the car and 80 crates,
// stepped through the ragdolls' 2.4 s of life; only the physics step is timed.
// Goal: 0.5 ms mean and 1 ms p99 per step on a desktop, where Box2D alone with
// all of it awake took 0.44 and 1.16 ms: so on any machine, at most 1.14 and
// 0.86 times the yardstick above, timed in the same run ("*_vs_raw").
void BM_FiftyRagdollsAndEightyCrates(benchmark::State& state) {
  StepFigures game, raw;
  long subSteps = 0, stepCount = 0, awake = 0, contacts = 0;
  double collide = 0, solve = 0, continuous = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RawBox2DAllAwake(raw);
    auto stage = std::make_unique<Stage>(false);
    std::vector<ZombieNew*> dead;
    for (int i = 0; i < 50; ++i) {
      if (ZombieNew* z = stage->Add(i % 5 == 4 ? Kind::Big : Kind::Small, 4 + i * 6.f, "idle")) dead.push_back(z);
    }
    stage->PlaceCrates();
    stage->world.RunFrames(1);
    for (ZombieNew* z : dead) z->ReportBulletCollision({3000, 800});
    auto& physics = engine::physics::PhysicsWorld::Get();
    auto& clock = bench_support::StartPhysicsClock(stage->world.engine());
    state.ResumeTiming();
    for (int i = 0; i < kRagdollSteps; ++i) {
      const double before = clock.seconds;
      stage->world.RunFrames(1);
      game.steps.push_back(clock.seconds - before);
      subSteps += physics.lastSubSteps();
      ++stepCount;
      for (const b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled();
      contacts += physics.world().GetContactCount();
      const b2Profile& profile = physics.world().GetProfile();
      collide += profile.collide;
      solve += profile.solve;
      continuous += profile.solveTOI;
    }
    state.PauseTiming();
    stage.reset();
    state.ResumeTiming();
  }
  const double steps = static_cast<double>(stepCount);
  state.counters["mean_ms_per_step"] = game.Mean() * 1000;
  state.counters["p99_ms_per_step"] = game.P99() * 1000;
  state.counters["raw_mean_ms"] = raw.Mean() * 1000;
  state.counters["raw_p99_ms"] = raw.P99() * 1000;
  state.counters["mean_vs_raw"] = game.Mean() / raw.Mean();
  state.counters["p99_vs_raw"] = game.P99() / raw.P99();
  state.counters["box2d_steps_per_step"] = static_cast<double>(subSteps) / steps;
  // Where the time goes: bodies the step moves, the contacts it keeps and
  // Box2D's own phases (ms per step).
  state.counters["awake_bodies"] = static_cast<double>(awake) / steps;
  state.counters["contacts"] = static_cast<double>(contacts) / steps;
  state.counters["box2d_collide_ms"] = collide / steps;
  state.counters["box2d_solve_ms"] = solve / steps;
  state.counters["box2d_continuous_ms"] = continuous / steps;
}
BENCHMARK(BM_FiftyRagdollsAndEightyCrates)->Unit(benchmark::kMillisecond)->Iterations(5);

// A pool of crates handed out, burst and taken back, 10 at a time, as a run
// does: after the first round the pool makes no instance and taking from it
// allocates nothing.
void BM_CratePoolAfterWarmUp(benchmark::State& state) {
  long perRound = 0, grown = 0;
  long taking = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Stage stage(false, false);
    auto& root = stage.world.CreateGameObject("pool");
    auto& pool = root.AddComponent<ObjectPooler>();
    pool.prefab = [](engine::Transform& t) -> engine::GameObject& {
      return scenes::obstacle_prefabs::Crate(t, 1, false);
    };
    pool.initialSize = 10;
    pool.Prewarm();
    auto round = [&] {
      for (int i = 0; i < 10; ++i) {
        long before = allocations.load();
        engine::GameObject* o = pool.GetObject();
        taking += allocations.load() - before;
        o->transform().position({10 + i * 1.5f, Hills(10 + i * 1.5f) + 0.6f});
        o->SetActive(true);
      }
      stage.world.RunFrames(2);
      for (auto* t : root.transform().children()) t->gameObject().GetComponent<Obstacle>()->Destroy();
      stage.world.RunFrames(3 * 60 + 5);
    };
    round();
    int size = pool.size();
    taking = 0;
    state.ResumeTiming();
    round();
    perRound = taking;
    grown = pool.size() - size;
  }
  state.counters["allocations_taking_10"] = static_cast<double>(perRound);
  state.counters["instances_made_after_warm_up"] = static_cast<double>(grown);
}
BENCHMARK(BM_CratePoolAfterWarmUp)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
