/*
 * Times two loads one after the other in a single routine: the start-up path to the menu, then the
 * way from the menu into a stage. Each part raises a static loading flag, triggers the load and
 * waits until code elsewhere clears the flag, then logs the timer.
 */
#include "core/startup/benchmarker.h"

#include <fmt/format.h>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/startup/wrenix_debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "stage/run/game_controller.h"

void Benchmarker::Awake() {
  // The routine must outlive the scene load it starts itself; a child object depends on its parent
  // for that.
  if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(gameObject());
  StartRoutine(RunBenchmarks());
}

engine::Routine Benchmarker::RunBenchmarks() {
  co_await Benchmark_LoadToMenu();
  co_await _waitThreeSeconds;
  co_await Benchmark_LoadLevel18_3();
}

engine::Routine Benchmarker::Benchmark_LoadToMenu() {
  const char* timer = "LOAD->SPLASH->MENU(end of InitMenu)";
  // This wipes the saved preferences, so the tutorial switch has to be written after it.
  PlayerPrefsBridge::DeleteAll();
  PlayerPrefsX::SetBool("showTutorial", false);
  WrenixDebug::StartTimer(timer);
  MenuLoading = true;
  engine::Engine::Current().scenes().LoadScene(1);
  co_await engine::While{[] { return MenuLoading; }};
  WrenixDebug::EndAndLogTimer(timer);
}

engine::Routine Benchmarker::Benchmark_LoadLevel18_3() {
  const char* timer = "MENU->LEVEL 18_3";
  WrenixDebug::StartTimer(timer);
  LevelLoading = true;
  if (GameDataManager::I) {
    GameDataManager& record = *GameDataManager::I;
    record.LevelID(18);
    record.SectionID(3);
    // A level past the record's last is its last, as a stored one is on load.
    const int last = record.gameData.carCount;
    // With 12 levels in the record, 18 becomes 12 and the section stays 3, so stage 12-3 is timed.
    if (record.LevelID() > last) {
      engine::LogWarning(
          fmt::format("[Benchmarker] Level 18 asked; the record has {} levels, so stage {}-3 opens", last, last));
      record.LevelID(last);
    }
  }
  GameController::PlayGame();
  co_await engine::While{[] { return LevelLoading; }};
  WrenixDebug::EndAndLogTimer(timer);
}
