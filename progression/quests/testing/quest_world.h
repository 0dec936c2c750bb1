#pragma once

#include <array>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/save/testing/started_save.h"
#include "core/startup/long_task_manager.h"
#include "core/text/text_manager.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "progression/quests/quest_dialog_window.h"
#include "progression/quests/quest_item_host.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quest_pass_manager.h"
#include "progression/quests/quests_data.h"
#include "services/service_script.h"
#include "services/services.h"

namespace quest_testing {

using Types = QuestManager::QuestTypes;
using Record = QuestManager::Record;

/// A definition with its four any-car and four one-car goals.
inline QuestStaticData Def(Types type, std::array<int, 4> any, std::array<int, 4> exact,
                           std::vector<int> progressableWithCars = {}, bool currentCarAllowed = true) {
  QuestStaticData q;
  q.type = type;
  q.goalAnyCar1 = any[0], q.goalAnyCar2 = any[1], q.goalAnyCar3 = any[2], q.goalAnyCar4 = any[3];
  q.goalExactCar1 = exact[0], q.goalExactCar2 = exact[1], q.goalExactCar3 = exact[2], q.goalExactCar4 = exact[3];
  q.progressableWithCars = std::move(progressableWithCars);
  q.currentCarAllowed = currentCarAllowed;
  q.textureSprite = "quest_drive";
  return q;
}

inline QuestsData Defs(std::vector<QuestStaticData> items) {
  QuestsData d;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].ID = static_cast<int>(i);
    d.questDataItems.push_back(items[i]);
  }
  return d;
}

/// A started game as the splash leaves it, for the quests' tests: the store in
/// the world's data folder, the progress record (tutorial done, car 0 on level
/// 1-1), the texts in English and the quest manager with the given definitions
/// (the shipped file's when none). Every static the quests read is reset first.
class QuestWorld {
 public:
  explicit QuestWorld(std::optional<QuestsData> definitions = std::nullopt) : defs(std::move(definitions)) {
    ResetStatics();
    save_testing::StartSaveManager(world);
    data = &world.CreateGameObject("GameData").AddComponent<GameDataManager>();
    TextManager::languageIdx = 0;
    TextManager::ChangeLanguage(0);
    quests = &world.CreateGameObject("QuestManager").AddComponent<QuestManager>();
    if (defs) quests->data = &*defs;
    quests->Init();
  }
  ~QuestWorld() { ResetStatics(); }
  QuestWorld(const QuestWorld&) = delete;
  QuestWorld& operator=(const QuestWorld&) = delete;

  static void ResetStatics() {
    services::ServiceScript::Clear();
    services::Services::Reset();
    LongTaskManager::plugins.clear();
    QuestManager::I = nullptr;
    QuestManager::sectionTotalChests = nullptr;
    QuestManager::sectionCollectedChests = nullptr;
    QuestManager::RuntimeInit();
    QuestItemHost::I = nullptr;
    QuestPassManager::I = nullptr;
    QuestPassManager::openBox = nullptr;
    QuestPassManager::checkpointClaimed = nullptr;
    QuestDialogWindow::I = nullptr;
    QuestDialogWindow::showNotEnoughGems = nullptr;
    QuestDialogWindow::animateGems = nullptr;
    GameDataManager::I = nullptr;
    GameDataManager::ShowTutorial = false;
    BalanceManager::coins = BalanceManager::gems = 0;
  }

  /// Stores a slot's record, and its next quest `coolingHours` ahead (0: no cool-down).
  void Slot(int slot, Record record, int coolingHours = 0) {
    QuestManager::SetQuestSavedData(slot, record);
    QuestManager::SetNextQuestTime(slot, coolingHours > 0 ? engine::Clock::LocalNow() + std::chrono::hours(coolingHours)
                                                          : QuestManager::minDate());
  }
  Record SlotRecord(int slot) const { return QuestManager::GetQuestSavedData(slot); }
  int Progress(int slot) const { return SlotRecord(slot)[QuestManager::QuestDataMember_PROGRESS]; }
  /// Every slot empty ([-2, 0, 0, 0], no cool-down).
  void ClearSlots() {
    for (int s = 0; s < QuestManager::QUEST_COUNT; ++s) Slot(s, {QuestManager::kNotReachable, 0, 0, 0});
  }
  /// Levels 1 to n open (so cars 0 to n - 1).
  void Unlock(int levels) {
    for (int level = 2; level <= 16; ++level)
      PlayerPrefsX::SetBool("level" + std::to_string(level) + "unlocked", level <= levels);
  }
  void Drive(int car) { data->SetCarID(car); }

  engine::testing::HeadlessWorld world;
  std::optional<QuestsData> defs;
  GameDataManager* data = nullptr;
  QuestManager* quests = nullptr;
};

}  // namespace quest_testing
