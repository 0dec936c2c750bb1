#pragma once

#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

/// The sound board of a stage scene: its music, its effect source and a
/// counter sound, with one operation per sound. The sources and clips are set
/// by the scene.
class LevelMusicController : public engine::Component {
 public:
  /// The board of the loaded stage; a new board takes over once the last one is gone.
  static inline engine::Ref<LevelMusicController> I;
  /// Raised by OnSoundChange (props that refresh their own sounds listen).
  static inline engine::Event<> OnSoundChanged;
  /// Whether the out-of-fuel warning may sound now (the run is not lost and the
  /// stage shows its low-fuel warning); the stage controller sets it. Unset: never.
  static inline std::function<bool()> outOfFuelWarningShown;

  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> soundSource;
  engine::Ref<engine::AudioSource> soundSourceQuestCount;

  engine::AudioClipRef buttonClick, chestCollected, zombieRoar1, zombieRoar2, zombieDeath1, zombieDeath2, zombieSplat,
      shot1, shot2, coin1, waterDive;
  std::vector<engine::AudioClipRef> mudDives;
  engine::AudioClipRef survivorsCarDoorSlam, outOfFuel, redEyes, stageCompleted, popUp, doubleReward;

  void Awake() override;

  /// The stage's set-up: both sources at their volumes, then the music.
  void Init();
  void PlayBackgroundMusic();
  /// The pause menu's music slider: the music fades to its new level without restarting.
  void UpdateMusicVolume();
  void FadeOutBackgroundMusic();

  void PlayClickSound();
  void PlayPopUpSound();
  void PlayCoinSound();
  void PlayRedEyes();
  void PlayDoubleRewardSound();
  void PlayStageCompleted();
  void PlayWaterDive();
  void PlayMudDive();
  void PlayShotSound();
  void PlayZombieSplatSound();
  void PlayZombieRoarSound();
  void PlayZombieDeathSound();
  void PlaySurvivorsCarDoorSlam();
  void PlayChestCollected();
  void PlayOutOfFuel();

  /// The result screen's counting sound: fades in on start, out and stops on stop.
  void StartQuestCount();
  void StopQuestCount();

  /// Slow motion: the pitch of the effects and the music.
  void SetPitch(float pitch);
  void OnSoundChange();
};
