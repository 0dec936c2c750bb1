#pragma once

// Adds up the wall time of the engine's physics step (its system order is 100)
// from two systems placed right around it, for benches that split a frame into
// its physics and the rest.

#include <chrono>

#include "engine/core/engine.h"

namespace bench_support {

struct PhysicsClock {
  using Clock = std::chrono::steady_clock;
  Clock::time_point started;
  double seconds = 0;
  /// The one clock both systems write to.
  static PhysicsClock& Get() {
    static PhysicsClock clock;
    return clock;
  }
};

struct BeforePhysics : engine::EngineSystem {
  int order() const override { return 99; }
  void FixedStep(float) override { PhysicsClock::Get().started = PhysicsClock::Clock::now(); }
};

struct AfterPhysics : engine::EngineSystem {
  int order() const override { return 101; }
  void FixedStep(float) override {
    PhysicsClock& c = PhysicsClock::Get();
    c.seconds += std::chrono::duration<double>(PhysicsClock::Clock::now() - c.started).count();
  }
};

/// Puts both systems into `engine` (once) and sets the clock to zero.
inline PhysicsClock& StartPhysicsClock(engine::Engine& engine) {
  engine.GetSystem<BeforePhysics>();
  engine.GetSystem<AfterPhysics>();
  PhysicsClock::Get().seconds = 0;
  return PhysicsClock::Get();
}

}  // namespace bench_support
