#pragma once

#include <string>

#include "engine/core/scene.h"

namespace scenes {

/// A stage opened straight from the command line or a test has no boot scene
/// before it: this makes the save manager and the progress record the boot and
/// the splash would have made, loads them on the first frame (before the stage
/// controller starts) and chooses the stage of the scene with its own car, in
/// memory only. Nothing happens when a progress record exists.
void EnsureRunRecord(engine::Scene& scene, const std::string& sceneName);

/// The scene of a stage whose file is missing or damaged: the error is logged
/// once, nothing is stored, and the first frame returns to the menu through the
/// loading scene.
void BuildStageLoadFailure(engine::Scene& scene, const std::string& error);

}  // namespace scenes
