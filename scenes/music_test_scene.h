#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// "musictest": a jukebox of every synthesised clip, to listen to them in a window
/// (the arrow buttons or the left and right keys step through them).
void BuildMusicTestScene(engine::Scene& scene);

}  // namespace scenes
