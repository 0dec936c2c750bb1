#pragma once

#include <optional>

#include "core/startup/scene_loader.h"
#include "engine/testing/headless_world.h"

namespace startup_testing {

/// Real seconds the frames take until the splash's loader counts its first
/// completed waiting task; empty when none completes within `maxFrames`.
inline std::optional<double> RealSecondsUntilATaskCompletes(engine::testing::HeadlessWorld& world,
                                                            int maxFrames = 900) {
  double start = world.time().realtimeSinceStartup;
  if (!world.RunUntil([] { return SceneLoader::_completedTasks > 0; }, maxFrames)) return std::nullopt;
  return world.time().realtimeSinceStartup - start;
}

}  // namespace startup_testing
