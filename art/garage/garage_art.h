#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace art::garage {

/// The garage's upgrade pictures by name, drawn by code into their own atlas
/// the first time any is asked for:
///   cards  "upgrade_card" (closed, nine-slice), "upgrade_card_open" (nine-slice), "upgrade_glow" (nine-slice)
///   bars   "bar_off", "bar_on", "bar_top"
///   icons  "icon_weight", "icon_engine", "icon_gearbox" (the kinds every car shares)
///   window "buy_button" (nine-slice), "mechanic" (the character beside it)
///   dressing "bulb", "bulb_glow" (white, tinted per bulb), "pumpkin", "bat"
/// Null (and a warning) for an unknown name.
engine::render::SpritePtr Sprite(std::string_view name);
std::vector<std::string> Names();
/// The atlas made over a few preparation steps (the menu's loading).
std::vector<std::function<void()>> PreparationSteps();

}  // namespace art::garage
