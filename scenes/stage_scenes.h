#pragma once

#include <string>

#include "engine/core/scene.h"

namespace engine::render {
class Camera;
}

namespace scenes {

/// Registers every stage scene: "lvl_1_1" … "lvl_16_3" and "lvl_tutorial",
/// each built from its file under assets/stages/, and the stage prefabs that
/// come with the stages themselves (scenery).
void RegisterStageScenes(engine::SceneManager& manager);

/// Builds the stage of a scene name: its road and marks, the camera, the stage
/// controller and its references, the car loader, the backdrop, the triggers
/// travelling with the car, then the parts and entities others add (see
/// StagePrefabs and StageParts). A missing or damaged file returns to the menu.
void BuildStage(engine::Scene& scene, const std::string& sceneName);

/// The loaded stage's run is over: lost, or finished and closed after the roll-out.
bool StageRunOver();
/// The run is over and its result screen, if one opened, has counted everything up.
bool StageResultSettled();

/// The triggers that travel at the edges of a stage camera's view (the
/// collector behind, the spawner and the camera trigger ahead) and the layers
/// they meet.
void BuildTravellingTriggers(engine::Scene& scene, engine::render::Camera& camera);

/// The stage's collision layers: what the travelling triggers, the zombies'
/// zones, trees and debris meet (set by every stage build).
void SetStageLayers();

/// Stages are built without any pictures while off (tests that only drive):
/// nothing is painted and the play is the same.
void SetStagePictures(bool on);
bool StagePictures();

}  // namespace scenes
