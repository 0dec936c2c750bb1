// The busiest stage frame: the last stage (the most zombies, crates and props
// of any) as the game builds it, HUD and all, the bot driving a fully upgraded
// car, with 100 zombies and 80 crates more around the car — against the same
// stage as it comes. Everything a frame does up to handing its triangles to
// the renderer is timed: the fixed steps, the updates and late updates, the
// animation of rigs and ragdolls, the particles, the camera, the HUD and the
// world's and the canvases' draw preparation and batching. The back end takes
// the batches and rasterises nothing, so SDL's software rasteriser (no part
// of a GL window's frame) stays out of the figure. A second benchmark runs the
// same in a real window when there is a display.
//
// Counters per stage: "*_mean_ms" and "*_p99_ms" per frame, "*_physics_ms"
// the physics step's share of the mean (timed by two systems just before and
// after it) and "*_outside_physics_ms" the rest, "*_triangles" per frame; "ratio" busy over empty. Goal: the busy
// frame's mean ≤ 4 ms. "live_zombies" and "live_obstacles" count what of the busy stage (its own
// included) was live at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/bench_population.h"
#include "bench/support/physics_clock.h"
#include "bench/support/timings.h"
#include "core/data/game_data_manager.h"
#include "core/save/testing/started_save.h"
#include "core/text/text_manager.h"
#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics2d.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/stage_scenes.h"
#include "stage/car/car_controller.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/level_controller.h"
#include "world/obstacles/obstacle.h"
#include "world/zombies/zombie_new.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevel = 16, kSection = 3;
constexpr int kFrames = 180;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The road's height under x: a ray down onto the road's colliders.
float RoadHeight(float x, float fallback) {
  constexpr float kAbove = 60;
  auto hit = engine::Physics2D::Raycast({x, fallback + kAbove}, {0, -1}, 2 * kAbove, 1u << Layers::ROAD);
  return hit ? hit.point.y : fallback;
}

struct Figures {
  std::vector<double> frames;
  double physics = 0;
  long triangles = 0;
  long zombies = 0, crates = 0;
  bool running = true;
};

enum class Output { Discarding, Window };

// One run of the stage from its start, timed frame by frame once the car rolls.
// False when the window could not be opened.
bool RunStage(bool busy, Output output, Figures& out) {
  engine::testing::HeadlessWorld world;
  auto& rs = engine::render::RenderSystem::Get();
  if (output == Output::Window) {
    engine::render::WindowOptions options;
    options.vsync = false;  // the frame's own time, not the display's
    if (!rs.OpenWindow(options)) return false;
  } else {
    rs.UseDiscarding(1280, 720);
  }
  rs.drawEveryFrame = true;
  Layers::RegisterNames();
  save_testing::StartSaveManager(world);
  auto& record = world.CreateGameObject("record").AddComponent<GameDataManager>();
  record.LoadGameData();
  GameDataManager::ShowTutorial = false;
  record.LevelID(kLevel);
  record.SectionID(kSection);
  record.CarID(kLevel - 1);  // the level's own car
  auto& levels = record.upgradeLevels[kLevel - 1];
  for (size_t u = 0; u < levels.size(); ++u) levels[u] = record.maxUpdateLevels[u];
  TextManager::ChangeLanguage(0);
  scenes::SetAutoplay(true);
  scenes::RegisterStageScenes(world.scenes());
  world.LoadScene("lvl_" + std::to_string(kLevel) + "_" + std::to_string(kSection));
  bench_support::StartPhysicsClock(world.engine());
  world.RunFrames(60 * 3);  // past the start, rolling
  if (busy && CarController::I) {
    engine::Vec2 car = CarController::I->transform().position();
    auto ground = [&](float x) { return RoadHeight(x, car.y); };
    bench_support::AddZombieCrowd(world, car.x, ground);
    bench_support::AddCrateField(world, car.x, ground);
  }
  world.RunFrames(10);  // what was added has been seen, laid out and drawn once
  auto& renderer = rs.renderer();
  long triangles = renderer.trianglesDrawn();
  bench_support::PhysicsClock::Get().seconds = 0;
  for (int i = 0; i < kFrames; ++i) {
    auto start = Clock::now();
    world.RunFrames(1);
    out.frames.push_back(Seconds(start));
  }
  out.physics += bench_support::PhysicsClock::Get().seconds;
  out.triangles += renderer.trianglesDrawn() - triangles;
  out.running = out.running && !LevelController::gameLost && LevelUIController::I;
  out.zombies = 0;
  out.crates = 0;
  for (auto* z : engine::FindObjectsOfType<ZombieNew>(false)) out.zombies += z->isActiveAndEnabled() ? 1 : 0;
  for (auto* c : engine::FindObjectsOfType<Obstacle>(false)) out.crates += c->isActiveAndEnabled() ? 1 : 0;
  scenes::SetAutoplay(false);
  return true;
}

using bench_support::Mean;
using bench_support::P99;

void Report(benchmark::State& state, const char* name, const Figures& f) {
  std::string n(name);
  double frames = static_cast<double>(f.frames.size());
  state.counters[n + "_mean_ms"] = Mean(f.frames) * 1000;
  state.counters[n + "_p99_ms"] = P99(f.frames) * 1000;
  state.counters[n + "_physics_ms"] = frames > 0 ? f.physics / frames * 1000 : 0;
  state.counters[n + "_outside_physics_ms"] = frames > 0 ? (Mean(f.frames) - f.physics / frames) * 1000 : 0;
  state.counters[n + "_triangles"] = frames > 0 ? static_cast<double>(f.triangles) / frames : 0;
}

void BusiestStageFrame(benchmark::State& state, Output output) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  Figures empty, busy;
  bool first = true;
  // Runs alternate in both orders, so machine noise and warm caches fall on both alike.
  for (auto _ : state) {
    if (!RunStage(!first, output, first ? empty : busy) || !RunStage(first, output, first ? busy : empty)) {
      state.SkipWithError("no window: run it on a display (xvfb-run will do)");
      return;
    }
    first = !first;
  }
  Report(state, "empty", empty);
  Report(state, "busy", busy);
  state.counters["ratio"] = Mean(busy.frames) / Mean(empty.frames);
  state.counters["live_zombies"] = static_cast<double>(busy.zombies);
  state.counters["live_obstacles"] = static_cast<double>(busy.crates);
  state.counters["mid_run"] = busy.running && empty.running ? 1 : 0;
}
void BM_BusiestStageFrame(benchmark::State& state) { BusiestStageFrame(state, Output::Discarding); }
BENCHMARK(BM_BusiestStageFrame)->Unit(benchmark::kMillisecond)->Iterations(4);
// The same in a window on whatever renderer SDL picks there (SDL_RENDER_DRIVER
// chooses), rasterising included; skipped without a display.
void BM_BusiestStageFrameInAWindow(benchmark::State& state) { BusiestStageFrame(state, Output::Window); }
BENCHMARK(BM_BusiestStageFrameInAWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
