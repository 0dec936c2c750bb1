#pragma once

#include <string>

#include "art/sounds/synth.h"
#include "engine/audio/audio_clip.h"

// What the sound bank's makers share.
namespace art::sounds::detail {

/// How loud a kind of clip sits in the mix: short interface blips under impacts,
/// music and ambience under both, so no kind drowns another.
enum class Level { Blip, Cue, Impact, Loop, Music };

/// Sets the clip's loudness for its kind and turns it into a clip.
engine::AudioClipRef Finish(Synth& s, std::string name, Level level);

engine::AudioClipRef MakeRoar(const char* name, float fromHz, float toHz, uint32_t seed);
engine::AudioClipRef MakeDeath(const char* name, float fromHz, float toHz, uint32_t seed);
engine::AudioClipRef MakeShot(const char* name, float crackHz, uint32_t seed);
engine::AudioClipRef MakeMud(const char* name, float wobbleHz, uint32_t seed);

}  // namespace art::sounds::detail
