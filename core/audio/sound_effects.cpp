/*
 * One-shot effects pass a single gate and then overwrite one shared record, whose count rises only
 * when a sound was really handed to its source. The music fade runs under one tween id, so a new
 * fade replaces the running one.
 */
#include "core/audio/sound_effects.h"

#include "core/audio/sound_manager.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace sound_effects {
namespace {
Played last;
}

void Play(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip, float factor) {
  if (!SoundManager::IsSoundEnabled() || !source || !clip) return;
  source->PlayOneShot(clip, factor);
  last.clip = clip->name;
  last.factor = factor;
  ++last.count;
}

const engine::AudioClipRef& PickOfTwo(const engine::AudioClipRef& first, const engine::AudioClipRef& second) {
  // The integer range leaves out its upper end, so 50 of the 99 possible draws, 0 to 49, take the
  // first clip.
  return engine::Random::Global().Range(0, 99) < 50 ? first : second;
}

float RandomFactor() { return engine::Random::Global().Range(0.8f, 1.3f) * SoundManager::soundVolume; }

void TweenMusicToVolume(const engine::Ref<engine::AudioSource>& music) {
  // The kill comes before the null check, so a running fade ends even when there is no source to
  // start a new one on.
  engine::tween::Kill(kMusicTweenId);
  if (!music) return;
  engine::tween::Volume(*music, 0.7f * SoundManager::musicVolume, 0.6f).SetId(kMusicTweenId);
}

const Played& LastPlayed() { return last; }

}  // namespace sound_effects
