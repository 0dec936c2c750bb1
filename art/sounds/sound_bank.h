#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"

namespace art::sounds {

/// The game's synthesised clips, made on first request and kept. Known names:
/// "click", "coin", "engine_loop", "turbo_loop". Unknown names give null.
engine::AudioClipRef GetClip(std::string_view name);

engine::AudioClipRef MakeClick();
engine::AudioClipRef MakeCoin();
/// A seamless loop of a small engine at idle; the car raises its pitch with speed.
engine::AudioClipRef MakeEngineLoop();
/// A seamless loop of the turbo's roar: filtered noise over a low hum.
engine::AudioClipRef MakeTurboLoop();

}  // namespace art::sounds
