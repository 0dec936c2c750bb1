#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

/// What both sound boards share: one-shot effects gated by the effect volume,
/// the random picks, and the background music's volume tween.
namespace sound_effects {

/// The id of the one background-music volume tween; starting it kills the running one.
inline const std::string kMusicTweenId = "BGM";

/// Plays `clip` once on `source` at `factor` (the source's own volume
/// multiplies it), unless effects are off. Missing sources or clips stay quiet.
void Play(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip, float factor = 1);
/// The first clip when a draw from 0 to 98 is below 50, else the second.
const engine::AudioClipRef& PickOfTwo(const engine::AudioClipRef& first, const engine::AudioClipRef& second);
/// A draw from 0.8 to 1.3 (both included), times the effect volume.
float RandomFactor();
/// Kills the running music tween, then fades `music` to 0.7 of the music volume in 0.6 s.
void TweenMusicToVolume(const engine::Ref<engine::AudioSource>& music);

/// The last effect that played, for tests and the log.
struct Played {
  std::string clip;
  float factor = 0;
  int count = 0;
};
const Played& LastPlayed();

}  // namespace sound_effects
