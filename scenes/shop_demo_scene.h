#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// Development scenes that host the shop window over a plain backdrop with a
/// stand-in top bar and its video button: "shopdemo" (basics tab, a new
/// player's free bonus), "shopdemo_videos" (a video ready under two waiting
/// cards), "topbarvideo" (the top bar alone), "shopdemo_offers", "shopdemo_fuel",
/// "shopdemo_resources", "shopdemo_coinsoffer" (the strip's end, where the
/// coin-pack offer turns the huge coin pack gold), "shopdemo_confirm" (a fuel pack's confirmation) and
/// "shopdemo_notenough" (the not-enough dialog for gems), "shopdemo_welcome" (the
/// welcome offer's small window) and "shopdemo_welcome_big" (its first visit, the
/// big window open).
void RegisterShopDemoScenes(engine::SceneManager& manager);

}  // namespace scenes
