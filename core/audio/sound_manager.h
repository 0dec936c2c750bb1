#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

/// The two global volumes (music and effects, 0 to 1) and the sources that
/// follow them. Every change is stored at once, as "musicVolume" and
/// "soundVolume". An effect volume of 0 silences every effect at its source.
class SoundManager {
 public:
  SoundManager() = delete;

  static inline float musicVolume = 1;
  static inline float soundVolume = 1;
  /// Not owned: a source of an unloaded scene stays until the next volume
  /// change of its list drops it.
  static inline std::vector<engine::Ref<engine::AudioSource>> musicSources;
  static inline std::vector<engine::Ref<engine::AudioSource>> soundSources;

  static float MusicVolume() { return musicVolume; }
  static void MusicVolume(float value);
  static float SoundVolume() { return soundVolume; }
  static void SoundVolume(float value);

  /// Stores the volume, drops gone sources and sets the others to it.
  static void UpdateMusicVolume(float s);
  static void UpdateSoundVolume(float s);

  /// The stored volumes, each only when its key exists (effects first).
  static void LoadSoundSettings();

  static bool IsSoundEnabled() { return soundVolume != 0; }
  static bool IsMusicEnabled() { return musicVolume != 0; }
};
