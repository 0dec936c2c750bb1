#pragma once

#include <optional>

#include "art/terrain_art.h"
#include "engine/core/scene.h"
#include "stage/run/stage_file.h"

namespace scenes {

/// The road of a stage: chains of the road layer from right to left in chunks
/// joined by ghost vertices (so wheels roll over the joins), with the terrain
/// picture under each chunk when a style is given, and walls at both ends.
void BuildStageRoad(engine::Scene& scene, const StageFile& file, const std::optional<art::TerrainStyle>& style);

struct StageMarks {
  engine::GameObject* start = nullptr;
  /// The finish-line trigger; its parent also holds the "end" mark.
  engine::GameObject* finish = nullptr;
};

/// The start banner, the finish arch with its trigger and the end mark; without pictures only what plays.
StageMarks BuildStageMarks(engine::Scene& scene, const StageFile& file, bool withPictures);

}  // namespace scenes
