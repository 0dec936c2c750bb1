#pragma once

#include "art/raster/canvas.h"
#include "art/raster/kept_picture.h"
#include "engine/render/sprite.h"

namespace art {

/// Full-screen pictures for the loading screens: a sky over layers of rolling
/// hills, by day (on the way to a stage) or at dusk (on the way back). Drawn at
/// half the reference size the first time each is asked for and kept; shown
/// stretched.
enum class BackdropTime { Day, Dusk };
engine::render::SpritePtr LoadingBackdrop(BackdropTime time);

/// Paints a backdrop on a canvas of kBackdropWidth × kBackdropHeight.
inline constexpr int kBackdropWidth = 960, kBackdropHeight = 540;
void DrawBackdrop(Canvas& c, BackdropTime time);
/// A backdrop as a kept picture (for KeptPictureSteps).
PictureRecipe BackdropPicture(BackdropTime time);

}  // namespace art
