// The collection window against the garage, headless at 1920×1080, in one run.
//
// "build_ms": the frames the window's build is spread over, from the press to
// the window handed over (the longest of them in "build_frame_ms"); "build_extra_ms":
// those frames less as many garage frames, the build's own work; goal: the
// whole build under 50 ms. "open_x_garage": a frame with the window open and
// its figures moving, as a ratio to a garage frame of the same run; goal
// within 2×.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/bench_menu.h"
#include "core/save/player_prefs_x.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "menu/menu_controller.h"
#include "progression/collection/collection_garage.h"

namespace {

using bench_support::FrameSeconds;

void BM_Collection(benchmark::State& state) {
  double garage = 0, build = 0, longest = 0, open = 0, extra = 0;
  long runs = 0;
  for (auto _ : state) {
    engine::testing::HeadlessWorld world;
    bench_support::PrepareMenuWorld(world);
    engine::render::RenderSystem::Get().drawEveryFrame = true;
    PlayerPrefsX::SetBool("HasSeenSurvivorsPopup", true);
    bench_support::OpenMenuScene(world);
    world.RunFrames(90);
    const double garageFrame = FrameSeconds(world, 10);
    garage += garageFrame;
    CollectionGarage::I->ShowWindow();
    double built = 0;
    int frames = 0;
    for (; frames < 10 && !CollectionGarage::I->_collectionStandalone; ++frames) {
      const double f = FrameSeconds(world);
      built += f;
      longest = std::max(longest, f);
    }
    build += built;
    extra += built - frames * garageFrame;
    world.RunFrames(60);
    open += FrameSeconds(world, 10);
    ++runs;
  }
  state.counters["garage_ms"] = garage * 1000 / runs;
  state.counters["build_ms"] = build * 1000 / runs;
  state.counters["build_frame_ms"] = longest * 1000;
  state.counters["build_extra_ms"] = extra * 1000 / runs;
  state.counters["open_x_garage"] = open / garage;
}
BENCHMARK(BM_Collection)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
