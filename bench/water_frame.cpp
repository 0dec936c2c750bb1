// A stage frame (physics step, water surface, drawing) with the car wading
// through a 40 m pool whose surface is running and rippling, against the same
// stage without the pool, ratio reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/support/bench_road.h"
#include "core/save/player_prefs_bridge.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/water_surface.h"
#include "engine/testing/headless_world.h"
#include "scenes/stage_water.h"
#include "world/obstacles/water.h"

namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

constexpr float kRoadLength = 200, kChunk = 40, kPoolLeft = -5, kPoolWidth = 40;

float Road(float x) { return x > kPoolLeft + 1 && x < kPoolLeft + kPoolWidth - 1 ? -1.6f : 0.3f * std::sin(x * 0.2f); }

// The car: a box driven right at a steady speed, the camera after it; in a
// pool its wheels splash the surface now and then.
class Drive : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::render::WaterSurface2D> surface;
  int frame = 0;
  void FixedUpdate() override {
    if (body) body->velocity({6, body->velocity().y});
    if (surface && ++frame % 20 == 0) surface->Ripple(transform().position(), 1, true, false, true, 0.5f);
  }
  void LateUpdate() override {
    if (camera) camera->transform().position(transform().position() + Vec2{6, 2});
  }
};

struct Stage {
  engine::testing::HeadlessWorld world;

  explicit Stage(bool withWater) {
    auto& cam = bench_support::BuildBenchRoad(world, kRoadLength, kChunk, Road, true);
    auto& car = world.CreateGameObject("car");
    car.layer = Layers::CAR;
    car.transform().position({0, 0});
    auto& body = car.AddComponent<engine::Rigidbody2D>();
    body.mass(800);
    car.AddComponent<engine::BoxCollider2D>().size({3, 1});
    auto& drive = car.AddComponent<Drive>();
    drive.body = &body;
    drive.camera = &cam;
    if (withWater) {
      scenes::PoolPlacement pool{{kPoolLeft, -0.2f}, kPoolWidth, 2.2f, false, Road};
      engine::GameObject& root = scenes::BuildPool(pool, nullptr, true);
      world.RunFrames(1);
      // this car has no controller for the sensor to know, so the surface is switched on by hand
      root.GetComponentInChildren<WaterCarSensor>(true)->ToggleWater(true);
      drive.surface = root.GetComponentInChildren<engine::render::WaterSurface2D>(true);
    }
    world.RunFrames(2);
  }
};

double FrameSeconds(Stage& s, int frames) {
  auto t0 = Clock::now();
  s.world.RunFrames(frames);
  return std::chrono::duration<double>(Clock::now() - t0).count() / frames;
}

// A few frames each, alternating, so machine noise hits both stages alike.
void BM_WaterFrameRatio(benchmark::State& state) {
  double with = 0, without = 0;
  int rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Stage dry(false), wet(true);
    state.ResumeTiming();
    for (int i = 0; i < 4; ++i) {
      without += FrameSeconds(dry, 30);
      with += FrameSeconds(wet, 30);
    }
    ++rounds;
  }
  state.counters["dry_ms_per_frame"] = without / (4 * rounds) * 1000;
  state.counters["water_ms_per_frame"] = with / (4 * rounds) * 1000;
  state.counters["ratio"] = with / without;
}
BENCHMARK(BM_WaterFrameRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
