#pragma once

#include <string_view>

#include "engine/render/sprite.h"

namespace art::passes {

/// The steel pass's pictures, drawn into an atlas of their own on first use:
///   the offer panels "sp_panel_normal" and "sp_panel_premium" (nine-slice, steel and gold),
///   the map card's panel "sp_card_panel" (nine-slice), its lamps "sp_lamp_off" and "sp_lamp_on",
///   the item marks "sp_mark_open" and "sp_mark_claimed", the four parts "sp_turbo",
///   "sp_tire", "sp_armor", "sp_gun" (shown until the garage gives the car's own),
///   the activate button "sp_activate" (nine-slice) and its spark "sp_spark".
/// Null (and a warning) for an unknown name.
engine::render::SpritePtr Get(std::string_view name);

}  // namespace art::passes
