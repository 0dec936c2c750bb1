#include "core/startup/scene_controller.h"

#include "core/util/log.h"
#include "engine/core/engine.h"

void SceneController::LoadScene(std::string_view target, LoadingScene loadingScene) {
  backgroundLoadingPriority = LoadingPriority::Normal;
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
