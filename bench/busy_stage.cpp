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
#include "scenes/obstacle_prefabs.h"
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

  std::vector<Obstacle*> crates;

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
    if (withZombies) {
      Populate();
      PlaceCrates();
    }
    world.RunFrames(2);
  }

  Obstacle* Crate(float x, float lift = 0) {
    auto& holder = world.CreateGameObject("crates");
    engine::GameObject& o = scenes::obstacle_prefabs::Crate(holder.transform(), static_cast<int>(x) % 6, true);
    o.transform().position({x, Hills(x) + 0.55f + lift});
    auto* crate = o.GetComponent<Obstacle>();
    crates.push_back(crate);
    return crate;
  }

  // 40 resting far ahead, 20 in view, 20 that burst as the run starts.
  void PlaceCrates() {
    for (int i = 0; i < 40; ++i) Crate(80 + i * 11.f, (i % 2) * 1.0f);
    for (int i = 0; i < 20; ++i) Crate(3 + i * 0.7f, (i % 3) * 1.0f);
    world.RunFrames(1);
    for (int i = 0; i < 20; ++i) {
      if (Obstacle* c = Crate(5 + i * 0.9f)) {
        world.RunFrames(1);
        c->Destroy();
      }
    }
  }

  ZombieNew* Add(Kind kind, float x, const char* animation) {
    ZombiePlacement p;
    p.kind = kind;
    p.position = {x, Hills(x)};
    p.skin = 1;
    p.animation = animation;
    ZombieNew* z = BuildZombie(p);
    if (z) zombies.push_back(z);
    return z;
  }

  void Populate() {
    const Kind kinds[] = {Kind::Small, Kind::Small, Kind::Big, Kind::Large};
    for (int i = 0; i < 40; ++i) Add(kinds[i % 4], 60 + i * 12.f, "idle");  // waiting far ahead
    for (int i = 0; i < 40; ++i) {
      if (ZombieNew* z = Add(Kind::Small, 6 + i * 0.6f, "walk")) z->ReportSpawnerCollision();
    }
    world.RunFrames(1);
    for (int i = 0; i < 20; ++i) {
      if (ZombieNew* z = Add(kinds[i % 4], 2 + i * 0.8f, "idle")) {
        world.RunFrames(1);
        z->ReportBulletCollision({2000, 500});
      }
    }
  }
};

double FrameSeconds(Stage& s, int frames) {
  auto t0 = Clock::now();
  s.world.RunFrames(frames);
  return std::chrono::duration<double>(Clock::now() - t0).count() / frames;
}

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
  state.counters["busy_ms_per_frame"] = with / (4 * rounds) * 1000;
  state.counters["ratio"] = with / without;
}

void BM_BusyStageFrameRatio(benchmark::State& state) { StageFrameRatio(state, true); }
BENCHMARK(BM_BusyStageFrameRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_BusyStageFrameRatioUndrawn(benchmark::State& state) { StageFrameRatio(state, false); }
BENCHMARK(BM_BusyStageFrameRatioUndrawn)->Unit(benchmark::kMillisecond)->Iterations(3);

// 50 zombies killed at once along the road and 80 crates, stepped through the
// ragdolls' 2.4 s of life; only the physics step is timed.
void BM_FiftyRagdollsAndEightyCrates(benchmark::State& state) {
  std::vector<double> steps;
  long subSteps = 0, stepCount = 0, awake = 0, contacts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto stage = std::make_unique<Stage>(false);
    std::vector<ZombieNew*> dead;
    for (int i = 0; i < 50; ++i) {
      if (ZombieNew* z = stage->Add(i % 5 == 4 ? Kind::Big : Kind::Small, 4 + i * 6.f, "idle")) dead.push_back(z);
    }
    stage->PlaceCrates();
    stage->world.RunFrames(1);
    for (ZombieNew* z : dead) z->ReportBulletCollision({3000, 800});
    auto& physics = engine::physics::PhysicsWorld::Get();
    Clock::time_point mark;
    double stepTotal = 0;
    stage->world.engine().AddSystem(std::make_unique<StepTimer>(99, &mark));
    stage->world.engine().AddSystem(std::make_unique<StepTimer>(101, &mark, &stepTotal));
    state.ResumeTiming();
    for (int i = 0; i < 144; ++i) {
      double before = stepTotal;
      stage->world.RunFrames(1);
      steps.push_back(stepTotal - before);
      subSteps += physics.lastSubSteps();
      ++stepCount;
      for (const b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled();
      contacts += physics.world().GetContactCount();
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
  state.counters["box2d_steps_per_step"] = static_cast<double>(subSteps) / static_cast<double>(stepCount);
  // Where the time goes: bodies the step moves and the contacts it keeps.
  state.counters["awake_bodies"] = static_cast<double>(awake) / static_cast<double>(stepCount);
  state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(stepCount);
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
