#include "world/survivors/survivors_level_manager.h"

#include "core/data/game_data_manager.h"
#include "engine/core/static_resets.h"
#include "stage/car/car_controller.h"
#include "stage/hud/level_ui_controller.h"
#include "world/survivors/survivors_manager.h"

namespace Survivors {

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(SurvivorsLevelManager::I);

void SurvivorsLevelManager::Awake() {
  I = this;
  if (GameDataManager::I) {
    startingLevelID = GameDataManager::I->LevelID();
    startingSectionID = GameDataManager::I->SectionID();
  }
  CarController::rescueSceneRunning = [] { return I && I->isInCutscene; };
  // The wait stands still while the player looks at the pause menu.
  LevelUIController::PauseMenuOpened.Subscribe(*this, [] { SurvivorsManager::PauseTimer(); });
  LevelUIController::PauseMenuClosed.Subscribe(*this, [] { SurvivorsManager::ResumeTimer(); });
}

void SurvivorsLevelManager::Start() { SurvivorsManager::ClearPause(); }

void SurvivorsLevelManager::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

}  // namespace Survivors
