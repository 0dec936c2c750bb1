#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace art::obstacles {

/// The stage's breakables and explosives, drawn into an atlas of their own on first use:
///   "crate_0" ... "crate_5" (one design per weight, lightest first) and their
///   pieces "crate_0_piece" ... "crate_5_piece"; "plank_1" ... "plank_3"
///   (longer by number) and "plank_piece"; "cone", "cone_piece"; "chest",
///   "chest_piece", "sparkle", "chest_coin"; "barrel_0" ... "barrel_3" (red,
///   green, red and green, burning) and their grimy copies "barrel_dirty_0" ...
///   "barrel_dirty_3"; "barrel_balloon"; "mine", "mine_piece", "mine_link";
///   "blast" (the fireball's puff), "smoke", "flame".
/// Crates and chests are 1 m wide at 100 pixels per unit, pivoted at their centre.
engine::render::SpritePtr Get(std::string_view name);
/// Steps that make the atlas ahead of its first use, a share a frame (none once it is made).
std::vector<std::function<void()>> PreparationSteps();

/// Size of a plank by its number, metres.
inline float PlankLength(int n) { return 1.2f + 0.8f * static_cast<float>(n); }

}  // namespace art::obstacles
