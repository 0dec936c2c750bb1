#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

/// The load-time benchmark: wipes the saved state, then times the start-up to
/// the end of the menu's set-up and the menu's opening of stage 18-3. Only the
/// benchmark programs build its operations (bench/support/benchmarker.cpp);
/// the game links none of them, so no build of the game can wipe a save this
/// way. The flags live here because the menu and the stage clear them.
class Benchmarker : public engine::Component {
 public:
  /// Not used.
  engine::Seconds _waitOneSecond{1};
  engine::Seconds _waitThreeSeconds{3};
  /// True while the benchmark waits for the menu's set-up; the menu clears it.
  static inline bool MenuLoading = false;
  /// True while the benchmark waits for a stage's set-up; the stage controller clears it.
  static inline bool LevelLoading = false;

  /// Survives scene changes and runs RunBenchmarks.
  void Awake() override;
  engine::Routine RunBenchmarks();
  engine::Routine Benchmark_LoadToMenu();
  engine::Routine Benchmark_LoadLevel18_3();
};
