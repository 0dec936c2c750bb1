// The load benchmarks the game carries (Benchmarker), run headless in a child
// process of their own: the wiped store booted through the splash to the end
// of the menu's set-up, three seconds in the menu, then the menu's opening of
// level 18 section 3 through the loading scene to the end of the stage's
// set-up. The record has 16 levels, so 18 is clamped to its last stage and
// 16-3 opens; the label names the stage reached. Cold with an empty art cache,
// warm with the cache a cold run filled. Reports both timers and the longest
// single frame of each change (goal: at most 50 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/in_child.h"
#include "core/startup/benchmarker.h"
#include "core/startup/wrenix_debug.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/scene_registry.h"
#include "services/services.h"

namespace {

namespace fs = std::filesystem;

struct Loads {
  double menuS = 0, stageS = 0;
  double longestMenuMs = 0, longestStageMs = 0;
  int frames = 0;
  bool done = false;
  char stage[32] = {};
};

double Seconds(const char* timer) {
  auto it = WrenixDebug::Timers.find(timer);
  if (it == WrenixDebug::Timers.end()) return 0;
  return std::chrono::duration<double>(it->second.elapsed).count();
}

Loads RunBenchmarker(const fs::path& cache) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  services::Services::Reset();
  engine::testing::HeadlessWorld world;
  engine::Clock::UseSystemClock();  // the timers measure the wall clock
  engine::platform::SetCacheFolder(cache);
  engine::render::RenderSystem::Get().UseHeadless(1280, 720);
  scenes::RegisterAll(world.scenes());
  world.scenes().LoadScene("boot");
  // Placed once the save has loaded, as in a scene of the game: its wipe is
  // then the store's last word before the splash reads it.
  world.RunUntil([&world] { return world.scene().name() == "splash"; }, 600);
  world.CreateGameObject("Benchmarker").AddComponent<Benchmarker>();
  Loads l;
  bool stageAsked = false;
  for (; l.frames < 60 * 120; ++l.frames) {
    const bool menu = Benchmarker::MenuLoading;
    auto t0 = std::chrono::steady_clock::now();
    world.RunFrames(1);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (menu) l.longestMenuMs = std::max(l.longestMenuMs, ms);
    stageAsked = stageAsked || Benchmarker::LevelLoading;
    if (stageAsked) l.longestStageMs = std::max(l.longestStageMs, ms);
    if (stageAsked && !Benchmarker::LevelLoading) {
      l.done = true;
      break;
    }
  }
  l.menuS = Seconds("LOAD->SPLASH->MENU(end of InitMenu)");
  l.stageS = Seconds("MENU->LEVEL 18_3");
  std::snprintf(l.stage, sizeof l.stage, "%s", world.scene().name().c_str());
  return l;
}

void Run(benchmark::State& state, bool warm) {
  const fs::path cache = fs::temp_directory_path() / ("hillhorde-bench-load-" + std::to_string(getpid()));
  fs::remove_all(cache);
  auto once = [&cache] { return bench_support::InChild<Loads>([&cache] { return RunBenchmarker(cache); }); };
  if (warm) once();
  Loads sum, worst;
  for (auto _ : state) {
    if (!warm) fs::remove_all(cache);
    Loads l = once();
    if (!l.done) {
      state.SkipWithError("the benchmarks never reached the stage");
      break;
    }
    sum.menuS += l.menuS;
    sum.stageS += l.stageS;
    sum.longestMenuMs += l.longestMenuMs;
    sum.longestStageMs += l.longestStageMs;
    worst.longestMenuMs = std::max(worst.longestMenuMs, l.longestMenuMs);
    worst.longestStageMs = std::max(worst.longestStageMs, l.longestStageMs);
    std::snprintf(worst.stage, sizeof worst.stage, "%s", l.stage);
  }
  fs::remove_all(cache);
  const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["menu_s"] = sum.menuS / n;
  state.counters["stage_s"] = sum.stageS / n;
  state.counters["longest_menu_ms"] = sum.longestMenuMs / n;
  state.counters["longest_stage_ms"] = sum.longestStageMs / n;
  state.counters["worst_stage_ms"] = worst.longestStageMs;
  state.SetLabel(std::string("18-3 asked, ") + worst.stage + " opened");
}

void BM_LoadToMenuAndStage18_3Cold(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_LoadToMenuAndStage18_3Cold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadToMenuAndStage18_3Warm(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_LoadToMenuAndStage18_3Warm)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
