#pragma once

#include <vector>

#include "art/raster/atlas.h"

namespace art::boxes {

/// Artwork of the games the cross-promotion shows (invented ones), 480 × 300 each:
/// "promo_glacier_ferry", "promo_lantern_moth", "promo_pebble_golf_isles".
std::vector<ArtItem> PromoItems();

}  // namespace art::boxes
