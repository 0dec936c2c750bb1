#pragma once

#include <vector>

#include "art/raster/atlas.h"

namespace art::kit {

/// Outline width of the kit's pictures at their drawn size, in pixels.
inline constexpr float kInk = 7;

std::vector<ArtItem> IconItems();
std::vector<ArtItem> UiSkinItems();
std::vector<ArtItem> VehicleItems();
std::vector<ArtItem> TerrainItems();

/// Paints `shape` grown by the ink width in ink, then filled: the kit's outlined look.
template <class Shape>
void Inked(Shape&& shape, const Fill& fill, float ink = kInk);

}  // namespace art::kit

#include "art/palette.h"

namespace art::kit {

template <class Shape>
void Inked(Shape&& shape, const Fill& fill, float ink) {
  shape(Fill(palette::ink), ink);
  shape(fill, 0.f);
}

}  // namespace art::kit
