#pragma once

#include <string>

#include "engine/core/math.h"
#include "stage/run/stage_prefabs.h"

namespace scenes {

/// Builds a tree, haystack or gate standing on the road at `at`.x; false for
/// any other type.
bool BuildSolidProp(StageContext& ctx, const std::string& type, engine::Vec2 at);

}  // namespace scenes
