#pragma once

#include <functional>
#include <string>
#include <vector>

#include "art/raster/canvas.h"
#include "engine/render/sprite.h"

namespace art {

/// A picture of its own texture, painted by code: kept by name for the run
/// (Kept) and in the art cache across runs.
struct PictureRecipe {
  std::string name;
  int width = 1, height = 1;
  std::function<void(Canvas&)> draw;
};

/// The picture as a sprite: kept, read back from the cache, or drawn and painted now.
engine::render::SpritePtr KeptPicture(const PictureRecipe& recipe);

/// Preparation steps that make the picture, so no one frame paints it whole:
/// `parts` steps draw it and paint a share of its shapes each (nothing when
/// the cache has it), a last one turns it into pixels, caches and keeps it.
/// Steps the scene never ran leave the work to KeptPicture.
std::vector<std::function<void()>> KeptPictureSteps(PictureRecipe recipe, int parts = 2);

}  // namespace art
