// One drawn frame of a world of 2000 sprites on rolling ground with two particle
// systems, headless at 1920×1080. Reports the frame's CPU time and, as the
// counter "ours", the share spent outside SDL's own drawing calls (culling,
// sorting, building and batching vertices). Argument 1 turns every sprite, which
// sends SDL's software renderer down its much slower triangle path (argument 0:
// upright sprites, drawn as scaled copies). The last case runs the same frames
// without drawing: what a headless run that captures nothing pays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "art/sprites.h"
#include "art/terrain_art.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/headless_world.h"

namespace {

using namespace engine::render;

void BuildWorld(engine::testing::HeadlessWorld& world, bool rotated = true) {
  auto& cam = world.CreateGameObject("cam").AddComponent<Camera>();
  cam.orthographicSize = 6;
  const char* names[] = {"icon_coin", "icon_gem", "icon_star", "car_wheel", "icon_box"};
  engine::Random random(42);
  for (int i = 0; i < 2000; ++i) {
    auto& go = world.CreateGameObject("s");
    go.transform().SetPositionAndRotation({random.Range(-11.f, 11.f), random.Range(-6.f, 6.f)},
                                          rotated ? random.Range(0.f, 360.f) : 0.f);
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = art::Sprites::Get(names[i % 5]);
    sr.sortingOrder = i % 7;
  }
  std::vector<engine::Vec2> surface;
  for (float x = -12; x <= 12; x += 0.25f) surface.push_back({x, -3 + std::sin(x * 0.5f)});
  art::BuildTerrain(world.CreateGameObject("ground"), surface, -7);
  for (float x : {-4.f, 4.f}) {
    auto& ps = world.CreateGameObject("fx").AddComponent<ParticleSystem>();
    ps.transform().position({x, 0});
    ps.rateOverTime = 100;
    ps.startLifetime = 2;
  }
}

void BM_WorldFrameDrawn(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  engine::testing::HeadlessWorld world;
  auto& rs = RenderSystem::Get();
  rs.UseHeadless(1920, 1080);
  rs.drawEveryFrame = true;
  BuildWorld(world, state.range(0) != 0);
  world.RunFrames(3);
  auto start = std::chrono::steady_clock::now();
  double sdlBefore = rs.renderer().sdlSeconds();
  for (auto _ : state) world.RunFrames(1);
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double sdl = rs.renderer().sdlSeconds() - sdlBefore;
  state.counters["ours"] = total > 0 ? (total - sdl) / total : 0;
  state.counters["sdl_ms"] = benchmark::Counter(sdl * 1000 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorldFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WorldFrameNotDrawn(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  engine::testing::HeadlessWorld world;
  RenderSystem::Get().UseHeadless(1920, 1080);
  BuildWorld(world);
  world.RunFrames(3);
  for (auto _ : state) world.RunFrames(1);
}
BENCHMARK(BM_WorldFrameNotDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
