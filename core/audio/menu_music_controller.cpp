/*
 * Plays the menu's music and effects, with separate sources for one-off effects, the quest counter
 * and the box ambience, so each can fade alone. Awake registers whichever sources are set with
 * SoundManager, and InitMusic must follow to apply the stored volumes and start the music. One-off
 * effects go straight to the shared Play helper; the looping-style sounds are driven by volume
 * tweens, which read the volume setting when they start.
 */
#include "core/audio/menu_music_controller.h"

#include "core/audio/sound_effects.h"
#include "core/audio/sound_manager.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(MenuMusicController::I);

namespace tw = engine::tween;
using sound_effects::Play;

void MenuMusicController::Awake() {
  if (!I) I = this;
  if (musicSource) SoundManager::musicSources.emplace_back(musicSource);
  // The list holds addresses, so the loop reads the members themselves, and unset sources are
  // skipped.
  for (auto* s : {&soundSource, &soundSourceQuestCount, &soundSourceBoxAmbient}) {
    if (*s) SoundManager::soundSources.emplace_back(*s);
  }
}

void MenuMusicController::InitMusic() {
  if (musicSource) musicSource->volume(SoundManager::musicVolume);
  for (auto* s : {&soundSource, &soundSourceQuestCount, &soundSourceBoxAmbient}) {
    if (*s) (*s)->volume(SoundManager::soundVolume);
  }
  PlayBackgroundMusic();
}

void MenuMusicController::PlayBackgroundMusic() {
  tw::Kill(sound_effects::kMusicTweenId);
  if (musicSource) musicSource->Play();
  UpdateMusicVolume();
}

void MenuMusicController::UpdateMusicVolume() { sound_effects::TweenMusicToVolume(musicSource); }

void MenuMusicController::FadeOutBackgroundMusic(float targetVolume) {
  // Unlike the stage's version, the caller picks the level, so music can be lowered under
  // something else instead of silenced.
  if (musicSource) tw::Volume(*musicSource, targetVolume, 0.3f);
}

void MenuMusicController::FadeInBackgroundMusic() {
  if (!musicSource) return;
  // The fade starts from silence: with a music volume of 0.8 it climbs from 0 to 0.8 in 0.3 s.
  // Nothing here calls Play, so the source must already be running to be heard.
  musicSource->volume(0);
  tw::Volume(*musicSource, SoundManager::musicVolume, 0.3f);
}

void MenuMusicController::KillAllAudioTween() {
  // The tween goes first, then the sources stop. The quest counter and the box ambience are not
  // touched and have their own stop methods.
  tw::Kill(sound_effects::kMusicTweenId);
  if (soundSource && soundSource->isPlaying()) soundSource->Stop();
  if (musicSource && musicSource->isPlaying()) musicSource->Stop();
}

void MenuMusicController::PlayClickSound() { Play(soundSource, buttonClick); }
void MenuMusicController::PlayPopUpSound() { Play(soundSource, popUp); }
void MenuMusicController::PlayCoinSound() { Play(soundSource, coin1); }
void MenuMusicController::PlayKatchingSound() { Play(soundSource, katching); }
void MenuMusicController::PlayDrillSound() { Play(soundSource, drill); }
void MenuMusicController::PlayLockUnlockSound() { Play(soundSource, lockUnlock); }
void MenuMusicController::PlayPlachtaSound() { Play(soundSource, plachta); }
void MenuMusicController::PlayCarDropSound() { Play(soundSource, carDrop); }
void MenuMusicController::PlayMapCheckpointSound() { Play(soundSource, mapCheckpoint); }
void MenuMusicController::PlayQuestClaimSound() { Play(soundSource, questClaim); }
void MenuMusicController::PlayBoxOpenSound() { Play(soundSource, boxOpen); }
void MenuMusicController::PlayChestClaimReward() { Play(soundSource, chestRewardClaim); }

void MenuMusicController::PlayQuestCount(float forcedVolume) {
  if (!SoundManager::IsSoundEnabled() || !soundSourceQuestCount) return;
  soundSourceQuestCount->Play();
  // Exactly -1 means the player's sound volume. Other values are used as given, so 0.5 fades to
  // 0.5 whatever the setting, and 0 remains a real level.
  float target = forcedVolume == -1 ? SoundManager::soundVolume : forcedVolume;
  tw::Volume(*soundSourceQuestCount, target, 0.2f);
}

void MenuMusicController::StopQuestCount() {
  if (!soundSourceQuestCount) return;
  // The callback holds its own reference, as this component may be destroyed before the fade ends.
  engine::Ref<engine::AudioSource> counter = soundSourceQuestCount;
  tw::Volume(*counter, 0, 0.2f).OnComplete([counter] {
    if (counter) counter->Stop();
  });
}

void MenuMusicController::PlayBoxAmbientSound() {
  if (!SoundManager::IsSoundEnabled() || !soundSourceBoxAmbient) return;
  // The ambience stays below the other effects: a sound volume of 0.5 gives 0.35. The fade begins
  // at the source's present level, which is the full 0.5 after InitMusic or 0 after a finished
  // StopBoxAmbientSound.
  tw::Volume(*soundSourceBoxAmbient, 0.7f * SoundManager::soundVolume, 0.5f);
  soundSourceBoxAmbient->Play();
}

void MenuMusicController::StopBoxAmbientSound() {
  if (!SoundManager::IsSoundEnabled() || !soundSourceBoxAmbient) return;
  // Only the volume drops; the source is not stopped, and PlayBoxAmbientSound calls Play on it
  // again.
  tw::Volume(*soundSourceBoxAmbient, 0, 0.5f);
}
