#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace art::menu {

/// The menu scene's pictures by name, drawn by code and packed into their own
/// atlas the first time any is asked for, in the art kit's ink and palette:
///   garage    "garage_room" (the lit room with its floor, 1920×1080 on screen), "car_stand"
///   panels    "hanging_board" (nine-slice), "chain", "window_header" (nine-slice), "banner_red" (nine-slice)
///   top bar   "pill" (nine-slice), "pill_plus"
///   buttons   "round_blue", "round_yellow", "round_green", "round_orange", "round_red", "round_steel",
///             "button_play" (nine-slice), "button_red" (nine-slice)
///   bars      "stage_bar_bg", "stage_bar_green", "stage_bar_yellow", "slider_track", "slider_fill", "slider_knob"
///   badges    "badge_red"
///   icons     "icon_map", "icon_quests", "icon_shop", "icon_music", "icon_sound", "icon_off", "icon_check",
///             "icon_survivor", "icon_no_wifi", "icon_plus", "icon_door", "icon_warning"
///   chests    "chest_panel" (nine-slice), "button_yellow" (nine-slice), "chest_tick"
///   collection "collection_button", "card_frame", "card_frame_locked" (nine-slice each), "arrow_down"
///   languages "flag_en", "flag_de", "flag_es", "flag_fr", "flag_it", "flag_pt", "flag_ru", "flag_tr"
/// Null (and a warning) for an unknown name.
engine::render::SpritePtr Sprite(std::string_view name);
bool Has(std::string_view name);
std::vector<std::string> Names();
/// The language pictures in the game's language order (English … Turkish).
std::vector<engine::render::SpritePtr> LanguageFlags();

}  // namespace art::menu
