#pragma once

#include <string_view>

#include "engine/render/sprite.h"

namespace art::ads {

/// The rewarded videos' pictures, drawn into an atlas of their own on first use:
///   "card_video" (nine-slice panel of a video card), "card_cover" (nine-slice grey
///   cover of a card that waits), "play_badge" (the video mark on a card's picture),
///   "free_gift" (the daily free bonus), "badge_dot" (a card's attention dot),
///   "topbar_video" (the top bar's video button).
engine::render::SpritePtr Get(std::string_view name);

}  // namespace art::ads
