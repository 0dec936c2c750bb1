#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace art::map {

/// The stage map's pictures by name, drawn by code into their own atlas the
/// first time any is asked for:
///   cards       "map_card_1" … "map_card_16" (each level's landscape in its stage theme), "map_card_frame"
///               (nine-slice)
///   checkpoints "checkpoint_1", "checkpoint_2", "checkpoint_3" (open sections), "checkpoint_locked",
///               "checkpoint_locked_3"
///   marker      "map_marker", "map_marker_glow" (white, tinted)
///   tutorial    "map_hand" (a pointing hand), "icon_garage"
///   locked car  "map_tarp" (the cloth over it), "lock_base", "lock_beam" (the padlock's two pieces)
/// Null (and a warning) for an unknown name.
engine::render::SpritePtr Sprite(std::string_view name);
std::vector<std::string> Names();

/// The stage theme of each level (1-based, as the level plan names them).
std::string_view LevelTheme(int level);
/// The road's colour and its filled part's.
inline constexpr engine::Color kRoad = engine::Color::FromRGB(0x4a4458);
inline constexpr engine::Color kRoadFill = engine::Color::FromRGB(0xffc93a);

}  // namespace art::map
