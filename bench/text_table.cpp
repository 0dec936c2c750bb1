// A language change reads and parses the whole text table again, fills the maps
// of all eight languages (about 2 200 texts) and rebuilds every text of the
// current one (upper-cased by ICU). Goal: the whole change within 8x the bare
// XML parse of the same table (measured about 5x, some 1 ms: well inside one
// frame). The split benchmarks show where it goes; the lookup one what reading
// every text of the game costs.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include "core/util/resources.h"
#include "core/text/localization_manager.h"
#include "core/text/lstring.h"
#include "core/text/text_manager.h"
#include "engine/testing/headless_world.h"

namespace {

void BM_BareXmlParse(benchmark::State& state) {
  auto xml = Resources::LoadText(LocalizationManager::kTablePath).value_or("");
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(xml.data(), xml.size()));
  }
}
BENCHMARK(BM_BareXmlParse)->Unit(benchmark::kMicrosecond);

void BM_ChangeLanguage(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  int language = 0;
  for (auto _ : state) {
    TextManager::ChangeLanguage(language);
    language = (language + 1) % 8;
    benchmark::DoNotOptimize(TextManager::pauseText.data());
  }
}
BENCHMARK(BM_ChangeLanguage)->Unit(benchmark::kMicrosecond);

void BM_InitOnly(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  for (auto _ : state) LocalizationManager::i().init("German");
}
BENCHMARK(BM_InitOnly)->Unit(benchmark::kMicrosecond);

void BM_LoadTextsOnly(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  LocalizationManager::i().init("German");
  for (auto _ : state) TextManager::LoadTexts();
}
BENCHMARK(BM_LoadTextsOnly)->Unit(benchmark::kMicrosecond);

void BM_LookupEveryId(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  LocalizationManager::i().init("German");
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string* id : LString::All()) total += LocalizationManager::i().GetText(*id).size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_LookupEveryId)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
