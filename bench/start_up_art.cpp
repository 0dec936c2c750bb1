// What the start-up makes by code before a scene shows.
//
// Pictures: each loading backdrop, the logo, a car's atlas and the UI kit's
// atlas, painted cold (drawn, painted and written to the art cache, as at a
// first start) and read back from the cache (drawn and read, as at every later
// start); the counters give both in milliseconds and their ratio. Goal: the
// loading backdrop under 30 ms cold and under 5 ms cached. BM_PolygonFill
// paints the same pictures with the scanline fill and with the per-pixel
// distance fill it replaced.
//
// Sounds: the splash's sting, each scene's sound board and every clip. Goal:
// clips are synthesised at least 50 times faster than they play (the
// "audio_x" counter: seconds of sound per second of work).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "art/backdrops.h"
#include "art/cars/car_art.h"
#include "art/kit/kit.h"
#include "art/logo.h"
#include "art/raster/art_cache.h"
#include "art/sounds/sound_bank.h"
#include "core/data/car_data.h"
#include "engine/platform/platform.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A cache folder of the benchmark's own, removed at the end.
struct TempCache {
  TempCache() {
    folder = fs::temp_directory_path() / ("hillhorde-bench-cache-" + std::to_string(::getpid()));
    engine::platform::SetCacheFolder(folder);
  }
  ~TempCache() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Times `first` then `second` in every iteration (after `before`), and reports
// each one's mean in milliseconds and how many times slower `first` is.
struct Pair {
  const char *first, *second, *ratio;
};
void TimePair(benchmark::State& state, Pair names, const std::function<void()>& before,
              const std::function<void()>& first, const std::function<void()>& second) {
  double a = 0, b = 0;
  for (auto _ : state) {
    before();
    auto t0 = Clock::now();
    first();
    auto t1 = Clock::now();
    second();
    auto t2 = Clock::now();
    a += Ms(t1 - t0);
    b += Ms(t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters[names.first] = a / n;
  state.counters[names.second] = b / n;
  state.counters[names.ratio] = a / b;
}

// Cold: the cache is emptied first, so the picture is painted and written.
// Cached: it is read back. Both include drawing the shapes, which names the picture.
void ColdAndCached(benchmark::State& state, const std::function<void()>& make) {
  TempCache cache;
  TimePair(
      state, {"cold_ms", "cached_ms", "cold_per_cached"},
      [&] {
        std::error_code ec;
        fs::remove_all(cache.folder, ec);
      },
      make, make);
}

void Backdrop(art::BackdropTime time) {
  art::Canvas c(art::kBackdropWidth, art::kBackdropHeight);
  art::DrawBackdrop(c, time);
  benchmark::DoNotOptimize(art::ArtCache::Pixels(c));
}

void LogoPicture() {
  art::Canvas c(art::kLogoWidth, art::kLogoHeight);
  art::DrawLogo(c);
  benchmark::DoNotOptimize(art::ArtCache::Pixels(c));
}

std::vector<art::ArtItem> KitItems() {
  std::vector<art::ArtItem> items;
  for (auto part : {art::kit::IconItems, art::kit::UiSkinItems, art::kit::VehicleItems, art::kit::TerrainItems}) {
    auto more = part();
    items.insert(items.end(), more.begin(), more.end());
  }
  return items;
}

void BM_BackdropDay(benchmark::State& state) {
  ColdAndCached(state, [] { Backdrop(art::BackdropTime::Day); });
}
BENCHMARK(BM_BackdropDay)->Unit(benchmark::kMillisecond);

void BM_BackdropDusk(benchmark::State& state) {
  ColdAndCached(state, [] { Backdrop(art::BackdropTime::Dusk); });
}
BENCHMARK(BM_BackdropDusk)->Unit(benchmark::kMillisecond);

void BM_Logo(benchmark::State& state) { ColdAndCached(state, LogoPicture); }
BENCHMARK(BM_Logo)->Unit(benchmark::kMillisecond);

void BM_CarAtlas(benchmark::State& state) {
  ColdAndCached(state, [] { benchmark::DoNotOptimize(art::BuildAtlas(art::cars::AtlasItems(CarData::Get(4)), 1024)); });
}
BENCHMARK(BM_CarAtlas)->Unit(benchmark::kMillisecond);

void BM_KitAtlas(benchmark::State& state) {
  ColdAndCached(state, [] { benchmark::DoNotOptimize(art::BuildAtlas(KitItems())); });
}
BENCHMARK(BM_KitAtlas)->Unit(benchmark::kMillisecond);

// The same drawing painted with both polygon fills; "distance_per_scanline" is how much slower the old fill is.
void PolygonFills(benchmark::State& state, const std::function<art::Canvas()>& draw) {
  const art::Canvas c = draw();
  TimePair(
      state, {"distance_ms", "scanline_ms", "distance_per_scanline"}, [] {},
      [&] { benchmark::DoNotOptimize(c.ToRGBA8(art::PolygonFill::Distance)); },
      [&] { benchmark::DoNotOptimize(c.ToRGBA8(art::PolygonFill::Scanline)); });
}

void BM_PolygonFill_Backdrop(benchmark::State& state) {
  PolygonFills(state, [] {
    art::Canvas c(art::kBackdropWidth, art::kBackdropHeight);
    art::DrawBackdrop(c, art::BackdropTime::Day);
    return c;
  });
}
BENCHMARK(BM_PolygonFill_Backdrop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PolygonFill_Logo(benchmark::State& state) {
  PolygonFills(state, [] {
    art::Canvas c(art::kLogoWidth, art::kLogoHeight);
    art::DrawLogo(c);
    return c;
  });
}
BENCHMARK(BM_PolygonFill_Logo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PolygonFill_CarBody(benchmark::State& state) {
  PolygonFills(state, [] {
    auto items = art::cars::AtlasItems(CarData::Get(4));
    art::Canvas c(items.front().width, items.front().height);
    items.front().draw(c);
    return c;
  });
}
BENCHMARK(BM_PolygonFill_CarBody)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- sounds ----

void MakeClips(benchmark::State& state, std::initializer_list<const char*> names) {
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

void BM_SplashSting(benchmark::State& state) { MakeClips(state, {"logo_sting"}); }
BENCHMARK(BM_SplashSting)->Unit(benchmark::kMillisecond);

void BM_MenuSoundBoard(benchmark::State& state) {
  MakeClips(state,
            {"music_menu", "click", "katching", "drill", "coin", "lock_unlock", "cover_off", "car_drop", "pop_up",
             "map_checkpoint", "chest_reward_claim", "quest_claim", "box_open", "quest_count", "box_ambient"});
}
BENCHMARK(BM_MenuSoundBoard)->Unit(benchmark::kMillisecond);

void BM_StageSoundBoard(benchmark::State& state) {
  MakeClips(state,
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

}  // namespace

BENCHMARK_MAIN();
