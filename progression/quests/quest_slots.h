#pragma once

#include <span>

#include "progression/quests/quest_manager.h"

/// The stored side of the eight quest slots, behind QuestManager: the record and
/// next-quest keys, their checks, and a cache of what was decoded, keyed by the
/// stored text so that a change through any path is seen at the next read.
namespace quest_slots {

/// The checked record of a slot ([-2, 0, 0, 0] when it has none or it is unusable).
const QuestManager::Record& Cached(int slot);
inline QuestManager::Record Read(int slot) { return Cached(slot); }
void Write(int slot, std::span<const int> record);
bool HasRecord(int slot);

/// The next-quest time, the minimum date when missing or unreadable, cut back to
/// now + the slot's cool-down when it lies further ahead (and stored so).
QuestManager::TimePoint NextTime(int slot, QuestManager::TimePoint now);
inline bool CoolingDown(int slot, QuestManager::TimePoint now) { return NextTime(slot, now) > now; }
void WriteNextTime(int slot, QuestManager::TimePoint time);

/// Drops the cache and the memory of logged problems.
void Forget();

}  // namespace quest_slots
