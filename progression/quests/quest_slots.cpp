/*
 * Turns the text stored for a quest slot into a checked record or time and keeps the decoded value
 * until that text changes. Cached compares the stored text and the current definitions with what
 * it last used, and runs the checks only on a difference; a record that fails them reads as not
 * reachable and is logged, while its stored text stays as it is. The writers put values only into
 * the save, so the next read decodes them afresh. NextTime can write as well: a wait longer than
 * the cool-down is cut and stored.
 */
#include "progression/quests/quest_slots.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <utility>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "progression/quests/quests_data.h"

namespace quest_slots {
namespace {

using Record = QuestManager::Record;
using TimePoint = QuestManager::TimePoint;
constexpr int kSlots = QuestManager::QUEST_COUNT;

struct Slot {
  std::string recordKey, timeKey;
  // What the cache last decoded, and from which stored text and definitions.
  bool recordRead = false;
  std::string recordText;
  const QuestsData* checkedWith = nullptr;
  Record record;
  bool timeRead = false;
  std::string timeText;
  TimePoint time{};
};

std::array<Slot, kSlots>& Slots() {
  static std::array<Slot, kSlots> slots = [] {
    std::array<Slot, kSlots> s;
    for (int i = 0; i < kSlots; ++i) {
      s[static_cast<size_t>(i)].recordKey = fmt::format("QUEST_2022_{}", i);
      s[static_cast<size_t>(i)].timeKey = fmt::format("NEXT_QUEST_TIME_2022_{}", i);
    }
    return s;
  }();
  return slots;
}

const Record& NotReachable() {
  // Kept static so that Cached can return it by reference for a slot outside the range.
  static const Record r = QuestManager::CreateData(QuestManager::kNotReachable, 0, 0, 0);
  return r;
}

// Each damaged value is logged once per slot, not at every read.
std::set<std::pair<int, std::string>>& Logged() {
  static std::set<std::pair<int, std::string>> logged;
  return logged;
}

[[maybe_unused]] const int kLoggedReset = engine::StaticResets::Add([] { Logged().clear(); });

void LogOnce(int slot, const std::string& stored, const std::string& message) {
  // The key holds the damaged text, so a slot logs again when the damage changes but not when the
  // same text is read again.
  if (Logged().emplace(slot, stored).second) engine::LogError(message);
}

int CarCount() { return GameDataManager::I ? GameDataManager::I->gameData.carCount : 16; }

// Why a stored record can't be used, or "" when it can.
std::string Problem(const std::vector<int>& r) {
  if (r.size() < 4) return "is short";
  int id = r[QuestManager::QuestDataMember_ID];
  int tier = r[QuestManager::QuestDataMember_REWARD_TIER];
  int car = r[QuestManager::QuestDataMember_CAR];
  // Accepted whatever the tier and car say; Checked replaces it with the plain not-reachable
  // record.
  if (id == QuestManager::kNotReachable) return "";
  if (id < QuestManager::kNotReachable) return "has an id below -2";
  if (tier < 0 || tier > 3) return "has a tier outside 0 to 3";
  // -1 stands for any car; with 16 cars the numbers 0 to 15 are accepted and 16 is refused.
  if (car != -1 && (car < 0 || car >= CarCount())) return "names a car that doesn't exist";
  // A collected quest needs no definition, but its tier and car have been checked above.
  if (id == QuestManager::kCollected) return "";
  const QuestStaticData* def = QuestManager::GetQuestStaticDataByID(id);
  if (!def) return "names no quest definition";
  auto kind = car < 0 ? QuestStaticData::CarType::Any : QuestStaticData::CarType::Exact;
  if (!def->HasRewardTier(tier, kind)) return "names a quest that offers nothing for its tier";
  return "";
}

Record Checked(int slot, const std::string& stored, std::vector<int> r) {
  std::string problem = Problem(r);
  if (!problem.empty()) {
    LogOnce(slot, stored,
            fmt::format("[QuestManager] Slot {}: the stored record [{}] {}; it reads as not reachable", slot,
                        fmt::join(r, ", "), problem));
    return NotReachable();
  }
  if (r[QuestManager::QuestDataMember_ID] == QuestManager::kNotReachable) return NotReachable();
  // Longer records are cut to the four members in use.
  r.resize(4);
  return r;
}

bool InRange(int slot) { return slot >= 0 && slot < kSlots; }

}  // namespace

const Record& Cached(int slot) {
  if (!InRange(slot)) return NotReachable();
  Slot& s = Slots()[static_cast<size_t>(slot)];
  std::string text = PlayerPrefsBridge::GetString(s.recordKey);
  const QuestsData* defs = &QuestManager::Definitions();
  // The definitions count too: with a new set the same text may name a quest that no longer
  // exists.
  if (s.recordRead && s.recordText == text && s.checkedWith == defs) return s.record;
  s.recordRead = true;
  s.checkedWith = defs;
  s.recordText = text;
  // A missing key is normal and stays silent; a key that holds empty text goes through the checks.
  if (text.empty() && !PlayerPrefsBridge::HasKey(s.recordKey)) {
    s.record = NotReachable();  // nothing drawn yet
  } else {
    s.record = Checked(slot, text, PlayerPrefsX::GetIntArray(s.recordKey));
  }
  return s.record;
}

void Write(int slot, std::span<const int> record) {
  if (!InRange(slot)) return;
  Slot& s = Slots()[static_cast<size_t>(slot)];
  PlayerPrefsX::SetIntArray(s.recordKey, record);
  s.recordRead = false;
}

bool HasRecord(int slot) {
  return InRange(slot) && PlayerPrefsBridge::HasKey(Slots()[static_cast<size_t>(slot)].recordKey);
}

TimePoint NextTime(int slot, TimePoint now) {
  if (!InRange(slot)) return QuestManager::minDate();
  Slot& s = Slots()[static_cast<size_t>(slot)];
  std::string text = PlayerPrefsBridge::GetString(s.timeKey);
  if (!s.timeRead || s.timeText != text) {
    s.timeRead = true;
    s.timeText = text;
    auto parsed = DateText::ParseLong(text);
    if (!parsed && !(text.empty() && !PlayerPrefsBridge::HasKey(s.timeKey))) {
      // The prefix keeps a time text apart from an equal record text in the shared log memory.
      LogOnce(slot, "time:" + text,
              fmt::format("[QuestManager] Slot {}: the stored next-quest time \"{}\" doesn't read; it has no cool-down",
                          slot, text));
    }
    s.time = parsed.value_or(QuestManager::minDate());
  }
  // A clock set back would stretch the wait without end; no wait is longer than the slot's cool-down.
  auto cooldown = std::chrono::hours(QuestStaticData::GetCooldown(slot));
  // With a cool-down of 3 h at 10:00, a stored 15:00 becomes 13:00. The second call finds a wait
  // no longer than the cool-down, which ends the recursion.
  if (s.time - now > cooldown) {
    engine::LogWarning(
        fmt::format("[QuestManager] Slot {}: the next quest was due later than its cool-down of {} h "
                    "(the clock went back); it comes {} h from now",
                    slot, cooldown.count(), cooldown.count()));
    WriteNextTime(slot, now + cooldown);
    return NextTime(slot, now);
  }
  return s.time;
}

void WriteNextTime(int slot, TimePoint time) {
  if (!InRange(slot)) return;
  PlayerPrefsBridge::SetString(Slots()[static_cast<size_t>(slot)].timeKey, DateText::FormatLong(time));
}

void Forget() {
  for (Slot& s : Slots()) {
    // Clearing the flags is enough: the old texts stay but are ignored while a flag is false.
    s.recordRead = s.timeRead = false;
    s.checkedWith = nullptr;
  }
  Logged().clear();
}

}  // namespace quest_slots
