/*
 * Turns the JSON list of quest definitions into records and answers what a definition or a slot's
 * tier is worth. Load fetches the text, FromJson walks the list, and ReadItem builds one record
 * per entry, logging problems and returning a record without goals when the entry is unusable, so
 * position and ID stay equal. A goal of 0 means "not offered" throughout. Lookups taking a
 * questIndex go through the slot's saved record in QuestManager first; those taking a rewardTier
 * need no record.
 */
#include "progression/quests/quests_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/util/json_fields.h"
#include "core/util/resources.h"
#include "engine/core/log.h"
#include "engine/platform/json_read.h"

namespace {

using json = nlohmann::json;
using Types = QuestManager::QuestTypes;
using CarType = QuestStaticData::CarType;

// These tables are indexed by tier and must keep kTiers entries, as InTiers is the only bound
// checked before they are read.
constexpr std::array<int, 4> kRewards = {10, 20, 40, 80};
constexpr std::array<int, 4> kCooldownHours = {3, 6, 12, 24};
constexpr std::array<int, 4> kRerollCosts = {5, 10, 20, 40};
constexpr std::array<int, 4> kGetItNowCosts = {10, 20, 40, 80};

bool InTiers(int tier) { return tier >= 0 && tier < QuestStaticData::kTiers; }

// The tier comes back as stored, possibly outside 0 to 3, so callers check it with InTiers before
// indexing.
int SlotTier(int questIndex) {
  auto record = QuestManager::GetQuestSavedData(questIndex);
  return record[QuestManager::QuestDataMember_REWARD_TIER];
}

// The pointers lead into `q` itself in tier order, so they must not outlive it.
std::array<int*, 4> AnyGoals(QuestStaticData& q) {
  return {&q.goalAnyCar1, &q.goalAnyCar2, &q.goalAnyCar3, &q.goalAnyCar4};
}
std::array<int*, 4> ExactGoals(QuestStaticData& q) {
  return {&q.goalExactCar1, &q.goalExactCar2, &q.goalExactCar3, &q.goalExactCar4};
}

// A definition that offers nothing: never drawn, and records naming it read as not reachable.
QuestStaticData Broken(QuestStaticData q) {
  // Only the goals are cleared; the ID and title read so far stay in the copy.
  for (int* g : AnyGoals(q)) *g = 0;
  for (int* g : ExactGoals(q)) *g = 0;
  return q;
}

void ReadGoals(const JsonFieldReader& r, const json& item, std::array<int*, 4> goals, const char* stem) {
  for (int tier = 0; tier < 4; ++tier) {
    // Field names count from 1 and tiers from 0: tier 2 of "goalAnyCar" is read from
    // "goalAnyCar3".
    std::string name = fmt::format("{}{}", stem, tier + 1);
    if (!item.contains(name)) continue;  // a tier the quest doesn't offer
    int goal = 0;
    // The result needs no check: a value of the wrong type leaves `goal` at 0, which is a tier not
    // offered.
    r.Read(name.c_str(), goal);
    if (goal < 0) {
      r.Problem(name, "is below 0; the tier is not offered");
      goal = 0;
    }
    *goals[static_cast<size_t>(tier)] = goal;
  }
}

void ReadCars(const JsonFieldReader& r, const json& item, QuestStaticData& q, int carCount) {
  // Without the field the list stays empty, which ProgressesWithCar takes as every car.
  if (!item.contains("progressableWithCars")) return;
  std::vector<int> cars;
  if (!r.Read("progressableWithCars", cars)) return;
  for (int c : cars) {
    if (c >= 0 && c < carCount) {
      q.progressableWithCars.push_back(c);
    } else {
      r.Problem("progressableWithCars", fmt::format("holds {}, which is no car index; it is left out", c));
    }
  }
}

QuestStaticData ReadItem(const json& item, int index, std::string_view fileName, int carCount) {
  QuestStaticData q;
  // Set before any check, so even an entry that is no object returns with its position as ID.
  q.ID = index;
  if (!item.is_object()) {
    engine::LogError(
        fmt::format("[QuestsData] {}: questDataItems[{}] is no object; it offers nothing", fileName, index));
    return q;
  }
  JsonFieldReader r(item, "[QuestsData]", fileName, fmt::format("questDataItems[{}].", index));
  int id = index;
  // A missing ID is fine. A written one is only compared, never stored: 5 at position 3 is
  // reported and the ID stays 3.
  if (item.contains("ID") && r.Read("ID", id) && id != index) {
    r.Problem("ID", fmt::format("is {}, not its position {}; the position counts", id, index));
  }
  if (item.contains("DEBUG_TITLE")) r.Read("DEBUG_TITLE", q.DEBUG_TITLE);
  std::string type;
  if (!r.Read("type", type)) return Broken(q);
  auto t = QuestManager::TypeFromName(type);
  if (!t) {
    r.Problem("type", fmt::format("is \"{}\", no quest type; it offers nothing", type));
    return Broken(q);
  }
  q.type = *t;
  ReadGoals(r, item, AnyGoals(q), "goalAnyCar");
  ReadGoals(r, item, ExactGoals(q), "goalExactCar");
  ReadCars(r, item, q, carCount);
  if (auto it = item.find("currentCarAllowed"); it != item.end()) {
    // Checked by hand so that a value of another type, such as "no", keeps the default of true.
    if (it->is_boolean()) {
      q.currentCarAllowed = it->get<bool>();
    } else {
      r.Problem("currentCarAllowed", "has the wrong type");
    }
  }
  r.Read("textureSprite", q.textureSprite);
  // An any-car quest of all chests has no level whose chests it could count.
  if (q.type == Types::Chests_all && q.GoalsCountForAnyCar() > 0) {
    r.Problem("goalAnyCar1",
              "is set on a Chests_all quest, which counts one car's level; its any-car goals are dropped");
    // The exact-car goals stay, so the quest can still be offered for a single car.
    for (int* g : AnyGoals(q)) *g = 0;
  }
  return q;
}

}  // namespace

int QuestStaticData::Goal(int rewardTier, CarType carType) const {
  if (!InTiers(rewardTier)) return 0;
  const int any[] = {goalAnyCar1, goalAnyCar2, goalAnyCar3, goalAnyCar4};
  const int exact[] = {goalExactCar1, goalExactCar2, goalExactCar3, goalExactCar4};
  return (carType == CarType::Any ? any : exact)[rewardTier];
}

int QuestStaticData::GetGoal(int questIndex) const {
  auto record = QuestManager::GetQuestSavedData(questIndex);
  int car = record[QuestManager::QuestDataMember_CAR];
  int tier = record[QuestManager::QuestDataMember_REWARD_TIER];
  // Here the authored goals only mark which tiers are offered; the goal itself is the chest total
  // of sections 1 to 3. Car 2 stands for level 3. The tier isn't looked at on this path.
  if (type == Types::Chests_all) {
    int level = car + 1;
    return QuestManager::GetSectionTotalChests(level, 1) + QuestManager::GetSectionTotalChests(level, 2) +
           QuestManager::GetSectionTotalChests(level, 3);
  }
  if (!InTiers(tier)) throw std::runtime_error("Couldn't find quest reward tier");
  // A negative car in the record marks an any-car quest.
  return Goal(tier, car < 0 ? CarType::Any : CarType::Exact);
}

int QuestStaticData::GoalsCountForAnyCar() const {
  int n = 0;
  for (int tier = 0; tier < kTiers; ++tier) n += Goal(tier, CarType::Any) != 0 ? 1 : 0;
  return n;
}

int QuestStaticData::GoalsCountForExactCar() const {
  int n = 0;
  for (int tier = 0; tier < kTiers; ++tier) n += Goal(tier, CarType::Exact) != 0 ? 1 : 0;
  return n;
}

// A tier outside 0 to 3 gives a goal of 0 and so false, without an exception.
bool QuestStaticData::HasRewardTier(int rewardTier, CarType carType) const { return Goal(rewardTier, carType) > 0; }

bool QuestStaticData::ProgressesWithCar(int carIndex) const {
  return progressableWithCars.empty() ||
         std::find(progressableWithCars.begin(), progressableWithCars.end(), carIndex) != progressableWithCars.end();
}

int QuestStaticData::GetReward(int questIndex) {
  int tier = SlotTier(questIndex);
  if (!InTiers(tier)) throw std::runtime_error("Couldn't find quest reward");
  return kRewards[static_cast<size_t>(tier)];
}

int QuestStaticData::GetCooldown(int questIndex) {
  int tier = SlotTier(questIndex);
  // Unlike GetReward, a bad tier doesn't throw here; it falls back to the shortest wait.
  return InTiers(tier) ? kCooldownHours[static_cast<size_t>(tier)] : kCooldownHours[0];
}

int QuestStaticData::GetRerollQuestCost(int rewardTier) {
  // The -1 means there is no price, so callers must test for it before charging.
  return InTiers(rewardTier) ? kRerollCosts[static_cast<size_t>(rewardTier)] : -1;
}

int QuestStaticData::GetGetItNowQuestCost(int rewardTier) {
  return InTiers(rewardTier) ? kGetItNowCosts[static_cast<size_t>(rewardTier)] : -1;
}

const QuestStaticData* QuestsData::GetQuestDataByID(int id) const {
  for (const auto& q : questDataItems) {
    // The pointer leads into the vector, so it holds only while the list is left unchanged. An
    // unknown ID gives null.
    if (q.ID == id) return &q;
  }
  return nullptr;
}

QuestsData QuestsData::FromJson(std::string_view text, std::string_view fileName, int carCount) {
  QuestsData d;
  // Text that doesn't parse becomes a null value, so it fails the object check below like any
  // other wrong root.
  json root = engine::platform::ParseJson(text).value_or(json());
  if (!root.is_object()) {
    engine::LogError(fmt::format("[QuestsData] {} is no JSON object; there are no quests", fileName));
    return d;
  }
  JsonFieldReader r(root, "[QuestsData]", fileName);
  r.Read("version", d.version);
  auto items = root.find("questDataItems");
  if (items == root.end() || !items->is_array()) {
    r.Problem("questDataItems", "is missing or no list; there are no quests");
    return d;
  }
  int index = 0;
  // Each entry adds exactly one record, broken or not. Skipping one would shift all later IDs, and
  // saved records would then point at other quests.
  for (const json& item : *items) d.questDataItems.push_back(ReadItem(item, index++, fileName, carCount));
  return d;
}

QuestsData QuestsData::Load(int carCount) {
  auto text = Resources::LoadText(kAssetPath);
  if (!text) {
    engine::LogError(std::string("[QuestsData] No quest definitions ") + kAssetPath + "; there are no quests");
    return {};
  }
  // The asset path carries no extension; it is added here for the log messages.
  return FromJson(*text, std::string(kAssetPath) + ".json", carCount);
}

const QuestsData& QuestsData::Shared() {
  // Loaded once, on the first call. A failed load leaves the list empty for the rest of the run.
  static const QuestsData shared = Load();
  return shared;
}
