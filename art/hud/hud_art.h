#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace art::hud {

/// The stage HUD's pictures, drawn into an atlas of their own on first use:
///   gauges    "dial_fuel", "dial_turbo" (240 px faces), "needle", "needle_hub",
///             "lamp_fuel", "lamp_turbo" (the low-fuel and low-turbo lights)
///   progress  "bar_large", "bar_small" (nine-slice), "bar_fill", "skull",
///             "marker_car", "marker_best"
///   counters  "bullet", "glow" (a soft white glow to tint)
///   warnings  "banner", "warn_speed"
///   controls  "btn_gas", "btn_back", "btn_forward", "btn_turbo", "btn_pause" (round buttons)
///   key hints "key_right", "key_left", "key_down", "key_space" (keyboard keys),
///             "pad_south", "pad_west", "pad_left", "pad_right" (gamepad buttons)
///   windows   "icon_music", "icon_sound", "icon_off", "slider_knob", "cursor"
/// Null (and a warning) for an unknown name.
engine::render::SpritePtr Get(std::string_view name);
bool Has(std::string_view name);
/// Steps that make the atlas ahead of the stage that shows it, a share a frame
/// (none once it is made).
std::vector<std::function<void()>> PreparationSteps();

}  // namespace art::hud
