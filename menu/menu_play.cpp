// Play: the fuel is paid and the stage opens behind a fade.
#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "menu/fuel/fuel_controller.h"
#include "menu/menu_controller.h"
#include "services/services.h"
#include "stage/run/game_controller.h"

void MenuController::PlayButtonPressed() {
  // Paid once: the stage is on its way, a press that still arrives changes nothing.
  if (playStarted_) return;
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  if (!GameDataManager::I) return;
  auto& gdm = *GameDataManager::I;
  services::Services::analytics().CustomEvent(
      "play_coins",
      {{"coins", BalanceManager::coins}, {"levelnumber", gdm.LevelID()}, {"sectionnumber", gdm.SectionID()}});
  const int cost = gdm.GetCurrentLevelFuelCost();
  if (gdm.CurrentFuel() < cost) {
    if (FuelController::I) FuelController::I->ClickedPlayWithoutFuel();
    return;
  }
  WTween::KillAll();
  if (MenuMusicController::I) MenuMusicController::I->FadeOutBackgroundMusic(0);
  gdm.SetCurrentFuel(gdm.CurrentFuel() - cost, true);
  if (FuelController::I) {
    FuelController::I->UpdateUI();
    FuelController::I->DoCurrentFuelTextHighlightAnimation();
  }
  // Nothing on the menu takes another press until the stage has loaded.
  playStarted_ = true;
  if (playBtn) playBtn->interactable(false);
  inputBlock_ = engine::InputSystem::Get().Block();
  GoToLevel();
}

void MenuController::GoToLevel() {
  auto go = [] {
    if (MenuMusicController::I) MenuMusicController::I->KillAllAudioTween();
    GameController::PlayGame();
  };
  if (topFader) {
    UIAnimation::FadeInImage(*topFader, topFader->color, 0.1f, 1.4f, go, 0, engine::tween::Ease::InQuart);
  }
  if (GameDataManager::ShowTutorial) {
    GameDataManager::SetTutorial(false);
    Log::Warning("Attribution: the tutorial is complete; the attribution service is not told of it");
  }
  if (!topFader) go();
}
