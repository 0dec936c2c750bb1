#pragma once

#include <string>

#include "engine/core/math.h"
#include "stage/run/stage_prefabs.h"

namespace scenes {

/// Builds a "wheat" field or an "escalator" zone `width` long from its left
/// foot, reaching `height` over the road; false for any other type.
bool BuildField(StageContext& ctx, const std::string& type, engine::Vec2 leftFoot, float width, float height);

}  // namespace scenes
