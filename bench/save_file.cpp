// The save file with 3000 keys (ints, floats, texts, Base64 arrays): our
// serialise + atomic write and parse + install, against nlohmann-json's own
// dump and parse of the same document as the baseline (goal: within 1.3x, and
// under 5 ms). The ratios of the medians are printed at the end, from this one
// run; the writes flush to disk, so those two carry the disk's noise.
#include "core/save/save_file.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/save/base64.h"
#include "core/save/save_json.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/file_io.h"

namespace {

namespace fs = std::filesystem;

// Builds the same 3000-key record on every run, because the generator starts from a fixed seed.
// Each loop's key pattern gives distinct names (i = 17 makes car_2_upgrade_1_level), so no Set
// overwrites an earlier key and the load benchmark can check for exactly 1000 + 800 + 700 + 500
// keys. Changing a loop count means changing that check as well.
SaveManager::SaveData MakeRecord() {
  engine::Random r(7);
  SaveManager::SaveData d;
  for (int i = 0; i < 1000; ++i)
    d.ints.Set(fmt::format("car_{}_upgrade_{}_level", i / 8, i % 8), r.Range(-1000, 100000));
  for (int i = 0; i < 800; ++i) d.floats.Set(fmt::format("bestDistance_{}_{}", i / 3, i % 3), r.Range(0.f, 5000.f));
  for (int i = 0; i < 700; ++i) {
    std::string text;
    // The length n is drawn once, in the loop's initialiser, so the loop does not draw a new limit
    // for each letter.
    for (int k = 0, n = r.Range(5, 40); k < n; ++k) text += static_cast<char>(r.Range('a', 'z' + 1));
    // The suffix adds slashes, colons and a non-ASCII letter, so the texts are not plain
    // lower-case words.
    d.strings.Set(fmt::format("SurvivorsTimerStart_{}_{}", i / 3, i % 3), text + " 06/15/26 12:00:00 ü");
  }
  for (int i = 0; i < 500; ++i) {
    // 65 bytes is not a multiple of three, so each block also takes the encoder through a final
    // partial group.
    std::vector<uint8_t> block(1 + 4 * 16);
    for (auto& b : block) b = static_cast<uint8_t>(r.NextUInt());
    d.strings.Set(fmt::format("questSlot_{}", i), Base64Encode(block));
  }
  d.lastSaveTimestamp = "2026-06-15T12:00:00.0000000Z";
  return d;
}

// Record, Text and Document form a chain of function-local statics: each is built on its first
// call from the one before it, then shared read-only by the benchmarks.
const SaveManager::SaveData& Record() {
  static const SaveManager::SaveData d = MakeRecord();
  return d;
}
const std::string& Text() {
  static const std::string t = SaveJson::Write(Record());
  return t;
}
// Parsed from our own output, so the baseline handles the same content. The ordered type keeps
// keys in the order of the text, where plain json would sort them.
const nlohmann::ordered_json& Document() {
  static const nlohmann::ordered_json j = nlohmann::ordered_json::parse(Text());
  return j;
}
fs::path Folder() {
  // The lambda runs once, so the directory is created on the first call and later calls only copy
  // the path.
  static fs::path p = [] {
    fs::path f = fs::temp_directory_path() / "hillhorde-bench-save";
    fs::create_directories(f);
    return f;
  }();
  return p;
}

void BM_SaveOurs(benchmark::State& state) {
  SaveFile file(Folder() / "ours.json");
  for (auto _ : state) {
    std::string text = SaveJson::Write(Record());
    if (!file.Write(text, nullptr)) state.SkipWithError("write failed");
  }
}
// Goes through an atomic file write as well, so that the comparison is not our disk work against a
// bare dump.
void BM_SaveBaseline(benchmark::State& state) {
  fs::path path = Folder() / "baseline.json";
  for (auto _ : state) {
    std::string text = Document().dump(4);
    if (!engine::platform::WriteFileAtomic(path, text)) state.SkipWithError("write failed");
  }
}
void BM_SerialiseOurs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SaveJson::Write(Record()));
}
void BM_SerialiseBaseline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Document().dump(4));
}
void BM_LoadOurs(benchmark::State& state) {
  // Declared outside the loop so that the last result survives for the check below. Each move
  // assignment also replaces the previous iteration's record, so that cost is part of the timing.
  SaveManager::SaveData installed;
  for (auto _ : state) {
    SaveJson::ReadResult r = SaveJson::Read(Text());
    installed = std::move(r.data);
    benchmark::DoNotOptimize(installed);
  }
  // Checked once, after timing. It compares the number of keys, not their values.
  if (installed.ints.Count() + installed.floats.Count() + installed.strings.Count() != 3000) {
    state.SkipWithError("the record lost keys");
  }
}
void BM_LoadBaseline(benchmark::State& state) {
  // Builds only the library's generic tree; nothing is copied from it into typed tables.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Text()));
}

// The two benchmarks that write to disk get nine repetitions instead of five, which steadies their
// medians against slow flushes.
BENCHMARK(BM_SaveOurs)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SerialiseOurs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SerialiseBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadOurs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps each run's time per iteration to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keyed by the bare function name, without repetition or aggregate suffixes, so main can look up
  // "BM_SaveOurs" directly. The values are milliseconds because every benchmark above is
  // registered with that unit.
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // The machine is shared: compare medians of the repetitions.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      // Plain runs pass the filter too, so a benchmark run without repetitions still leaves a time
      // here.
      ms[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    // The base class still has to be called, since it prints the usual table.
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* ours, const char* base) {
    // A --benchmark_filter can leave out either half of a pair; its ratio line is then dropped.
    // Testing with count also keeps operator[] below from inserting a zero.
    if (!reporter.ms.count(ours) || !reporter.ms.count(base)) return;
    double o = reporter.ms[ours], b = reporter.ms[base];
    // Adding 3 skips the "BM_" prefix, so "BM_SaveOurs" prints as "SaveOurs". With 3.9 ms against
    // 3.0 ms the line shows 1.30x.
    std::printf("%-16s %.3f ms vs %.3f ms: %.2fx of the baseline (goal <= 1.3x, < 5 ms)\n", ours + 3, o, b, o / b);
  };
  std::printf("%zu bytes, 3000 keys\n", Text().size());
  ratio("BM_SaveOurs", "BM_SaveBaseline");
  ratio("BM_SerialiseOurs", "BM_SerialiseBaseline");
  ratio("BM_LoadOurs", "BM_LoadBaseline");
  std::error_code ec;
  // The error_code overload keeps a failed clean-up from throwing out of main after the results
  // are printed.
  fs::remove_all(Folder(), ec);
  benchmark::Shutdown();
  return 0;
}
