/*
 * Plays a stage's music and effects through audio sources that the scene assigns. Awake claims the
 * shared instance and enters the sources in SoundManager's lists; Init then applies the stored
 * volumes and starts the music. Most effects are a single call to the shared Play helper, while
 * sounds with a random choice first check whether sound is on. The counting sound has its own
 * source, because it is faded in and out while other effects play.
 */
#include "core/audio/level_music_controller.h"

#include "core/audio/sound_effects.h"
#include "core/audio/sound_manager.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"

// The constant itself is not read; it exists so that the Keep call runs during static
// initialisation.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    LevelMusicController::I, LevelMusicController::OnSoundChanged, LevelMusicController::outOfFuelWarningShown);

namespace tw = engine::tween;
using sound_effects::Play;

void LevelMusicController::Awake() {
  // The first board keeps the instance while it lives, yet a second one still registers its
  // sources below.
  if (!I) I = this;
  if (musicSource) SoundManager::musicSources.emplace_back(musicSource);
  if (soundSource) SoundManager::soundSources.emplace_back(soundSource);
}

void LevelMusicController::Init() {
  if (musicSource) musicSource->volume(SoundManager::musicVolume);
  if (soundSource) soundSource->volume(SoundManager::soundVolume);
  PlayBackgroundMusic();
}

void LevelMusicController::PlayBackgroundMusic() {
  // Ends a volume tween still running under the music id, so it cannot work against the one
  // started below.
  tw::Kill(sound_effects::kMusicTweenId);
  if (musicSource) musicSource->Play();
  sound_effects::TweenMusicToVolume(musicSource);
}

void LevelMusicController::UpdateMusicVolume() { sound_effects::TweenMusicToVolume(musicSource); }

void LevelMusicController::FadeOutBackgroundMusic() {
  // Only the volume falls; the source is not stopped here and plays on silently.
  if (musicSource) tw::Volume(*musicSource, 0, 0.3f);
}

void LevelMusicController::PlayClickSound() { Play(soundSource, buttonClick); }
void LevelMusicController::PlayPopUpSound() { Play(soundSource, popUp); }
void LevelMusicController::PlayCoinSound() { Play(soundSource, coin1); }
void LevelMusicController::PlayRedEyes() { Play(soundSource, redEyes); }
void LevelMusicController::PlayDoubleRewardSound() { Play(soundSource, doubleReward); }
void LevelMusicController::PlayStageCompleted() { Play(soundSource, stageCompleted); }
void LevelMusicController::PlayWaterDive() { Play(soundSource, waterDive); }

void LevelMusicController::PlayMudDive() {
  // An empty list must leave here, since there would be no valid index to draw. With three clips,
  // the draw below gives 0, 1 or 2.
  if (!SoundManager::IsSoundEnabled() || mudDives.empty()) return;
  int i = engine::Random::Global().Range(0, static_cast<int>(mudDives.size()));
  Play(soundSource, mudDives[i]);
}

void LevelMusicController::PlayShotSound() {
  if (!SoundManager::IsSoundEnabled()) return;
  const auto& clip = sound_effects::PickOfTwo(shot1, shot2);
  Play(soundSource, clip, sound_effects::RandomFactor() + 0.1f);
}

void LevelMusicController::PlayZombieSplatSound() {
  if (!SoundManager::IsSoundEnabled()) return;
  Play(soundSource, zombieSplat, sound_effects::RandomFactor() + 0.1f);
}

void LevelMusicController::PlayZombieRoarSound() {
  if (!SoundManager::IsSoundEnabled()) return;
  Play(soundSource, sound_effects::PickOfTwo(zombieRoar1, zombieRoar2), 0.25f);
}

void LevelMusicController::PlayZombieDeathSound() {
  if (!SoundManager::IsSoundEnabled()) return;
  const auto& clip = sound_effects::PickOfTwo(zombieDeath1, zombieDeath2);
  Play(soundSource, clip, sound_effects::RandomFactor());
}

void LevelMusicController::PlaySurvivorsCarDoorSlam() { Play(soundSource, survivorsCarDoorSlam); }
void LevelMusicController::PlayChestCollected() { Play(soundSource, chestCollected); }

void LevelMusicController::PlayOutOfFuel() {
  // Calling an empty std::function throws, so it is tested before it is asked.
  if (!outOfFuelWarningShown || !outOfFuelWarningShown()) return;
  Play(soundSource, outOfFuel);
}

void LevelMusicController::StartQuestCount() {
  if (!SoundManager::IsSoundEnabled() || !soundSourceQuestCount) return;
  // A fade-out left by StopQuestCount would otherwise complete later and stop the counter that is
  // just starting.
  tw::Kill(*soundSourceQuestCount);
  soundSourceQuestCount->Play();
  tw::Volume(*soundSourceQuestCount, SoundManager::soundVolume, 0.2f);
}

void LevelMusicController::StopQuestCount() {
  if (!soundSourceQuestCount) return;
  // The completion runs 0.2 s later, when this component may be gone. It therefore captures its
  // own reference instead of `this`, and tests it again before stopping the source.
  engine::Ref<engine::AudioSource> counter = soundSourceQuestCount;
  tw::Volume(*counter, 0, 0.2f).OnComplete([counter] {
    if (counter) counter->Stop();
  });
}

void LevelMusicController::SetPitch(float pitch) {
  if (!soundSource) return;
  soundSource->pitch(pitch);
  if (musicSource) musicSource->pitch(pitch);
}

void LevelMusicController::OnSoundChange() {
  if (OnSoundChanged.listenerCount() > 0) OnSoundChanged.Invoke();
}
