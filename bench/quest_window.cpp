// The quest window open in the menu, headless at 1920×1080 in SDL's software
// renderer: a frame while a claim's points count up on the pass bar (every one
// of the 32 checkpoints is redrawn on each step of the count) against an idle
// open frame of the same run. Goal: "count_x_idle" under 1.5.
#include "progression/quests/quest_window.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/bench_menu.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "menu/menu_controller.h"
#include "progression/quests/quest_pass_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Seconds per frame over `frames` frames; `each` runs before every frame.
template <class F>
double Frames(engine::testing::HeadlessWorld& world, int frames, F each) {
  auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    each(i);
    world.RunFrames(1);
  }
  return Since(start) / frames;
}

void BM_QuestWindowCount(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  bench_support::PrepareMenuWorld(world);
  engine::render::RenderSystem::Get().drawEveryFrame = true;
  bench_support::OpenMenuScene(world);
  world.RunFrames(60);
  QuestWindow& w = *QuestWindow::I;
  w.ShowWindow();
  world.RunFrames(60);
  double idle = 0, count = 0;
  long runs = 0;
  for (auto _ : state) {
    idle += Frames(world, 24, [](int) {});
    // A claim every 0.4 s keeps the bar counting for the whole sample.
    count += Frames(world, 24, [&w](int i) {
      if (i % 24 == 0) {
        if (QuestPassManager::I && QuestPassManager::I->Points() > 2000) QuestPassManager::I->Points(0);
        w.AddPoints(80);
      }
    });
    ++runs;
  }
  state.counters["idle_ms"] = idle * 1000 / runs;
  state.counters["count_ms"] = count * 1000 / runs;
  state.counters["count_x_idle"] = idle > 0 ? count / idle : 0;
}
BENCHMARK(BM_QuestWindowCount)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
