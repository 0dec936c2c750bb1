#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace art::props {

/// The stage props, drawn by code in the kit's outlined style at the scenery's
/// 60 pixels a metre:
///   trees     "tree_trunk" (standing on its foot), "tree_stump", and a crown per
///             theme: "crown_farmland", "crown_oilfields", "crown_snowpass",
///             "crown_swamp" (centred)
///   haystack  "haystack" (on its foot), "straw" (a flying stalk)
///   geyser    "geyser_vent" (on its foot), "geyser_drop" (a drop of the jet)
///   magnet    "magnet" (hanging from the top of its chain)
///   gate      "gate_tower" (on its foot), "gate_beam" (centred), "gate_pillar"
///             (on its foot), "gate_lamp_red", "gate_lamp_green" (lit lamps)
///   fields    "wheat" (a clump, on its foot, tiled along a field), "escalator_pad"
///             (the lifting zone's plate, its top edge at the road)
engine::render::SpritePtr Get(std::string_view name);
/// The crown of a theme's trees, by the theme's name in the stage files.
engine::render::SpritePtr Crown(std::string_view theme);
/// The atlas made over a few steps (none when it is made already).
std::vector<std::function<void()>> PreparationSteps();

}  // namespace art::props
