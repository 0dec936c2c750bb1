// A menu runs hundreds of tweens. Killing, completing or asking for one by id
// or target must cost what it finds, not what runs, and building a sequence
// must grow with its length. Each benchmark runs at 100 and 1000 tweens: the
// time per operation should stay about the same.
#include "engine/tween/tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/testing/headless_world.h"

namespace {

namespace tw = engine::tween;

// `count` tweens running on their own values, each under its own id.
struct Running {
  explicit Running(int count) : values(static_cast<size_t>(count)) {
    engine::SetStderrLogLevel(engine::LogLevel::Error);
    for (int i = 0; i < count; ++i) Start(i);
  }
  void Start(int i) {
    float* v = &values[static_cast<size_t>(i)];
    tw::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 100.f).SetId(i);
  }
  engine::testing::HeadlessWorld world;
  std::vector<float> values;
};

void BM_KillAndRestartOneById(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Running r(n);
  int i = 0;
  for (auto _ : state) {
    tw::Kill(i);
    r.Start(i);
    i = (i + 7) % n;
  }
  benchmark::DoNotOptimize(tw::IsTweening(0));
}
BENCHMARK(BM_KillAndRestartOneById)->Arg(100)->Arg(1000);

void BM_IsTweeningByTarget(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Running r(n);
  engine::GameObject& panel = r.world.CreateGameObject("panel");
  tw::LocalMove(panel.transform(), {1, 1}, 100.f);
  for (auto _ : state) benchmark::DoNotOptimize(tw::IsTweening(panel));
}
BENCHMARK(BM_IsTweeningByTarget)->Arg(100)->Arg(1000);

// Per appended tween: a sequence of n, built among n other running tweens.
void BM_BuildSequence(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Running r(n);
  float x = 0;
  for (auto _ : state) {
    tw::Sequence& s = tw::NewSequence();
    for (int i = 0; i < n; ++i) s.Append(tw::To([&x] { return x; }, [&x](float v) { x = v; }, 1.f, 0.01f));
    s.Kill();
    state.PauseTiming();
    r.world.RunFrames(1);  // the killed sequence goes
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BuildSequence)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
