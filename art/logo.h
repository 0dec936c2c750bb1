#pragma once

#include "art/raster/canvas.h"
#include "art/raster/kept_picture.h"
#include "engine/render/sprite.h"

namespace art {

/// The game's logo for the splash: a sunset over rolling hills with a car on
/// the crest and zombie hands in the grass, under the title in chunky letters.
/// Drawn on first request into a texture of its own and kept.
engine::render::SpritePtr Logo();

/// Paints the logo on a canvas of kLogoWidth × kLogoHeight.
inline constexpr int kLogoWidth = 1024, kLogoHeight = 660;
void DrawLogo(Canvas& c);
/// The logo as a kept picture (for KeptPictureSteps).
PictureRecipe LogoPicture();

}  // namespace art
