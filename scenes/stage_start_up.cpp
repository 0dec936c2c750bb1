#include "scenes/stage_start_up.h"

#include "core/audio/sound_manager.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/startup/scene_controller.h"
#include "core/text/text_manager.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "progression/quests/quest_manager.h"
#include "stage/run/stage_name.h"

namespace scenes {
namespace {

// Loads what the splash's start-up tasks would have, after the save manager's
// load and before the stage controller builds the run.
class DirectStageStart : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -900;
  std::string sceneName;

  void Start() override {
    BalanceManager::LoadBalance();
    GameDataManager& record = *GameDataManager::I;
    record.LoadGameData();
    SoundManager::LoadSoundSettings();
    // The splash loads the texts; a stage opened straight away loads them itself.
    TextManager::EnsureTexts();
    std::optional<StageId> stage = StageName::Parse(sceneName);
    GameDataManager::ShowTutorial = !stage;
    if (stage) {
      record.LevelID(stage->level);
      record.SectionID(stage->section);
      record.CarID(stage->level - 1);
    }
    engine::Destroy(gameObject());
  }
};

class ReturnToMenu : public engine::Component {
 public:
  void Start() override { SceneController::LoadScene("menu", SceneController::LoadingScene::GameToMenu); }
};

}  // namespace

void EnsureRunRecord(engine::Scene& scene, const std::string& sceneName) {
  if (GameDataManager::I) return;
  if (!SaveManager::Instance) {
    PlayerPrefsBridge::RuntimeInit();
    scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
  }
  scene.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
  // The run reports its quests as it would after the splash, so the result
  // screen's rows can be seen from a direct start too.
  if (!QuestManager::I) scene.CreateGameObject("QuestManager").AddComponent<QuestManager>();
  scene.CreateGameObject("DirectStageStart").AddComponent<DirectStageStart>().sceneName = sceneName;
}

void BuildStageLoadFailure(engine::Scene& scene, const std::string& error) {
  engine::LogError(error);
  scene.CreateGameObject("ReturnToMenu").AddComponent<ReturnToMenu>();
}

}  // namespace scenes
