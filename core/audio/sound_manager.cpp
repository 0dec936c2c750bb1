/*
 * Brings a requested volume into the range 0 to 1, stores it and sets it on the live sources of
 * its kind. The two setters also keep it as the current volume, while the Update calls store and
 * apply it without touching that field. Loading goes through the setters, so a stored value out of
 * range is corrected, written back and applied on the same path.
 */
#include "core/audio/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "core/save/player_prefs_bridge.h"
#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    SoundManager::musicVolume, SoundManager::soundVolume, SoundManager::musicSources, SoundManager::soundSources);

namespace {

// A volume comes from a slider or from the store; a stored value that is not a
// volume (hand-edited or corrupt) must not reach the mixer.
float AsVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

void Apply(std::vector<engine::Ref<engine::AudioSource>>& sources, float s) {
  // Dead references have to go first, because the loop below dereferences each entry without a
  // check.
  std::erase_if(sources, [](const engine::Ref<engine::AudioSource>& r) { return !r; });
  for (auto& source : sources) source->volume(s);
}

}  // namespace

void SoundManager::MusicVolume(float value) {
  musicVolume = AsVolume(value);
  UpdateMusicVolume(musicVolume);
}

void SoundManager::SoundVolume(float value) {
  soundVolume = AsVolume(value);
  UpdateSoundVolume(soundVolume);
}

void SoundManager::UpdateMusicVolume(float s) {
  // A direct call does not pass through the setter, so the range is enforced here too; after
  // MusicVolume this changes nothing.
  s = AsVolume(s);
  PlayerPrefsBridge::SetFloat("musicVolume", s);
  Apply(musicSources, s);
}

void SoundManager::UpdateSoundVolume(float s) {
  s = AsVolume(s);
  PlayerPrefsBridge::SetFloat("soundVolume", s);
  Apply(soundSources, s);
}

void SoundManager::LoadSoundSettings() {
  // Without the key check a first start would write the default 1 to the store, since the setter
  // saves whatever it is given.
  if (PlayerPrefsBridge::HasKey("soundVolume")) SoundVolume(PlayerPrefsBridge::GetFloat("soundVolume", 1));
  if (PlayerPrefsBridge::HasKey("musicVolume")) MusicVolume(PlayerPrefsBridge::GetFloat("musicVolume", 1));
}
