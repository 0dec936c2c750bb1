// The stage map of the menu, headless at 1920×1080 in SDL's software renderer,
// in one run so the figures compare as ratios.
//
// BM_MapBuild: the map built again over its four frames (cars set, card sizes,
// the 48 checkpoints, the road and its fill, the strip's scroll, layouts off),
// frames not drawn. Goal: under 50 ms.
// BM_MapScrollFrame: a drawn frame of the shown map while the strip scrolls
// back and forth under the glowing marker. "sdl_ms" is the time inside SDL's
// drawing per frame, "ours" what the rest of the frame adds as a share of it
// (layout, the road's triangles, text, tweens, the loop; goal under 0.25), and
// "x_empty" the whole frame against an empty UI frame of the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/support/bench_menu.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "menu/map/map_controller.h"
#include "menu/menu_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void OpenMenu(engine::testing::HeadlessWorld& world) {
  bench_support::OpenMenu(world);
  world.RunFrames(60);
}

void BM_MapBuild(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  OpenMenu(world);
  MapController& map = *MapController::I;
  double seconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    map.Init();
    world.RunUntil([&] { return map.built(); }, 10);
    seconds += Since(start);
  }
  state.counters["build_ms"] = seconds * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapBuild)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_MapScrollFrame(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  bench_support::PrepareMenuWorld(world);
  const double empty = bench_support::EmptyUiFrameSeconds(world);
  bench_support::OpenMenuScene(world);
  world.RunFrames(60);
  auto& rs = engine::render::RenderSystem::Get();
  MenuController::I->MapIn();
  world.RunFrames(60);
  MapController& map = *MapController::I;
  rs.drawEveryFrame = true;
  world.RunFrames(5);
  auto& r = rs.renderer();
  const double sdlBefore = r.sdlSeconds();
  long frame = 0;
  auto start = Clock::now();
  for (auto _ : state) {
    const float t = static_cast<float>(frame++ % 240) / 240;
    map.mapCardsScrollRect->horizontalNormalizedPosition(0.5f - 0.5f * std::cos(t * 6.2831853f));
    world.RunFrames(1);
  }
  bench_support::ReportDrawnFrames(state, Since(start), r.sdlSeconds() - sdlBefore, empty);
  rs.drawEveryFrame = false;
}
BENCHMARK(BM_MapScrollFrame)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
