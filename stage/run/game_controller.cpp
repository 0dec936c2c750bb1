/*
 * Runs the start-up loading as one task in the LongTaskManager queue and afterwards opens stages
 * through the loading scene. Awake subscribes the first instance, Init starts LoadSequence, and
 * the sequence sets loaded as its last act, which lets the queue go on to the next task. The
 * PlayGame overloads differ only in how they choose the scene name: each clears isLevelUp and ends
 * in OpenStage.
 */
#include "stage/run/game_controller.h"

#include <stdexcept>
#include <string>

#include "core/audio/sound_manager.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/startup/long_task_manager.h"
#include "core/startup/scene_controller.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "progression/achievements/achievements_manager.h"
#include "progression/passes/steel_pass_manager.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quest_pass_manager.h"
#include "stage/run/stage_name.h"

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(GameController::I, GameController::isLevelUp, GameController::justShowMap);

namespace {

// "Wait n": n frame ends.
engine::Routine FrameEnds(int n) {
  for (int i = 0; i < n; ++i) co_await engine::EndOfFrame{};
}

}  // namespace

void GameController::Awake() {
  if (I) return;  // a later copy neither replaces the first nor loads again
  I = this;
  engine::DontDestroyOnLoad(gameObject());
  AchievementsManager::HearProgressRecord(*this);
  LongTaskManager::SubscribeTask(*this);
}

void GameController::Init() { StartRoutine(LoadSequence()); }

// The quest pass loads between the record and the quests.
engine::Routine GameController::LoadSequence() {
  BalanceManager::LoadBalance();
  co_await FrameEnds(1);
  if (GameDataManager::I) GameDataManager::I->LoadGameData();
  co_await FrameEnds(3);
  LoadQuestPass();
  co_await FrameEnds(3);
  LoadQuests();
  co_await FrameEnds(3);
  SoundManager::LoadSoundSettings();
  co_await FrameEnds(2);
  AchievementsManager::Initialize();
  co_await FrameEnds(1);
  // This has to come after the stored coins and the tutorial flag are read. With the tutorial
  // pending, 20 coins become 50 and the upgrades are reset, while 50 coins or more leave both
  // alone.
  if (GameDataManager::ShowTutorial && BalanceManager::coins < 50) {
    // In memory only: the wallet's next save stores it.
    BalanceManager::coins = 50;
    if (GameDataManager::I) GameDataManager::I->ResetUpgradeLevels();
  }
  loaded = true;
}

void GameController::LoadQuests() {
  // A missing manager is thrown so that it shares one handler with a failing load. No
  // std::exception leaves this step, so LoadSequence can still reach its last line and set loaded.
  try {
    if (!QuestManager::I) throw std::runtime_error("no quest manager");
    QuestManager::I->LoadQuests();
  } catch (const std::exception& e) {
    Log::Error(std::string("QuestManager.I.LoadQuests() failed: ") + e.what());
  }
}

void GameController::LoadQuestPass() {
  if (QuestPassManager::I) {
    QuestPassManager::I->LoadData();
  } else {
    Log::Error("QuestPassManager.I.LoadData() failed: no quest pass manager");
  }
}

void GameController::PlayGame() {
  isLevelUp = false;
  // Without a data manager there is no level or section to read, so the tutorial is also the
  // fallback.
  if (GameDataManager::ShowTutorial || !GameDataManager::I) {
    OpenStage(std::string(StageName::kTutorial));
    return;
  }
  auto& gdm = *GameDataManager::I;
  OpenStage(StageName::Of(gdm.LevelID(), gdm.SectionID()));
}

void GameController::PlayGame(const std::string& levelName) {
  isLevelUp = false;
  OpenStage(levelName);
}

void GameController::PlayGame(int levelID, int sectionID) {
  isLevelUp = false;
  OpenStage(StageName::Of(levelID, sectionID));
}

void GameController::OpenStage(const std::string& sceneName) {
  SceneController::LoadScene(sceneName, SceneController::LoadingScene::MenuToGame);
}

void GameController::ResetGameData() {
  if (GameDataManager::I) GameDataManager::I->ResetGameData();
  SteelPassManager::ResetSteelPassData();
}
