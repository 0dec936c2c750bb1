// One frame of a scene with 10 000 components doing trivial work in Update and
// FixedUpdate, against a plain loop making the same virtual calls on small
// objects (goal: within 1.5x). A second baseline makes the calls on objects as
// large as a component, which separates what the loop costs from what the
// component's size costs; BM_EmptyFrame is the frame of an empty scene, the
// engine's own fixed cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/testing/headless_world.h"

namespace {

constexpr int kComponents = 10000;

struct Worker : engine::Component {
  float value = 0;
  void Update() override { value += 1.f; }
  void FixedUpdate() override { value *= 0.5f; }
};

// The baseline: the same objects and calls without the engine around them.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
  virtual void FixedUpdate() = 0;
};
struct PlainWorker : PlainBase {
  float value = 0;
  void Update() override { value += 1.f; }
  void FixedUpdate() override { value *= 0.5f; }
};
struct ComponentSizedWorker : PlainWorker {
  char padding[sizeof(Worker) - sizeof(PlainWorker)];
};

void BM_EngineFrame(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  engine::testing::HeadlessWorld world;
  for (int i = 0; i < kComponents; ++i) world.CreateGameObject("w").AddComponent<Worker>();
  world.RunFrames(2);
  for (auto _ : state) world.RunFrames(1);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  engine::testing::HeadlessWorld world;
  world.RunFrames(2);
  for (auto _ : state) world.RunFrames(1);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

template <class W>
void BM_PlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<W>());
  for (auto _ : state) {
    for (auto& o : objects) o->FixedUpdate();
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainLoop<PlainWorker>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop<ComponentSizedWorker>)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
