#pragma once

#include <string_view>

#include "engine/render/sprite.h"

namespace art::offers {

/// The timed offers' pictures, drawn into an atlas of their own on first use:
///   "card_offer" (nine-slice offer card), "badge_new" (nine-slice badge),
///   "price_strike" (the line over an old price),
///   "bundle_coins_gems", "bundle_fuel_gems", "bundle_fuel_coins",
///   "bundle_everything" (what a bundle holds, behind its picture),
///   "offer_0" to "offer_4" (the pictures the reward table indexes: a chest, a
///   crate, a sack, a golden chest, a barrel), "offer_mega_box",
///   "welcome_panel" (nine-slice window), "welcome_ribbon" (nine-slice title
///   ribbon), "welcome_gift" and "rays".
engine::render::SpritePtr Get(std::string_view name);

/// How many pictures the reward table may index ("offer_0" onwards).
inline constexpr int kOfferPictures = 5;

}  // namespace art::offers
