// What the start-up makes by code before a scene shows: the splash's logo and
// sting, each scene's sound board, and every clip of the game. Sounds are made
// per scene on first use, so the splash pays only for its sting. Goal: clips
// are synthesised at least 50 times faster than they play (the "audio_x"
// counter: seconds of sound per second of work), so the menu's whole board
// (ten seconds of music and eleven effects) costs well under a tenth of a
// second; the logo takes a few frames once.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "art/logo.h"
#include "art/sounds/sound_bank.h"

namespace {

void Make(benchmark::State& state, std::initializer_list<const char*> names) {
  double seconds = 0;
  for (auto _ : state) {
    for (const char* n : names) {
      auto clip = art::sounds::MakeClip(n);
      seconds += clip->length();
      benchmark::DoNotOptimize(clip);
    }
  }
  state.counters["audio_x"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

void BM_SplashSting(benchmark::State& state) { Make(state, {"logo_sting"}); }
BENCHMARK(BM_SplashSting)->Unit(benchmark::kMillisecond);

void BM_MenuSoundBoard(benchmark::State& state) {
  Make(state, {"music_menu", "click", "katching", "drill", "coin", "lock_unlock", "cover_off", "car_drop", "pop_up",
               "map_checkpoint", "chest_reward_claim", "quest_claim", "box_open", "quest_count", "box_ambient"});
}
BENCHMARK(BM_MenuSoundBoard)->Unit(benchmark::kMillisecond);

void BM_StageSoundBoard(benchmark::State& state) {
  Make(state,
       {"music_stage",    "click",         "chest_collected", "zombie_roar_1", "zombie_roar_2", "zombie_death_1",
        "zombie_death_2", "zombie_splat",  "shot_1",          "shot_2",        "coin",          "water_dive",
        "mud_dive_1",     "mud_dive_2",    "car_door_slam",   "out_of_fuel",   "red_eyes",      "stage_completed",
        "pop_up",         "double_reward", "quest_count"});
}
BENCHMARK(BM_StageSoundBoard)->Unit(benchmark::kMillisecond);

void BM_EveryClip(benchmark::State& state) {
  double seconds = 0;
  auto names = art::sounds::ClipNames();
  for (auto _ : state) {
    for (const std::string& n : names) seconds += art::sounds::MakeClip(n)->length();
  }
  state.counters["audio_x"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EveryClip)->Unit(benchmark::kMillisecond);

void BM_Logo(benchmark::State& state) {
  for (auto _ : state) {
    art::Canvas c(art::kLogoWidth, art::kLogoHeight);
    art::DrawLogo(c);
    benchmark::DoNotOptimize(c.ToRGBA8());
  }
}
BENCHMARK(BM_Logo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
