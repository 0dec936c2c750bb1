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

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "menu/map/map_controller.h"
#include "menu/menu_controller.h"
#include "scenes/scene_registry.h"
#include "scenes/ui_build.h"
#include "store/shop/iap_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void OpenMenu(engine::testing::HeadlessWorld& world) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  auto& rs = engine::render::RenderSystem::Get();
  rs.UseHeadless(1920, 1080);
  scenes::RegisterAll(world.scenes());
  IAPManager::I = nullptr;
  world.LoadScene("menu");
  world.RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 600);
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
  auto& rs = engine::render::RenderSystem::Get();
  rs.UseHeadless(1920, 1080);
  rs.drawEveryFrame = true;
  world.LoadScene("empty", [](engine::Scene& s) { scenes::ui_build::MakeCanvas(s); });
  world.RunFrames(3);
  auto emptyStart = Clock::now();
  world.RunFrames(60);
  const double empty = Since(emptyStart) / 60;
  rs.drawEveryFrame = false;
  OpenMenu(world);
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
  const double total = Since(start), sdl = r.sdlSeconds() - sdlBefore;
  const double frames = static_cast<double>(state.iterations());
  state.counters["sdl_ms"] = sdl * 1000 / frames;
  state.counters["ours"] = sdl > 0 ? (total - sdl) / sdl : 0;
  state.counters["x_empty"] = empty > 0 ? total / frames / empty : 0;
  rs.drawEveryFrame = false;
}
BENCHMARK(BM_MapScrollFrame)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
