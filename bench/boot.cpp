// A fresh data folder booted headless to the first frame of the tutorial, each
// time in a child process of its own, so nothing an earlier boot painted or
// loaded is still in memory: cold with an empty art cache, and warm with the
// cache a cold boot filled (a second start). Reports the longest single frame
// (goal: at most 50 ms cold and 20 ms warm on this machine), where it fell,
// the frames to the tutorial and their total time.
//
// HH_BOOT_SLOW_MS=N also prints every frame longer than N ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "art/raster/art_cache.h"
#include "bench/support/in_child.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/scene_registry.h"
#include "services/services.h"

namespace {

namespace fs = std::filesystem;

struct Boot {
  double longestMs = 0, totalMs = 0;
  int frames = 0, longestFrame = 0, painted = 0;
  char longestScene[32] = {};
};

Boot BootToTutorial(const fs::path& cache) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  const char* slowEnv = std::getenv("HH_BOOT_SLOW_MS");
  const double slow = slowEnv ? std::atof(slowEnv) : 1e9;
  services::Services::Reset();
  engine::testing::HeadlessWorld world;
  engine::platform::SetCacheFolder(cache);
  engine::render::RenderSystem::Get().UseHeadless(1280, 720);
  scenes::RegisterAll(world.scenes());
  world.scenes().LoadScene("boot");
  Boot b;
  bool inTutorial = false;
  while (!inTutorial && b.frames < 3000) {
    auto t0 = std::chrono::steady_clock::now();
    world.RunFrames(1);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // The frame that swaps the tutorial in is its first.
    inTutorial = world.scene().name() == "lvl_tutorial";
    if (ms > b.longestMs) {
      b.longestMs = ms;
      b.longestFrame = b.frames;
      std::snprintf(b.longestScene, sizeof b.longestScene, "%s", world.scene().name().c_str());
    }
    if (ms > slow) std::fprintf(stderr, "frame %d (%s): %.1f ms\n", b.frames, world.scene().name().c_str(), ms);
    b.totalMs += ms;
    ++b.frames;
  }
  b.painted = art::ArtCache::paintedCount();
  return b;
}

Boot BootInChild(const fs::path& cache) {
  return bench_support::InChild<Boot>([&cache] { return BootToTutorial(cache); });
}

void Run(benchmark::State& state, bool warm) {
  const fs::path cache = fs::temp_directory_path() / ("hillhorde-bench-boot-" + std::to_string(getpid()));
  fs::remove_all(cache);
  if (warm) BootInChild(cache);
  Boot worst;
  double longest = 0, total = 0;
  int frames = 0, painted = 0;
  for (auto _ : state) {
    if (!warm) fs::remove_all(cache);
    Boot b = BootInChild(cache);
    if (b.frames == 0) {
      state.SkipWithError("the boot failed");
      break;
    }
    longest += b.longestMs;
    total += b.totalMs;
    frames = b.frames;
    painted = b.painted;
    if (b.longestMs > worst.longestMs) worst = b;
  }
  fs::remove_all(cache);
  const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["longest_ms"] = longest / n;
  state.counters["worst_ms"] = worst.longestMs;
  state.counters["total_ms"] = total / n;
  state.counters["frames"] = frames;
  state.counters["painted"] = painted;
  state.SetLabel("longest: frame " + std::to_string(worst.longestFrame) + " (" + worst.longestScene + ")");
}

void BM_BootCold(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_BootCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BootWarm(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_BootWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
