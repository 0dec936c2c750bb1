// The menu scene: from the build to its opening, and a garage frame while its
// tweens run, headless at 1920×1080 in SDL's software renderer.
//
// BM_MenuOpening: wall seconds from asking for the scene to the menu's opening
// (the builder, the start-up routine's steps, the fade starting). "cold" is the
// first in the process, so it includes rasterising the menu's, the kit's and the
// car's pictures; "warm" builds the scene again with them ready. Goal: warm under
// 0.3 s. The routine's real-time pauses cost no wall time here: headless frames
// are 1/60 s of game and real time each, however fast they run.
//
// BM_GarageFrame: a drawn garage frame while the settings window slides in and
// out over its dimmer and the top bar's fuel value flashes. "sdl_ms" is the time
// inside SDL's drawing per frame, "ours" what the rest of the frame adds as a
// share of it (layout, text, tweens, the frame loop; goal under 0.25), and
// "x_empty" the whole frame against an empty UI frame of the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/bench_menu.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "menu/fuel/fuel_controller.h"
#include "menu/menu_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_MenuOpening(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    engine::testing::HeadlessWorld world;
    bench_support::PrepareMenuWorld(world);
    seconds += bench_support::OpenMenuScene(world);
  }
  state.counters["open_s"] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuOpening)->Name("BM_MenuOpening/cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuOpening)->Name("BM_MenuOpening/warm")->Iterations(5)->Unit(benchmark::kMillisecond);

// One settings slide in and out, over and over, with the fuel value flashing.
void Animate(MenuController& menu, long frame) {
  if (frame % 60 == 0) menu.SettingsWindowIn();
  if (frame % 60 == 30) menu.SettingsWindowOut();
  if (frame % 60 == 10 && FuelController::I) FuelController::I->DoCurrentFuelTextHighlightAnimation();
}

void BM_GarageFrame(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  bench_support::PrepareMenuWorld(world);
  auto& rs = engine::render::RenderSystem::Get();
  rs.drawEveryFrame = true;
  const double empty = bench_support::EmptyUiFrameSeconds(world);
  bench_support::OpenMenuScene(world);
  world.RunFrames(60);  // the opening fade is over, every glyph is drawn once
  MenuController& menu = *MenuController::I;
  auto& r = rs.renderer();
  const double sdlBefore = r.sdlSeconds();
  long frame = 0;
  auto start = Clock::now();
  for (auto _ : state) {
    Animate(menu, frame++);
    world.RunFrames(1);
  }
  bench_support::ReportDrawnFrames(state, Since(start), r.sdlSeconds() - sdlBefore, empty);
}
BENCHMARK(BM_GarageFrame)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
