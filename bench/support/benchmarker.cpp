#include "core/startup/benchmarker.h"

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/startup/wrenix_debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

void Benchmarker::Awake() {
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
    GameDataManager::I->LevelID(18);
    GameDataManager::I->SectionID(3);
  }
  // The stage launcher (GameController::PlayGame) comes with the stage run;
  // until it exists the stage benchmark stops here.
  engine::LogWarning("[Benchmarker] There is no stage launcher to open stage 18-3 with.");
  LevelLoading = false;
  co_await engine::While{[] { return LevelLoading; }};
  WrenixDebug::EndAndLogTimer(timer);
}
