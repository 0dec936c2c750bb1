/*
 * Sets up a headless world for the menu's benchmarks, times scene loading and frames on a steady
 * clock, and turns the totals into reported counters. PrepareMenuWorld has to come before
 * OpenMenuScene, which loads the menu by its registered name. The render system and the purchase
 * manager pointer are global, so what is set on them reaches beyond the world passed in.
 */
#include "bench/support/bench_menu.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "menu/menu_controller.h"
#include "scenes/scene_registry.h"
#include "scenes/ui_build.h"
#include "store/shop/iap_manager.h"

namespace bench_support {

namespace {
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
}  // namespace

void PrepareMenuWorld(engine::testing::HeadlessWorld& world) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  engine::render::RenderSystem::Get().UseHeadless(1920, 1080);
  scenes::RegisterAll(world.scenes());
  IAPManager::I = nullptr;
}

double OpenMenuScene(engine::testing::HeadlessWorld& world) {
  auto start = Clock::now();
  world.LoadScene("menu");
  // The pointer is tested before opening() because it can still be null while the scene comes up.
  world.RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 600);
  return Since(start);
}

double FrameSeconds(engine::testing::HeadlessWorld& world, int frames) {
  auto start = Clock::now();
  world.RunFrames(frames);
  // The mean over all the frames, so `frames` must be at least 1.
  return Since(start) / frames;
}

double EmptyUiFrameSeconds(engine::testing::HeadlessWorld& world) {
  auto& rs = engine::render::RenderSystem::Get();
  const bool drawing = rs.drawEveryFrame;
  // Forces drawing so that the empty scene pays for a real draw each frame; the caller's setting
  // is put back before returning.
  rs.drawEveryFrame = true;
  world.LoadScene("empty", [](engine::Scene& s) { scenes::ui_build::MakeCanvas(s); });
  world.RunFrames(3);
  const double seconds = FrameSeconds(world, 60);
  rs.drawEveryFrame = drawing;
  return seconds;
}

void ReportDrawnFrames(benchmark::State& state, double totalSeconds, double sdlSeconds, double emptyFrameSeconds) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["sdl_ms"] = sdlSeconds * 1000 / frames;
  // With 100 frames, 1.2 s in total, 0.8 s in SDL and a 4 ms empty frame: sdl_ms is 8, ours is 0.5
  // and x_empty is 3. A zero divisor reports 0.
  state.counters["ours"] = sdlSeconds > 0 ? (totalSeconds - sdlSeconds) / sdlSeconds : 0;
  state.counters["x_empty"] = emptyFrameSeconds > 0 ? totalSeconds / frames / emptyFrameSeconds : 0;
}

}  // namespace bench_support
