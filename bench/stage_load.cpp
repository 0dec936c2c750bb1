// The last stage's build (the scene builder and the first frame, which makes
// the car and starts the run) against parsing its file alone, with the theme's
// pictures already drawn; and a whole headless run of 1-1 by the bot against
// the real time it stands for. Goals: the build under 150 ms; the run at least
// 50 times faster than real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/data/game_data_manager.h"
#include "core/save/testing/started_save.h"
#include "core/ui/layers.h"
#include "core/util/resources.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/stage_scenes.h"
#include "stage/run/game_controller.h"
#include "stage/run/level_controller.h"
#include "stage/run/stage_file.h"

namespace {

struct StageWorld {
  explicit StageWorld(int level, int section) {
    engine::SetStderrLogLevel(engine::LogLevel::Error);
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    Layers::RegisterNames();
    save_testing::StartSaveManager(world);
    auto& record = world.CreateGameObject("record").AddComponent<GameDataManager>();
    record.LoadGameData();
    GameDataManager::ShowTutorial = false;
    record.LevelID(level);
    record.SectionID(section);
    record.CarID(level - 1);
    scenes::RegisterStageScenes(world.scenes());
  }
  engine::testing::HeadlessWorld world;
};

void BM_ParseStage16_3(benchmark::State& state) {
  std::string text = Resources::LoadText("stages/lvl_16_3").value_or("");
  for (auto _ : state) {
    StageLoad load = StageFile::Parse(text, "stages/lvl_16_3.json");
    benchmark::DoNotOptimize(load.file);
  }
}
BENCHMARK(BM_ParseStage16_3)->Unit(benchmark::kMillisecond);

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BuildStage16_3(benchmark::State& state) {
  {
    StageWorld warm(16, 3);  // the theme's pictures, drawn once per run
    warm.world.LoadScene("lvl_16_3");
  }
  std::string text = Resources::LoadText("stages/lvl_16_3").value_or("");
  constexpr int kParses = 50;
  auto parseStart = std::chrono::steady_clock::now();
  for (int i = 0; i < kParses; ++i) benchmark::DoNotOptimize(StageFile::Parse(text, "stages/lvl_16_3.json").file);
  const double parse = SecondsSince(parseStart) / kParses;
  double build = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<StageWorld>(16, 3);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    w->world.LoadScene("lvl_16_3");
    w->world.RunFrames(1);
    build += SecondsSince(start);
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  build /= static_cast<double>(state.iterations());
  state.counters["parse_ms"] = parse * 1000;
  state.counters["build_over_parse"] = parse > 0 ? build / parse : 0;
}
BENCHMARK(BM_BuildStage16_3)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HeadlessRun1_1(benchmark::State& state) {
  scenes::SetAutoplay(true);
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    StageWorld w(1, 1);
    auto start = std::chrono::steady_clock::now();
    w.world.LoadScene("lvl_1_1");
    GameController::justShowMap = false;
    w.world.RunUntil([] { return GameController::justShowMap; }, 60 * 120);
    wallSeconds += SecondsSince(start);
    gameSeconds += w.world.time().time;
  }
  scenes::SetAutoplay(false);
  state.counters["realtime_x"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessRun1_1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
