// The settings window: music and sound, language, name and version, the
// progress reset and the developer's cheat.
#include "core/audio/menu_music_controller.h"
#include "core/audio/sound_manager.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/platform/platform.h"
#include "engine/tween/tweens.h"
#include "menu/menu_controller.h"
#include "stage/run/game_controller.h"

namespace {

void Click() {
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
}

void ClickAndPopUp() {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  MenuMusicController::I->PlayPopUpSound();
}

// Moves a slider, which tells its listener; without a slider the listener is told directly.
void SetSlider(const engine::Ref<engine::ui::Slider>& slider, float value, void (MenuController::*changed)(float),
               MenuController& menu) {
  if (slider) {
    slider->value(value);
  } else {
    (menu.*changed)(value);
  }
}

}  // namespace

// Brings the window in line with the stored state. The two off marks are just switched on here;
// switching them off again is left to the slider handlers.
void MenuController::InitSettingsWindow() {
  // Set without notice, since the listener would take this for a change by the player and write
  // the volume again.
  if (musicSlider) musicSlider->SetValueWithoutNotify(SoundManager::musicVolume);
  if (soundSlider) soundSlider->SetValueWithoutNotify(SoundManager::soundVolume);
  if (musicBtnOff && SoundManager::musicVolume == 0) musicBtnOff->SetActive(true);
  if (soundBtnOff && SoundManager::soundVolume == 0) soundBtnOff->SetActive(true);
  if (gameNameText) gameNameText->text(engine::platform::ProductName());
  if (versionText) versionText->text("v" + engine::platform::AppVersion() + kBuildNumber);
  const int idx = TextManager::languageIdx;
  // A language index without a picture leaves the present one in place.
  if (languageImg && idx >= 0 && idx < static_cast<int>(languageSprites.size())) {
    languageImg->sprite = languageSprites[idx];
  }
  if (resetProgressBtn) resetProgressBtn->interactable(GameDataManager::I && GameDataManager::I->GameFinished());
}

void MenuController::SettingsWindowIn() {
  if (!settingsWindow) return;
  ClickAndPopUp();
  WindowIn(*settingsWindow);
}

// An open reset question is hidden first, as it lies over this window and would otherwise be left
// standing alone.
void MenuController::SettingsWindowOut() {
  if (!settingsWindow) return;
  ClickAndPopUp();
  if (resetWindow && resetWindow->gameObject().activeSelf()) HideResetWindow();
  WindowOut(*settingsWindow);
}

// ---- music and sound ----

void MenuController::MusicButtonPressed(bool silent) { SwitchPressed(true, silent); }

void MenuController::SoundButtonPressed(bool silent) { SwitchPressed(false, silent); }

void MenuController::SwitchPressed(bool music, bool silent) {
  if (!silent) Click();
  const engine::Ref<engine::ui::Slider>& slider = music ? musicSlider : soundSlider;
  const char* key = music ? "oldMusicSlider" : "oldSoundSlider";
  auto changed = music ? &MenuController::SettingsSliderChangedMusic : &MenuController::SettingsSliderChangedSound;
  const float volume = music ? SoundManager::musicVolume : SoundManager::soundVolume;
  if (volume != 0) {
    // Off: the slider's value is remembered for the way back.
    PlayerPrefsBridge::SetFloat(key, slider ? slider->value() : volume);
    // The handler run by this does the rest: it sets the volume and shows the off mark.
    SetSlider(slider, 0, changed, *this);
  } else {
    const float old = PlayerPrefsBridge::GetFloat(key, 0);
    // With nothing stored, or a stored 0, the volume goes to 1, so a press on a silent switch does
    // turn it on.
    SetSlider(slider, old <= 0 ? 1 : old, changed, *this);
  }
}

// Stores the last audible volume on the step to silence, before MusicVolume replaces it. A drag
// over 0.3, 0.1 and 0 stores 0.1; a further 0 finds the volume already at 0 and leaves the stored
// value alone.
void MenuController::SettingsSliderChangedMusic(float s) {
  if (s == 0 && SoundManager::musicVolume != 0)
    PlayerPrefsBridge::SetFloat("oldMusicSlider", SoundManager::musicVolume);
  SoundManager::MusicVolume(s);
  // Comes after the new volume is set, so that the menu music takes up that one and not the old.
  if (MenuMusicController::I) MenuMusicController::I->UpdateMusicVolume();
  if (musicBtnOff) musicBtnOff->SetActive(s == 0);
}

// As for the music, with its own key, but no playing source has to be told.
void MenuController::SettingsSliderChangedSound(float s) {
  if (s == 0 && SoundManager::soundVolume != 0)
    PlayerPrefsBridge::SetFloat("oldSoundSlider", SoundManager::soundVolume);
  SoundManager::SoundVolume(s);
  if (soundBtnOff) soundBtnOff->SetActive(s == 0);
}

// ---- language ----

void MenuController::RollLanguageLeft() { RollLanguage(-1); }

void MenuController::RollLanguageRight() { RollLanguage(1); }

// The index is wrapped, shown and saved, then the language is changed, and the menu's texts are
// written again last so that they follow the new language.
void MenuController::RollLanguage(int step) {
  Click();
  const int count = static_cast<int>(TextManager::languages.size());
  // In C++ the remainder of a negative number is negative, hence the added count. With 5
  // languages, a step left from 0 gives (-1 + 5) % 5 = 4 and a step right from 4 gives 0. The list
  // must not be empty, as count is the divisor.
  TextManager::languageIdx = ((TextManager::languageIdx + step) % count + count) % count;
  const int idx = TextManager::languageIdx;
  // No test for a negative index is needed after the wrap, but there may be fewer pictures than
  // languages.
  if (languageImg && idx < static_cast<int>(languageSprites.size())) languageImg->sprite = languageSprites[idx];
  TextManager::SaveLanguageIdx();
  TextManager::ChangeLanguage(idx);
  LanguageChanged();
  if (MenuTextController::I) MenuTextController::I->SetTexts();
}

// Writes again the quest, chest and stage texts. Each hook may be unset, and its part is then
// passed over.
void MenuController::LanguageChanged() {
  if (progression.loadQuestTitles) progression.loadQuestTitles();
  if (progression.updateQuestItems) progression.updateQuestItems();
  if (progression.updateChestsUI) progression.updateChestsUI();
  SetStageName();
}

// ---- progress reset ----

void MenuController::ResetProgressPressed() {
  // The same condition that enables the button is tested again, so a call by another way cannot
  // open the question before the game is finished.
  if (!resetWindow || !GameDataManager::I || !GameDataManager::I->GameFinished()) return;
  // A press during the slide is dropped, or it would start a second move of the same window.
  if (UIAnimation::IsMoving(*resetWindow)) return;
  ClickAndPopUp();
  // Over the settings, whose dimmer already shows.
  UIAnimation::MoveInRectTransform(*resetWindow, {0, 0});
}

void MenuController::HideResetWindow() {
  if (!resetWindow || !resetWindow->gameObject().activeSelf()) return;
  Click();
  // Unlike the opening, hiding does not wait for a slide to end: it stops the running one, so that
  // two moves do not pull at the window.
  engine::tween::Kill(UIAnimation::InstanceId(*resetWindow));
  UIAnimation::MoveOutRectTransform({0, 900}, *resetWindow);
}

// The data is reset first, because the stage, the garage, the map and the pass are refreshed
// afterwards and should show the new state. The button asks GameFinished once more for the same
// reason.
void MenuController::ResetProgress() {
  GameController::ResetGameData();
  Log::State("The progress was reset");
  RefreshCurrentStage();
  if (garage.setUpgradeUIObjects) garage.setUpgradeUIObjects();
  if (map.resetMap) map.resetMap();
  if (progression.setSteelPassItems) progression.setSteelPassItems();
  if (progression.setActivateButtonPosition) progression.setActivateButtonPosition();
  if (resetProgressBtn) resetProgressBtn->interactable(GameDataManager::I && GameDataManager::I->GameFinished());
}

// ---- the developer's cheat ----

#ifdef HH_DEV_TOOLS
void MenuController::HAX() {
  if (!GameDataManager::I) return;
  auto& gdm = *GameDataManager::I;
  BalanceManager::AddCoins(694200);
  UpdateTopBarValues();
  // Each round goes up one level or, at the last, finishes the game. From level 1 with 10 cars,
  // nine rounds climb to level 10, the tenth finishes the game and the other two change nothing.
  for (int round = 0; round < 12; ++round) {
    if (gdm.LevelID() < gdm.gameData.carCount) {
      const int level = gdm.LevelID() + 1;
      gdm.SetActualLevelID(level);
      gdm.SetActualSectionID(1);
      // Levels count from 1 and cars from 0, so level 4 comes with car 3.
      gdm.SetCarID(level - 1);
      gdm.UnlockCar(level - 1);
    } else if (!gdm.GameFinished()) {
      gdm.FinishGame(true);
      if (map.resetMap) map.resetMap();
    }
  }
  RefreshCurrentStage();
  if (garage.setUpgradeUIObjects) garage.setUpgradeUIObjects();
  if (map.resetMap) map.resetMap();
  if (progression.setSteelPassItems) progression.setSteelPassItems();
  if (resetProgressBtn) resetProgressBtn->interactable(gdm.GameFinished());
}
#endif
