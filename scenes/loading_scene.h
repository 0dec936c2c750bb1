#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// "menuToGameLoadingScene" and "gameToMenuLoadingScene": a loading screen with
/// a tip and a progress bar whose loader opens SceneController::sceneToLoad.
void BuildMenuToGameLoadingScene(engine::Scene& scene);
void BuildGameToMenuLoadingScene(engine::Scene& scene);

}  // namespace scenes
