#pragma once

#include <string_view>

#include "engine/render/sprite.h"

namespace art::shop {

/// The shop's pictures, drawn into an atlas of their own on first use:
///   "card_blue", "card_green", "card_gold" (nine-slice card panels), "card_glow",
///   "ribbon", "tab_bar", "clock", "clock_hand", "fuel_tank", "pack_coins_N",
///   "pack_gems_N", "pack_fuel_N" (N = 0 to 6: the pile grows with the pack).
engine::render::SpritePtr Get(std::string_view name);

}  // namespace art::shop
