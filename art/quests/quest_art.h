#pragma once

#include <string_view>

#include "engine/render/sprite.h"

namespace art::quests {

/// The quests' pictures, drawn into an atlas of their own on first use:
///   a picture per kind of quest (160 px): "quest_drive", "quest_crates", "quest_barrels",
///   "quest_zombies", "quest_shoot", "quest_big_zombies", "quest_balloons", "quest_airtime",
///   "quest_water", "quest_trees", "quest_boss", "quest_upgrades", "quest_chests",
///   "quest_doubler", "quest_no_turbo";
///   the item's panels "item_panel" and "item_panel_claim" (nine-slice), the replace symbol
///   "replace", the quest-pass points "token" (128 px) and the dialog's "dialog_panel" (nine-slice);
///   the pass strip's checkpoint panels "pass_panel", "pass_panel_claim", "pass_panel_claimed"
///   (nine-slice), number boxes "pass_box_yellow", "pass_box_grey", "pass_box_wide" (nine-slice),
///   the edge markers "pass_marker", "pass_marker_shine" (pivot at the point) and "pass_check".
/// Null (and a warning) for an unknown name.
engine::render::SpritePtr Get(std::string_view name);
bool Has(std::string_view name);

}  // namespace art::quests
