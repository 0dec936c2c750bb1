// A steady frame of the development stage with the autoplay bot driving,
// headless: the whole frame against the physics step inside it, timed on the
// same frames by two stopwatch systems that run just before and just after
// the physics world's step. Goal: everything outside the physics step under
// 25 % of it ("outside_per_physics"). "allocations" counts the heap
// allocations a frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "bench/support/physics_clock.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/scene_registry.h"

namespace {

std::atomic<long> g_allocations{0};

using Clock = std::chrono::steady_clock;

void BM_StageFrame(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  engine::testing::HeadlessWorld world;
  engine::render::RenderSystem::Get().UseHeadless(1280, 720);
  Layers::RegisterNames();
  world.CreateGameObject("record").AddComponent<GameDataManager>();
  scenes::SetAutoplay(true);
  scenes::RegisterAll(world.scenes());
  world.LoadScene("lvl_test");
  bench_support::StartPhysicsClock(world.engine());
  world.RunFrames(240);  // rolling, the start behind it
  bench_support::PhysicsClock::Get().seconds = 0;
  double frames = 0;
  long allocations = g_allocations.load();
  auto started = Clock::now();
  for (auto _ : state) world.RunFrames(1);
  double total = std::chrono::duration<double>(Clock::now() - started).count();
  frames = static_cast<double>(state.iterations());
  allocations = g_allocations.load() - allocations;
  state.counters["frame_us"] = total / frames * 1e6;
  state.counters["physics_us"] = bench_support::PhysicsClock::Get().seconds / frames * 1e6;
  state.counters["outside_per_physics"] =
      (total - bench_support::PhysicsClock::Get().seconds) / bench_support::PhysicsClock::Get().seconds;
  state.counters["allocations"] = static_cast<double>(allocations) / frames;
}
// Twenty seconds of driving: the climb, the jump and the flat.
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

// Every allocation of the program is counted. (g++ 12 takes the standard
// library's sized deletes inlined here for mismatched with this new.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
