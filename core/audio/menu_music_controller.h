#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

/// The sound board of the menu scene: its music, effects, the counting sound of
/// the quest rows and the box ambience, with one operation per sound. Sources
/// and clips are set by the scene.
class MenuMusicController : public engine::Component {
 public:
  /// The menu's board; a new board takes over once the last one is gone.
  static inline engine::Ref<MenuMusicController> I;

  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> soundSource;
  engine::Ref<engine::AudioSource> soundSourceQuestCount;
  engine::Ref<engine::AudioSource> soundSourceBoxAmbient;

  engine::AudioClipRef buttonClick, katching, drill, coin1, lockUnlock, plachta, carDrop, popUp, mapCheckpoint,
      chestRewardClaim, questClaim, boxOpen;

  void Awake() override;

  /// Once at the menu's start: the sources at their volumes, then the music.
  void InitMusic();
  void PlayBackgroundMusic();
  /// The music to 0.7 of the music volume in 0.6 s.
  void UpdateMusicVolume();
  void FadeOutBackgroundMusic(float targetVolume = 0);
  /// Back to the full music volume (not 0.7 of it) until the next UpdateMusicVolume.
  void FadeInBackgroundMusic();
  /// Before the menu loads a stage: the music tween killed, music and effects stopped.
  void KillAllAudioTween();

  void PlayClickSound();
  void PlayPopUpSound();
  void PlayCoinSound();
  void PlayKatchingSound();
  void PlayDrillSound();
  void PlayLockUnlockSound();
  void PlayPlachtaSound();
  void PlayCarDropSound();
  void PlayMapCheckpointSound();
  void PlayQuestClaimSound();
  void PlayBoxOpenSound();
  void PlayChestClaimReward();

  /// Fades the counting sound in to `forcedVolume`, or to the effect volume for −1.
  void PlayQuestCount(float forcedVolume = -1);
  void StopQuestCount();
  void PlayBoxAmbientSound();
  /// Fades the ambience out; it plays on silently.
  void StopBoxAmbientSound();
};
