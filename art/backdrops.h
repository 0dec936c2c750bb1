#pragma once

#include "engine/render/sprite.h"

namespace art {

/// Full-screen pictures for the loading screens: a sky over layers of rolling
/// hills, by day (on the way to a stage) or at dusk (on the way back). Drawn at
/// half the reference size on first request and kept; shown stretched.
enum class BackdropTime { Day, Dusk };
engine::render::SpritePtr LoadingBackdrop(BackdropTime time);

}  // namespace art
