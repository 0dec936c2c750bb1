// Drawing quests into slots: the spread over any-car quests and quests for
// particular cars, no repeated kind for one car, and only what unlocked levels allow.
#include <algorithm>
#include <array>

#include "core/data/game_data_manager.h"
#include "core/util/collection_extensions.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/quest_item_host.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quests_data.h"

namespace {

using Types = QuestManager::QuestTypes;
using CarType = QuestStaticData::CarType;
using Record = QuestManager::Record;

// Never below 1, so car 0 can be drawn even without game data.
int UnlockedLevels() { return GameDataManager::I ? std::max(1, GameDataManager::I->UnlockedLevelsCount()) : 1; }

// Walks the active slots: records holding a quest whose cool-down is over.
template <class Fn>
int CountActive(Fn&& matches) {
  int n = 0;
  // The slots are read anew on every call, so a count includes a quest that was stored a moment
  // ago. The draws depend on this.
  for (int slot = 0; slot < QuestManager::QUEST_COUNT; ++slot) {
    Record r = QuestManager::GetQuestSavedData(slot);
    if (!QuestManager::IsActiveQuest(r, slot)) continue;
    const QuestStaticData* def = QuestManager::GetQuestStaticData(r);
    if (def && matches(r[QuestManager::QuestDataMember_CAR], *def)) ++n;
  }
  return n;
}

int CountOfQuestsOfCarType(CarType carType) {
  // Any-car quests hold a negative car. Car -1 with Any compares true with true and counts; car 2
  // with Exact compares false with false and counts too.
  return CountActive([carType](int car, const QuestStaticData&) { return (car < 0) == (carType == CarType::Any); });
}
int CountOfQuestsOfExactCar(int carIndex) {
  return CountActive([carIndex](int car, const QuestStaticData&) { return car == carIndex; });
}
int CountOfQuestsOfExactCarAndQuestType(int carIndex, Types type) {
  return CountActive([=](int car, const QuestStaticData& d) { return car == carIndex && d.type == type; });
}
int CountOfQuestsOfQuestType(Types type) {
  return CountActive([type](int, const QuestStaticData& d) { return d.type == type; });
}

// Picks among the quest's listed cars, or among all unlocked cars if it lists none. Returns -1
// when no car is left.
int GetRandomCarForQuest(const QuestStaticData& q) {
  const int unlocked = UnlockedLevels();
  std::vector<int> cars = q.progressableWithCars;
  if (cars.empty()) {
    for (int c = 0; c < unlocked; ++c) cars.push_back(c);
    // The last index is the newest car. With three levels unlocked, cars 0 and 1 remain; with one
    // level, none does. A quest with its own list does not come through here.
    if (!q.currentCarAllowed && !cars.empty()) cars.pop_back();
  }
  // A car that already has two active quests drops out, and so does a locked one: with three
  // levels unlocked, car 3 fails because 3 >= 3.
  std::erase_if(cars, [unlocked](int c) { return c >= unlocked || CountOfQuestsOfExactCar(c) > 1; });
  if (cars.empty()) return -1;
  return cars[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(cars.size())))];
}

bool UnlockedFor(const QuestStaticData& q, int unlocked) {
  return q.progressableWithCars.empty() ||
         std::any_of(q.progressableWithCars.begin(), q.progressableWithCars.end(), [&](int c) { return c < unlocked; });
}

}  // namespace

// Returns a record without storing it. Save it before the next draw, because the limits are
// counted from the saved slots. When nothing fits, the record carries kNotReachable.
QuestManager::Record QuestManager::GetRandomQuest(int questIndexInUI, std::optional<QuestTypes> oldType) {
  // Two active any-car quests are enough; every further draw names a car.
  const CarType kind = CountOfQuestsOfCarType(CarType::Any) > 1 ? CarType::Exact : CarType::Any;
  const int tier = GetQuestRewardTierForQuestIndex(questIndexInUI);
  const int unlocked = UnlockedLevels();
  std::vector<const QuestStaticData*> candidates;
  for (const QuestStaticData& def : Definitions().questDataItems) {
    if (oldType && def.type == *oldType) continue;
    int goals = kind == CarType::Any ? def.GoalsCountForAnyCar() : def.GoalsCountForExactCar();
    if (goals == 0 || !def.HasRewardTier(tier, kind) || !UnlockedFor(def, unlocked)) continue;
    candidates.push_back(&def);
  }
  // Shuffling and then taking the first fit keeps the choice random while every candidate still
  // gets its try.
  CollectionExtensions::Shuffle(candidates);
  for (const QuestStaticData* def : candidates) {
    int car = -1;
    if (kind == CarType::Exact) {
      car = GetRandomCarForQuest(*def);
      if (car == -1) continue;
    }
    // For an any-car draw, car is -1 here, so the same test keeps two any-car quests from sharing
    // a kind.
    if (CountOfQuestsOfExactCarAndQuestType(car, def->type) > 0) continue;
    // With a single level, a kind may not appear twice at all, not even once for any car and once
    // for car 0.
    if (unlocked == 1 && CountOfQuestsOfQuestType(def->type) > 0) continue;
    return CreateData(def->ID, 0, tier, car);
  }
  return CreateData(kNotReachable, 0, 0, 0);
}

void QuestManager::RegenerateAllQuests() {
  const Record none = CreateData(kNotReachable, 0, 0, 0);
  // All slots are emptied before the first draw; otherwise quests about to be replaced would still
  // count against the limits.
  for (int slot = 0; slot < QUEST_COUNT; ++slot) SetQuestSavedData(slot, none);
  // Even slots first, so the first two draws take the any-car quests.
  for (int slot : {0, 2, 4, 6, 1, 3, 5, 7}) {
    Record record = GetRandomQuest(slot);
    engine::LogInfo("Generated questID:" + std::to_string(record[QuestDataMember_ID]));
    SetQuestSavedData(slot, record);
  }
}

std::vector<int> QuestManager::TryToGeneratePreviouslyNotReachableQuests() {
  // The figures below follow from the limits: two any-car quests plus two for each unlocked car.
  // One level gives 2 + 2 = 4, two give 2 + 4 = 6, and three give 8, enough for every slot.
  const int reachable = QUEST_COUNT - CountOfLockedQuests();
  const int unlocked = UnlockedLevels();
  // One level fills four slots, two fill six: nothing more can come.
  if ((reachable == 4 && unlocked == 1) || (reachable == 6 && unlocked == 2)) return {};
  std::vector<int> filled;
  for (int slot = 0; slot < QUEST_COUNT; ++slot) {
    if (!IsQuestNotReachable(slot)) continue;
    Record record = GetRandomQuest(slot);
    SetQuestSavedData(slot, record);
    // A failed draw just stores kNotReachable again and is not reported.
    if (record[QuestDataMember_ID] >= 0) filled.push_back(slot);
  }
  if (!filled.empty() && engine::Engine::Current().scenes().active().name() == "menu") {
    for (int slot : filled) QuestItem::SetSeen(slot, false);
    if (QuestItemHost::I) QuestItemHost::I->UpdateGarageButton();
  }
  return filled;
}
