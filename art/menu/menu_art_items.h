#pragma once

#include <vector>

#include "art/raster/atlas.h"

// The drawing functions of the menu's pictures, by group.
namespace art::menu::items {

std::vector<ArtItem> Garage();
std::vector<ArtItem> Panels();
std::vector<ArtItem> Icons();
std::vector<ArtItem> Flags();
std::vector<ArtItem> Chests();

/// An item of that name and size drawn by `draw`.
ArtItem Item(const char* name, int width, int height, std::function<void(Canvas&)> draw,
             engine::render::SpriteBorder border = {});

}  // namespace art::menu::items
