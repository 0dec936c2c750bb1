/*
 * Turns reports from play and menus into stored progress for the eight quest slots, and answers
 * what each slot holds. A report names quest types; each slot holding such a quest is tested for
 * cool-down and car, then its new record goes out through quest_slots, which does the reading,
 * caching and writing. Beside the stored record, a per-run total notes how far each slot moved,
 * and the result rows are worked out from it later. That total must be reset before a run for
 * those rows to be right. Titles, type names and record positions all depend on the enum order.
 */
#include "progression/quests/quest_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <utility>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/startup/long_task_manager.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "progression/chests/chests_manager.h"
#include "progression/quests/quest_slots.h"
#include "progression/quests/quests_data.h"

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(QuestManager::I, QuestManager::sectionTotalChests, QuestManager::sectionCollectedChests);

namespace {

using Types = QuestManager::QuestTypes;
using Record = QuestManager::Record;
using TimePoint = QuestManager::TimePoint;

constexpr int kID = QuestManager::QuestDataMember_ID;
constexpr int kProgress = QuestManager::QuestDataMember_PROGRESS;
constexpr int kTier = QuestManager::QuestDataMember_REWARD_TIER;
constexpr int kCar = QuestManager::QuestDataMember_CAR;
constexpr int64_t kMaxProgress = 9999999;

// Indexed by the QuestTypes value in both directions: TypeName reads entry t and TypeFromName
// returns the matching index as the type. A new type needs its name at the same position as its
// enum value.
constexpr const char* kTypeNames[QuestManager::kQuestTypeCount] = {
    "Drive",       "Crates", "Barrels",    "Zombies_all", "Zombies_shoot", "Zombies_big", "Balloons",     "Airtime",
    "Drive_water", "Trees",  "Boss_shoot", "Upgrade_max", "Chests_all",    "Doubler",     "Without_turbo"};

// Adds in 64 bits because signed int overflow is undefined. 2147483647 + 1 stays 2147483647
// instead of wrapping to a negative progress.
int SaturatedAdd(int a, int b) {
  int64_t sum = int64_t{a} + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int SelectedCar() { return GameDataManager::I ? GameDataManager::I->CarID() : 0; }

}  // namespace

// ---- life cycle ----

QuestManager::TimePoint QuestManager::minDate() { return DateText::Make(2000, 1, 1); }

// Publishes the instance, then keeps its object across scene loads and registers it as a start-up
// task. A duplicate returns before any of this, so it neither registers nor listens for language
// changes.
void QuestManager::Awake() {
  if (I) return;  // the first manager stays; a later copy does nothing
  I = this;
  engine::DontDestroyOnLoad(gameObject());
  LongTaskManager::SubscribeTask(*this);
  // The menu raises this after every language change, so the titles follow it.
  MenuTextController::OnLanguageChange.Subscribe(*this, [this] { LoadQuestTitles(); });
}

// A duplicate being destroyed must not clear the pointer to the manager that is still in use.
void QuestManager::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

void QuestManager::Init() {
  LoadQuestTitles();
  ResetProgressedQuestsThisRun();
  loaded = true;
}

// The flag makes this a one-time step. Without it each start would put the slots back to the
// minimum date and end running cool-downs.
void QuestManager::LoadQuests() {
  if (PlayerPrefsX::GetBool("SETUP_QUESTS_MIN_DATE")) return;
  PlayerPrefsX::SetBool("SETUP_QUESTS_MIN_DATE", true);
  engine::LogInfo("Autofilled quest data");
  for (int slot = 0; slot < QUEST_COUNT; ++slot) SetNextQuestTime(slot, minDate());
}

void QuestManager::LoadQuestTitles() {
  // Entries follow the QuestTypes order, not the numbers in the text names: index 4 is
  // Zombies_shoot and takes QUEST_ZOMBIES_4, index 5 is Zombies_big and takes QUEST_ZOMBIES_2.
  const std::string* titles[kQuestTypeCount] = {&TextManager::QUEST_DISTANCE,
                                                &TextManager::QUEST_CRATES,
                                                &TextManager::QUEST_BARRELS_1,
                                                &TextManager::QUEST_ZOMBIES_1,
                                                &TextManager::QUEST_ZOMBIES_4,
                                                &TextManager::QUEST_ZOMBIES_2,
                                                &TextManager::QUEST_POP_X_BALLOONS,
                                                &TextManager::QUEST_REACH_TOTAL_AIRTIME_X_SECONDS,
                                                &TextManager::QUEST_DRIVE_X_METERS_THROUGH_WATER,
                                                &TextManager::QUEST_CHOP_DOWN_X_TREES,
                                                &TextManager::QUEST_EXTRA_4,
                                                &TextManager::QUEST_MAX_OUT_UPGRADES,
                                                &TextManager::QUEST_COLLECT_ALL_CHESTS,
                                                &TextManager::QUEST_MULTIPLY_YOUR_REWARD,
                                                &TextManager::QUEST_EXTRA_6};
  for (int t = 0; t < kQuestTypeCount; ++t) questTitles[static_cast<size_t>(t)] = *titles[t];
}

// Works before a manager exists too, so the static queries below do not depend on Awake having
// run.
const QuestsData& QuestManager::Definitions() { return I && I->data ? *I->data : QuestsData::Shared(); }

void QuestManager::RuntimeInit() { quest_slots::Forget(); }

// ---- records and times ----

QuestManager::Record QuestManager::GetQuestSavedData(int questIndex) { return quest_slots::Read(questIndex); }

void QuestManager::SetQuestSavedData(int questIndex, const Record& record) { quest_slots::Write(questIndex, record); }

bool QuestManager::HasQuestSavedData(int questIndex) { return quest_slots::HasRecord(questIndex); }

QuestManager::TimePoint QuestManager::GetNextQuestTime(int questIndex) {
  return quest_slots::NextTime(questIndex, engine::Clock::LocalNow());
}

void QuestManager::SetNextQuestTime(int questIndex, TimePoint dateTime) {
  quest_slots::WriteNextTime(questIndex, dateTime);
}

// One clock reading serves both the lookup and the comparison. A slot whose time equals now is no
// longer cooling down.
bool QuestManager::IsQuestOnCooldown(int questIndex) {
  TimePoint now = engine::Clock::LocalNow();
  return quest_slots::NextTime(questIndex, now) > now;
}

bool QuestManager::IsQuestNotReachable(int questIndex) { return quest_slots::Read(questIndex)[kID] == kNotReachable; }

// An empty record is rejected first, then the negative ids for collected and not reachable. The
// cool-down is looked up only for a real quest id.
bool QuestManager::IsActiveQuest(const Record& record, int questIndex) {
  return record.size() > kID && record[kID] >= 0 && !IsQuestOnCooldown(questIndex);
}

const QuestStaticData* QuestManager::GetQuestStaticDataByID(int ID) { return Definitions().GetQuestDataByID(ID); }

const QuestStaticData* QuestManager::GetQuestStaticData(const Record& questSavedData) {
  return questSavedData.empty() ? nullptr : GetQuestStaticDataByID(questSavedData[kID]);
}

// The range check must come first: -1 / 2 is 0 in C++, so index -1 would otherwise pass as tier 0.
int QuestManager::GetQuestRewardTierForQuestIndex(int index) {
  return index >= 0 && index < QUEST_COUNT ? index / 2 : -1;
}

// ---- progress reports ----

void QuestManager::PotentionallyProgressedInQuest(int progressMade, std::span<const QuestTypes> types) {
  if (GameDataManager::ShowTutorial) return;
  // Car and time are read once, so all slots in this report are judged against the same values.
  const int car = SelectedCar();
  const TimePoint now = engine::Clock::LocalNow();
  for (QuestTypes type : types) {
    for (int slot = 0; slot < QUEST_COUNT; ++slot) {
      const Record& stored = quest_slots::Cached(slot);
      if (stored[kID] < 0) continue;
      const QuestStaticData* def = GetQuestStaticDataByID(stored[kID]);
      if (!def || def->type != type || quest_slots::CoolingDown(slot, now)) continue;
      // Two separate car rules: the record may demand one exact car, and the definition may refuse
      // a car even when the record accepts any.
      if ((stored[kCar] != -1 && stored[kCar] != car) || !def->ProgressesWithCar(car)) continue;
      Record record = stored;
      int goal = def->GetGoal(slot);
      // With 95 stored, 10 made and a goal of 100, the record gets 100. The saturated sum keeps a
      // huge report from turning negative before the cap.
      record[kProgress] = std::min(SaturatedAdd(record[kProgress], progressMade), goal);
      questProgressesThisRun[static_cast<size_t>(slot)] =
          SaturatedAdd(questProgressesThisRun[static_cast<size_t>(slot)], progressMade);
      quest_slots::Write(slot, record);
    }
  }
}

void QuestManager::PotentionallySetProgressInQuest(int newProgress, int carIndex, std::span<const QuestTypes> types) {
  for (QuestTypes type : types) SetProgress(newProgress, carIndex, type, CarKinds::Both);
}

// Unlike the adding path, this writes an absolute value, so repeating a report is harmless and a
// lower value reduces the progress. `kinds` selects quests open to any car, those tied to one car,
// or both.
void QuestManager::SetProgress(int newProgress, int carIndex, QuestTypes type, CarKinds kinds) {
  if (GameDataManager::ShowTutorial) return;
  const int car = carIndex == -1 ? SelectedCar() : carIndex;
  const TimePoint now = engine::Clock::LocalNow();
  for (int slot = 0; slot < QUEST_COUNT; ++slot) {
    const Record& stored = quest_slots::Cached(slot);
    if (stored[kID] < 0) continue;
    const QuestStaticData* def = GetQuestStaticDataByID(stored[kID]);
    if (!def || def->type != type || quest_slots::CoolingDown(slot, now)) continue;
    bool anyCar = stored[kCar] == -1;
    if ((kinds == CarKinds::Any && !anyCar) || (kinds == CarKinds::Exact && anyCar)) continue;
    if ((!anyCar && stored[kCar] != car) || !def->ProgressesWithCar(car)) continue;
    int progress = std::min(def->GetGoal(slot), newProgress);
    // With 30 stored, a goal of 50 and 70 reported, progress becomes 50 and the run total grows by
    // 20. Reporting 70 again gives a change of 0 and writes nothing.
    int change = progress - stored[kProgress];
    questProgressesThisRun[static_cast<size_t>(slot)] =
        SaturatedAdd(questProgressesThisRun[static_cast<size_t>(slot)], change);
    if (change == 0) continue;
    Record record = stored;
    record[kProgress] = progress;
    quest_slots::Write(slot, record);
  }
}

void QuestManager::CheckForAllUpgradesQuest() {
  if (!GameDataManager::I) return;
  const GameDataManager& gdm = *GameDataManager::I;
  int unlocked = gdm.UnlockedLevelsCount();
  // Starting at -1 lets a total of 0 count as a best, while no unlocked cars leaves -1 and skips
  // the final report.
  int bestCar = 0, best = -1;
  for (int c = 0; c < unlocked; ++c) {
    int total = gdm.GetTotalUpgrades(c);
    SetProgress(total, c, QuestTypes::Upgrade_max, CarKinds::Exact);
    // Totals of 12, 20 and 7 leave best at 20 and bestCar at 1. On a tie the earlier car stays.
    if (total > best) best = total, bestCar = c;
  }
  // Walking the cars in turn would leave an any-car quest on the last car's total,
  // so its progress could fall; it follows the best car instead.
  if (best >= 0) SetProgress(best, bestCar, QuestTypes::Upgrade_max, CarKinds::Any);
}

void QuestManager::CheckForAllChestsQuest() {
  if (!GameDataManager::I) return;
  int unlocked = GameDataManager::I->UnlockedLevelsCount();
  for (int c = 0; c < unlocked; ++c) {
    // Cars count from 0 and levels from 1, so car 0 is matched with the chests of level 1.
    int level = c + 1;
    int collected =
        GetSectionCollectedChests(level, 1) + GetSectionCollectedChests(level, 2) + GetSectionCollectedChests(level, 3);
    SetProgress(collected, c, QuestTypes::Chests_all, CarKinds::Both);
  }
}

void QuestManager::ResetProgressedQuestsThisRun() { questProgressesThisRun.fill(0); }

std::vector<QuestManager::ProgressedQuest> QuestManager::ProgressedQuestsThisRun(size_t maxRows) const {
  std::vector<ProgressedQuest> rows;
  for (int slot = 0; slot < QUEST_COUNT && rows.size() < maxRows; ++slot) {
    int moved = questProgressesThisRun[static_cast<size_t>(slot)];
    // A slot whose rises and falls cancelled out also has 0 here and gets no row.
    if (moved == 0) continue;
    int progress = quest_slots::Cached(slot)[kProgress];
    // Works back from the current progress: 80 now with 30 moved started at 50. The clamp keeps
    // the start from going below zero, as when 100 now and 130 moved would give -30.
    int64_t before = std::clamp<int64_t>(int64_t{progress} - moved, 0, kMaxProgress);
    rows.push_back({slot, static_cast<int>(before), progress});
  }
  return rows;
}

// ---- counts ----

int QuestManager::GetCompletedQuestsCount() {
  int n = 0;
  for (int slot = 0; slot < QUEST_COUNT; ++slot) {
    Record record = GetQuestSavedData(slot);
    if (!IsActiveQuest(record, slot)) continue;
    const QuestStaticData* def = GetQuestStaticData(record);
    // A missing definition gives goal 0, which the next check rejects, so such a slot never counts
    // as completed.
    int goal = def ? def->GetGoal(slot) : 0;
    if (goal > 0 && record[kProgress] >= goal) ++n;
  }
  return n;
}

int QuestManager::CountOfQuestsWithAnyProgress() {
  int n = 0;
  for (int slot = 0; slot < QUEST_COUNT; ++slot) {
    Record record = GetQuestSavedData(slot);
    if (IsActiveQuest(record, slot) && record[kProgress] > 0) ++n;
  }
  return n;
}

int QuestManager::CountOfLockedQuests() {
  int n = 0;
  for (int slot = 0; slot < QUEST_COUNT; ++slot) {
    // A slot without a record also reads as not reachable, so the stored-data check comes first to
    // keep it out of the count.
    if (HasQuestSavedData(slot) && IsQuestNotReachable(slot)) ++n;
  }
  return n;
}

// ---- chest counts ----

int QuestManager::GetSectionTotalChests(int levelID, int sectionID) {
  // Sources in order: the replaceable function, the live chests manager, then the balance data.
  // The bounds checks guard only the last one, where a bad level or section gives 0.
  if (sectionTotalChests) return sectionTotalChests(levelID, sectionID);
  if (ChestsManager::I) return ChestsManager::I->GetSectionTotalChests(levelID, sectionID);
  if (!GameDataManager::I || sectionID < 1 || sectionID > 3) return 0;
  const auto& counts = GameDataManager::I->gameData.chestsCounts;
  if (levelID < 1 || levelID > static_cast<int>(counts.size())) return 0;
  // Levels count from 1 but the array from 0; sections 1, 2 and 3 are the x, y and z of the
  // level's vector.
  const engine::Vec3& c = counts[static_cast<size_t>(levelID - 1)];
  float n = sectionID == 1 ? c.x : sectionID == 2 ? c.y : c.z;
  return static_cast<int>(n);
}

int QuestManager::GetSectionCollectedChests(int levelID, int sectionID) {
  if (sectionCollectedChests) return sectionCollectedChests(levelID, sectionID);
  if (ChestsManager::I) return ChestsManager::I->GetSectionCollectedChests(levelID, sectionID);
  int n = 0;
  // The total bounds the flag indices, which start at 0. The first chest of level 2, section 1 is
  // read from "ChestLevelDestroyed2_1_0", and only a stored 1 counts as collected.
  for (int i = 0; i < GetSectionTotalChests(levelID, sectionID); ++i) {
    if (PlayerPrefsBridge::GetInt(fmt::format("ChestLevelDestroyed{}_{}_{}", levelID, sectionID, i), 0) == 1) ++n;
  }
  return n;
}

// ---- names ----

const char* QuestManager::TypeName(QuestTypes type) {
  // A value outside the enum gives an empty string, not null, so the result can be used as text
  // unchecked.
  int t = static_cast<int>(type);
  return t >= 0 && t < kQuestTypeCount ? kTypeNames[t] : "";
}

std::optional<QuestManager::QuestTypes> QuestManager::TypeFromName(std::string_view name) {
  // The match is exact, including case: "Zombies_big" gives the type, "zombies_big" gives no
  // value.
  for (int t = 0; t < kQuestTypeCount; ++t) {
    if (name == kTypeNames[t]) return static_cast<QuestTypes>(t);
  }
  return std::nullopt;
}
