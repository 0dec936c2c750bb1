#pragma once

#include <map>
#include <string>

struct StageFile;

namespace scenes {

/// Registers the stage file's obstacle kinds ("obstacles" groups with their
/// items, "chest", "barrel", "mine") with the stage builder, and the stage's
/// obstacle pools with its pools part.
void RegisterObstaclePrefabs();

/// How many pooled objects of each pool a stage needs at most at once (the
/// most that stand within one stretch of road as long as the car's reach),
/// by pool name ("crate", "plank_1", "cone", "chest", "barrel_2").
std::map<std::string, int> ObstaclePoolSizes(const StageFile& file);

}  // namespace scenes
