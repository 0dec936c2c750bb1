// A frame full of hits: every zombie, crate and chest a stage reports walks the
// eight quest slots. 1 000 reports over eight active slots in a store of a
// grown save (3 000 keys), against plain store reads of the same sixteen keys
// (each slot's record and next-quest time). Goal: 50 hits in a frame add under
// 0.1 ms, so 1 000 reports stay under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quests_data.h"

namespace {

using Types = QuestManager::QuestTypes;
constexpr int kReports = 1000;

// The kinds the eight slots hold: two take every zombie hit, one every crate.
const Types kSlotTypes[] = {Types::Zombies_all, Types::Drive,   Types::Crates,      Types::Trees,
                            Types::Zombies_all, Types::Airtime, Types::Upgrade_max, Types::Barrels};

struct Stage {
  Stage() {
    GameDataManager::ShowTutorial = false;
    for (int i = 0; i < 3000; ++i) PlayerPrefsBridge::SetInt("filler_" + std::to_string(i), i);
    data = &world.CreateGameObject("GameData").AddComponent<GameDataManager>();
    quests = &world.CreateGameObject("QuestManager").AddComponent<QuestManager>();
    world.RunFrames(1);
    for (int slot = 0; slot < QuestManager::QUEST_COUNT; ++slot) {
      int id = 0;
      for (const auto& d : QuestManager::Definitions().questDataItems) {
        if (d.type == kSlotTypes[slot]) id = d.ID;
      }
      int car = slot % 2 == 0 ? -1 : 0;
      QuestManager::SetQuestSavedData(slot, QuestManager::CreateData(id, 0, 3, car));
      QuestManager::SetNextQuestTime(slot, QuestManager::minDate());
    }
  }
  // Progress never reaches a tier-3 goal here, so every report keeps writing.
  void Reset() {
    for (int slot = 0; slot < QuestManager::QUEST_COUNT; ++slot) {
      auto r = QuestManager::GetQuestSavedData(slot);
      r[QuestManager::QuestDataMember_PROGRESS] = 0;
      QuestManager::SetQuestSavedData(slot, r);
    }
  }
  engine::testing::HeadlessWorld world;
  GameDataManager* data = nullptr;
  QuestManager* quests = nullptr;
};

void BM_QuestReports(benchmark::State& state) {
  Stage stage;
  const Types kinds[] = {Types::Zombies_all, Types::Zombies_all, Types::Crates, Types::Zombies_big};
  for (auto _ : state) {
    for (int i = 0; i < kReports; ++i) {
      Types type = kinds[i % 4];
      stage.quests->PotentionallyProgressedInQuest(1, std::span<const Types>(&type, 1));
    }
    state.PauseTiming();
    stage.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QuestReports)->Unit(benchmark::kMicrosecond);

void BM_PlainReadsOfTheSameKeys(benchmark::State& state) {
  Stage stage;
  std::string records[QuestManager::QUEST_COUNT], times[QuestManager::QUEST_COUNT];
  for (int s = 0; s < QuestManager::QUEST_COUNT; ++s) {
    records[s] = "QUEST_2022_" + std::to_string(s);
    times[s] = "NEXT_QUEST_TIME_2022_" + std::to_string(s);
  }
  for (auto _ : state) {
    size_t total = 0;
    for (int i = 0; i < kReports; ++i) {
      for (int s = 0; s < QuestManager::QUEST_COUNT; ++s) {
        total += PlayerPrefsBridge::GetString(records[s]).size() + PlayerPrefsBridge::GetString(times[s]).size();
      }
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainReadsOfTheSameKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
