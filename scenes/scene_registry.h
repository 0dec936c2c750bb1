#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// Registers every scene of the game (the first one registered, index 0, is
/// where the game starts) and what each prepares ahead of its build.
void RegisterAll(engine::SceneManager& manager);

}  // namespace scenes
