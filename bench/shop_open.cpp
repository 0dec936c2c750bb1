// The shop's opening frame and a steady open frame, each as a ratio to an empty UI
// frame of the same run. Goal: the opening frame within 3× a steady open one.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/scene_registry.h"
#include "scenes/ui_build.h"
#include "store/shop/store_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

double FrameSeconds(engine::testing::HeadlessWorld& world) {
  auto start = Clock::now();
  world.RunFrames(1);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ShopOpen(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  double empty = 0, opening = 0, steady = 0;
  long runs = 0;
  for (auto _ : state) {
    engine::testing::HeadlessWorld world;
    auto& rs = engine::render::RenderSystem::Get();
    rs.UseHeadless(1920, 1080);
    rs.drawEveryFrame = true;
    world.LoadScene("empty", [](engine::Scene& s) { scenes::ui_build::MakeCanvas(s); });
    world.RunFrames(3);
    empty += FrameSeconds(world);
    scenes::RegisterAll(world.scenes());
    world.LoadScene("shopdemo_resources");
    // The demo starts the shop up and opens it on its fourth frame.
    world.RunFrames(3);
    opening += FrameSeconds(world);
    world.RunFrames(60);
    steady += FrameSeconds(world);
    ++runs;
  }
  state.counters["empty_ms"] = empty * 1000 / runs;
  state.counters["opening_x_empty"] = opening / empty;
  state.counters["steady_x_empty"] = steady / empty;
  state.counters["opening_x_steady"] = opening / steady;
}
BENCHMARK(BM_ShopOpen)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
