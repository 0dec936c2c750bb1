#pragma once

// The HUD atlas's items, by group; each file draws one group.
#include <vector>

#include "art/raster/atlas.h"

namespace art::hud {

std::vector<ArtItem> GaugeItems();
std::vector<ArtItem> ControlItems();

/// An item of a square canvas of `size` pixels.
ArtItem Square(const char* name, int size, std::function<void(Canvas&)> draw);

}  // namespace art::hud
