// The garage's own animations against the idle garage, headless at 1920×1080,
// all in one run so the figures compare as ratios.
//
// BM_Garage/idle: a drawn garage frame with nothing moving.
// BM_Garage/tarp: the same with a car-sized tarp dissolving over it (its
//   factor changes every frame, so its pixels are worked out every frame) and
//   its sweep of particles drawn on the canvas.
// BM_Garage/purchase: the same while bought parts drop on and the car lifts
//   and settles, started again every 2.5 s.
// "extra_ms" is what a frame costs above the idle frame; goal under 1 ms each.
#include <benchmark/benchmark.h>

#include <chrono>

#include "art/cars/car_art.h"
#include "bench/support/bench_menu.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/ui_dissolve.h"
#include "engine/ui/ui_particles.h"
#include "menu/garage/car_ui_object.h"
#include "menu/menu_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = GameDataManager::CarUpgrade;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Garage {
  engine::testing::HeadlessWorld world;
  Garage() {
    bench_support::PrepareMenuWorld(world);
    engine::render::RenderSystem::Get().drawEveryFrame = true;
    bench_support::OpenMenuScene(world);
    world.RunFrames(90);
  }
  CarUIObject& Picture() {
    const int car = GameDataManager::I->CarID();
    return *MenuController::I->carUIObjects[static_cast<size_t>(car)]->gameObject().GetComponentInChildren<CarUIObject>(
        true);
  }
};

double idleMs = 0;

void Report(benchmark::State& state, double seconds) {
  const double ms = seconds * 1000 / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ms;
  state.counters["extra_ms"] = idleMs > 0 ? ms - idleMs : 0;
}

void BM_Idle(benchmark::State& state) {
  Garage g;
  auto start = Clock::now();
  for (auto _ : state) g.world.RunFrames(1);
  const double s = Since(start);
  idleMs = s * 1000 / static_cast<double>(state.iterations());
  Report(state, s);
}

void BM_Tarp(benchmark::State& state) {
  Garage g;
  auto& canvas = *MenuController::I->carCanvasRT;
  auto& tarp = engine::ui::CreateUIObject("Tarp", canvas, {520, 300});
  auto& img = tarp.gameObject().AddComponent<engine::ui::Image>();
  img.sprite = art::cars::Pictures(0).body;
  auto& dissolve = tarp.gameObject().AddComponent<engine::ui::UiDissolve>();
  auto& sweep = engine::ui::CreateUIObject("Sweep", canvas, {10, 10});
  auto& particles = sweep.gameObject().AddComponent<engine::ui::UiParticles>();
  particles.system().rateOverTime = 60;
  particles.system().startSize = {24};
  particles.system().startSpeed = {80};
  particles.system().startLifetime = {1.2f};
  g.world.RunFrames(2);
  long frame = 0;
  auto start = Clock::now();
  for (auto _ : state) {
    const float f = static_cast<float>(frame++ % 300) / 300;
    dissolve.factor(1 - f);
    sweep.anchoredPosition({-260 + 520 * f, 0});
    g.world.RunFrames(1);
  }
  Report(state, Since(start));
}

void BM_Purchase(benchmark::State& state) {
  Garage g;
  CarUIObject& car = g.Picture();
  GameDataManager& gdm = *GameDataManager::I;
  long frame = 0;
  auto start = Clock::now();
  for (auto _ : state) {
    if (frame++ % 150 == 0) {
      gdm.SetUpgradeLevels(gdm.CarID(), {0, 0, 0, 0, 0, 0, 0, 0});
      car.Set();
      gdm.SetUpgradeLevels(gdm.CarID(), {1, 1, 2, 2, 0, 0, 0, 0});
      car.AnimatePurchasedUpgrades({{Kind::Armor, 2}, {Kind::Weapon, 2}, {Kind::Turbo, 1}, {Kind::Tire, 1}},
                                   gdm.CarID());
    }
    g.world.RunFrames(1);
  }
  Report(state, Since(start));
}

BENCHMARK(BM_Idle)->Name("BM_Garage/idle")->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tarp)->Name("BM_Garage/tarp")->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Purchase)->Name("BM_Garage/purchase")->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
