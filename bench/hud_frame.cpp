// One drawn frame of a stage in the middle of a run (lvl_2_2, a fully upgraded
// car driven by the bot for 3 s, headless at 1920×1080 in SDL's software
// renderer) with its HUD over it, against the same frame with the HUD's canvas
// switched off. The game's time stands still while it is measured (as under
// the pause menu, without the window), so both draw the same picture of the
// world; blocks with and without the HUD alternate.
//
// Counters: "with_ms" and "without_ms" per frame, "hud_ratio" the first over
// the second (the share the HUD adds is hud_ratio − 1), and "glyphs" the glyph
// bitmaps rasterised per measured frame: 0, since a label whose text hasn't
// changed is never rasterised again.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/data/game_data_manager.h"
#include "core/save/testing/started_save.h"
#include "core/text/text_manager.h"
#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/stage_scenes.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/level_controller.h"

namespace {

constexpr int kBlock = 10;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_StageFrameWithAndWithoutHud(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  engine::testing::HeadlessWorld world;
  auto& rs = engine::render::RenderSystem::Get();
  rs.UseHeadless(1920, 1080);
  Layers::RegisterNames();
  save_testing::StartSaveManager(world);
  auto& record = world.CreateGameObject("record").AddComponent<GameDataManager>();
  record.LoadGameData();
  GameDataManager::ShowTutorial = false;
  record.LevelID(2);
  record.SectionID(2);
  record.CarID(1);
  auto& levels = record.upgradeLevels[1];
  for (size_t u = 0; u < levels.size(); ++u) levels[u] = record.maxUpdateLevels[u];
  TextManager::ChangeLanguage(0);
  scenes::SetAutoplay(true);
  scenes::RegisterStageScenes(world.scenes());
  world.LoadScene("lvl_2_2");
  world.RunFrames(60 * 3);
  rs.drawEveryFrame = true;
  world.RunFrames(30);  // every texture and glyph in use is made
  const bool running = !LevelController::gameLost;
  engine::time().timeScale = 0;
  engine::ui::Canvas* hud = LevelUIController::I ? LevelUIController::I->canvas.get() : nullptr;
  if (!hud) {
    state.SkipWithError("the stage has no HUD");
    return;
  }
  long glyphs = engine::ui::FontLibrary::TotalRasterised();
  double with = 0, without = 0;
  // Each pair runs in both orders, so neither side gains from what the other left warm.
  auto block = [&](bool on, double& total) {
    hud->enabled(on);
    world.RunFrames(1);  // the canvas lays itself out again once
    auto start = std::chrono::steady_clock::now();
    world.RunFrames(kBlock);
    total += Seconds(start);
  };
  bool first = true;
  for (auto _ : state) {
    block(first, first ? with : without);
    block(!first, first ? without : with);
    first = !first;
  }
  hud->enabled(true);
  double frames = static_cast<double>(state.iterations()) * kBlock;
  state.counters["with_ms"] = with / frames * 1000;
  state.counters["without_ms"] = without / frames * 1000;
  state.counters["hud_ratio"] = without > 0 ? with / without : 0;
  state.counters["glyphs"] =
      static_cast<double>(engine::ui::FontLibrary::TotalRasterised() - glyphs) / (frames * 2 + state.iterations() * 2);
  state.counters["mid_run"] = running ? 1 : 0;
  engine::time().timeScale = 1;
  scenes::SetAutoplay(false);
}
BENCHMARK(BM_StageFrameWithAndWithoutHud)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

BENCHMARK_MAIN();
