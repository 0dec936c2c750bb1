// The pause menu's music and sound: sliders from 0 to 1, and switches that mute
// and bring back the last volume.
#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/audio/sound_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "stage/hud/level_ui_controller.h"

namespace {

// The last audible volume, saved under these keys on muting. Both the switch and a slider pulled
// to 0 write them, and RestoredVolume reads them on unmuting.
constexpr const char* kOldMusicKey = "oldMusicSlider";
constexpr const char* kOldSoundKey = "oldSoundSlider";

void ShowOff(const engine::Ref<engine::GameObject>& mark, bool off) {
  if (mark) mark->SetActive(off);
}

void PlayClick(bool silent) {
  if (!silent && LevelMusicController::I) LevelMusicController::I->PlayClickSound();
}

}  // namespace

float LevelUIController::RestoredVolume(const std::string& key) {
  // A missing key reads as 0 and so gives 1. A stored 0.4 comes back as 0.4, while 1.5, a negative
  // number or NaN gives 1.
  float stored = PlayerPrefsBridge::GetFloat(key, 0);
  // A stored value that is no volume (damaged, or from elsewhere) brings back full volume.
  return std::isfinite(stored) && stored > 0 && stored <= 1 ? stored : 1.f;
}

void LevelUIController::SetPauseWindow() {
  // The sliders are set without notifying, so showing the stored volumes isn't taken for a change
  // made by the player.
  if (musicSlider) musicSlider->SetValueWithoutNotify(SoundManager::musicVolume);
  if (soundSlider) soundSlider->SetValueWithoutNotify(SoundManager::soundVolume);
  ShowOff(musicBtnOff, SoundManager::musicVolume == 0);
  ShowOff(soundBtnOff, SoundManager::soundVolume == 0);
}

void LevelUIController::MusicButtonPressed(bool silent) {
  PlayClick(silent);
  if (!musicSlider) return;
  // The volume in effect picks the branch, not the slider. Only the slider moves here; the volume
  // and the off mark are set in SettingsSliderChangedMusic.
  if (SoundManager::musicVolume != 0) {
    PlayerPrefsBridge::SetFloat(kOldMusicKey, musicSlider->value());
    musicSlider->value(0);
  } else {
    musicSlider->value(RestoredVolume(kOldMusicKey));
  }
}

void LevelUIController::SoundButtonPressed(bool silent) {
  PlayClick(silent);
  if (!soundSlider) return;
  if (SoundManager::soundVolume != 0) {
    PlayerPrefsBridge::SetFloat(kOldSoundKey, soundSlider->value());
    soundSlider->value(0);
  } else {
    soundSlider->value(RestoredVolume(kOldSoundKey));
  }
}

void LevelUIController::SettingsSliderChangedMusic(float s) {
  // Has to come before the new volume is set, while the old one can still be read. Dragging from
  // 0.6 through 0.2 to 0 saves 0.2, and a repeated 0 doesn't overwrite it.
  if (s == 0 && SoundManager::musicVolume != 0) PlayerPrefsBridge::SetFloat(kOldMusicKey, SoundManager::musicVolume);
  SoundManager::MusicVolume(s);
  if (LevelMusicController::I) LevelMusicController::I->UpdateMusicVolume();
  ShowOff(musicBtnOff, s == 0);
}

void LevelUIController::SettingsSliderChangedSound(float s) {
  if (s == 0 && SoundManager::soundVolume != 0) PlayerPrefsBridge::SetFloat(kOldSoundKey, SoundManager::soundVolume);
  SoundManager::SoundVolume(s);
  ShowOff(soundBtnOff, s == 0);
}
