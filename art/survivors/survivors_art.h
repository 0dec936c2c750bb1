#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace art::survivors {

/// The survivors' pictures, drawn into an atlas of their own on first use:
///   world   "tower" (the wooden watchtower, 2.8 × 5.6 m, its deck 5 m above the
///           picture's foot, pivot at the foot), "stop_mark" (the post where the
///           car stops, pivot at its foot)
///   marker  "marker_badge" (the round badge under the arrow), "marker_arrow" (points
///           up, turned toward the tower), "marker_check", "marker_plate" (nine-slice
///           plate under the countdown)
///   window  "distress" (a tower calling for help), "distress_waves" (the calls)
/// Null (and a warning) for an unknown name.
engine::render::SpritePtr Get(std::string_view name);
bool Has(std::string_view name);
/// Steps that make the atlas ahead of the stage that shows it, a share a frame
/// (none once it is made).
std::vector<std::function<void()>> PreparationSteps();

}  // namespace art::survivors
