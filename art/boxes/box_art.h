#pragma once

#include <string_view>

#include "engine/render/sprite.h"

namespace art::boxes {

/// The reward boxes' and the cross-promotion's pictures, drawn into an atlas of
/// their own on first use:
///   "box_small_closed", "box_small_open" (wooden), "box_heavy_closed",
///   "box_heavy_open" (steel), "box_mega_closed", "box_mega_open" (gold),
///   "box_shine" (rays behind a rising reward), "box_glow" (the light out of an
///   open box), "reward_coin", "reward_gem", "reward_fuel" and their all-white
///   flash copies "reward_coin_white", "reward_gem_white", "reward_fuel_white",
///   "box_dialog_panel" (nine-slice), "envelope", "envelope_new",
///   "promo_glacier_ferry", "promo_lantern_moth", "promo_pebble_golf_isles"
///   (artwork of the promoted games).
engine::render::SpritePtr Get(std::string_view name);

}  // namespace art::boxes
