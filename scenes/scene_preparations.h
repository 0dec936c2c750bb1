#pragma once

#include <string_view>
#include <vector>

#include "core/startup/scene_preparation.h"

namespace scenes {

/// What each scene shows that takes long to make, as steps its loader runs
/// ahead of the build, one a frame (see ScenePreparation): the splash's logo
/// and sting, the menu's backdrop, kit and sounds, a stage's kit, car, theme and
/// sounds. A scene builder that paints or plays more adds its steps here.
std::vector<ScenePreparation::Step> PreparationOf(std::string_view scene);

}  // namespace scenes
