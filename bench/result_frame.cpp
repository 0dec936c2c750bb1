// One drawn frame of the result screen while its rows count up, against one of
// the same screen once everything has counted (lvl_1_2, headless at 1280×720
// in SDL's software renderer, the stage standing still behind the dimmer). The
// count is a lost run of 450 m of 500 with a chest, so every row counts and
// four texts change on most counting frames: what a count-up costs is its
// texts laid out and rasterised again, and its tweens.
//
// Each iteration builds the stage afresh and hands it the result, measures the
// frames of the first 1.5 s of counting (the distance row and its pause),
// then as many frames of the finished screen. Only measured frames are drawn
// (a drawn frame of the software renderer is slow on a loaded machine).
//
// Counters: "counting_ms" and "still_ms" per frame, "count_ratio" the first
// over the second, "glyphs_per_counting_frame" the glyph bitmaps rasterised per
// counting frame (a number's digits, each new the first time only).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/font.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/hud/result_screen_controller.h"
#include "stage/run/level_controller.h"
#include "tests/hud_rig.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

constexpr float kMeasuredSeconds = 1.5f;

int Frames(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }

ResultScreenData LostRun() {
  ResultScreenData d;
  d.sectionLength = 500;
  d.distance = 450;
  d.bestDistance = 480;
  d.distanceDiff = -30;
  d.zombiesHit = 86;
  d.zombiesHitDiff = 12;
  d.chestsHit = 1;
  d.distanceCoins = 4500;
  d.zombieCoins = 8600;
  d.chestCoins = 1000;
  d.totalCoins = d.distanceCoins + d.zombieCoins + d.chestCoins;
  return d;
}

void BM_ResultFrameCountingAgainstStill(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  // The HUD tests' stage, painted, with nobody at the wheel; each iteration loads it again.
  stagetest::HudRig rig("lvl_1_2", false, true);
  engine::testing::HeadlessWorld& world = rig.world;
  auto& rs = engine::render::RenderSystem::Get();
  ResultScreenController::delay = 0;

  double counting = 0, still = 0;
  long countingFrames = 0, stillFrames = 0, glyphs = 0;
  bool reachedTheEnd = true;
  for (auto _ : state) {
    state.PauseTiming();
    rs.drawEveryFrame = false;
    world.LoadScene("lvl_1_2");
    rs.drawEveryFrame = true;
    world.RunFrames(10);  // every texture of the stage in use is made
    rs.drawEveryFrame = false;
    engine::time().timeScale = 0;
    if (!LevelUIController::I || !ResultScreenController::I) {
      state.SkipWithError("the stage has no result screen");
      return;
    }
    LevelUIController::I->ShowGameLostRS(LostRun());
    ResultScreenController& screen = *ResultScreenController::I;
    // Dimmed and slid in; the counters' plan starts when the window has arrived.
    world.RunUntil([&] { return screen.canSkip; }, Frames(2));
    const ResultCountUp plan = screen.CountUpPlan();
    world.RunFrames(Frames(plan.distanceAt));
    rs.drawEveryFrame = true;
    world.RunFrames(1);  // the glyphs of the first values
    state.ResumeTiming();

    const int count = Frames(kMeasuredSeconds);
    const long glyphsBefore = engine::ui::FontLibrary::TotalRasterised();
    auto start = std::chrono::steady_clock::now();
    world.RunFrames(count);
    counting += Seconds(start);
    glyphs += engine::ui::FontLibrary::TotalRasterised() - glyphsBefore;
    countingFrames += count;

    state.PauseTiming();
    rs.drawEveryFrame = false;
    world.RunUntil([&] { return screen.countUpDone; }, Frames(plan.End()));
    reachedTheEnd = reachedTheEnd && screen.countUpDone;
    world.RunFrames(Frames(0.5f));  // the last tweens and flights are over
    rs.drawEveryFrame = true;
    world.RunFrames(1);
    state.ResumeTiming();
    start = std::chrono::steady_clock::now();
    world.RunFrames(count);
    still += Seconds(start);
    stillFrames += count;
  }
  state.counters["counting_ms"] = countingFrames ? counting / static_cast<double>(countingFrames) * 1000 : 0;
  state.counters["still_ms"] = stillFrames ? still / static_cast<double>(stillFrames) * 1000 : 0;
  state.counters["count_ratio"] = still > 0 && countingFrames ? (counting / countingFrames) / (still / stillFrames) : 0;
  state.counters["glyphs_per_counting_frame"] =
      countingFrames ? static_cast<double>(glyphs) / static_cast<double>(countingFrames) : 0;
  state.counters["counted_to_the_end"] = reachedTheEnd ? 1 : 0;
  engine::time().timeScale = 1;
  ResultScreenController::delay = 0;
  rs.drawEveryFrame = false;
}
BENCHMARK(BM_ResultFrameCountingAgainstStill)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
