/*
 * Stores the target scene in a static and opens the loading scene for the direction, where
 * SceneLoader reads the target back.
 */
#include "core/startup/scene_controller.h"

#include "core/util/log.h"
#include "engine/core/engine.h"
#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(SceneController::sceneToLoad, SceneController::backgroundLoadingPriority);

void SceneController::LoadScene(std::string_view target, LoadingScene loadingScene) {
  backgroundLoadingPriority = LoadingPriority::Normal;
  // Must be set before the loading scene opens, because its loader copies the value when it begins
  // to load.
  sceneToLoad = std::string(target);
  auto& scenes = engine::Engine::Current().scenes();
  switch (loadingScene) {
    case LoadingScene::MenuToGame:
      scenes.LoadScene(menuToGameLoadingScene);
      break;
    case LoadingScene::GameToMenu:
      scenes.LoadScene(gameToMenuLoadingScene);
      break;
    default:
      Log::Warning("SceneController: no loading scene for direction " + std::to_string(static_cast<int>(loadingScene)));
      break;
  }
}
