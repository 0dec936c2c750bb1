#include "stage/hud/level_ad_controller.h"

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/startup/delayed_call.h"
#include "core/text/text_manager.h"
#include "core/util/log.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "progression/achievements/achievements_manager.h"
#include "services/services.h"
#include "stage/hud/result_screen_controller.h"
#include "stage/run/game_controller.h"
#include "stage/run/level_controller.h"
#include "store/ads/ad_manager.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(LevelAdController::I);

void LevelAdController::Awake() {
  RewardedAdRequester::Awake();
  if (!I) I = *this;
  valid = true;
  // A load that failed at the last screen would otherwise keep the offer hidden
  // at every later one: each stage asks again.
  if (!AdManager::IsAdReady() && !AdManager::ShowRunning()) AdManager::RewardedAd().LoadAd();
}

void LevelAdController::OnDestroy() {
  RewardedAdRequester::OnDestroy();
  if (I.get() == this) I = {};
}

void LevelAdController::OnAdButtonClick() {
  SetAdBtnInteractable(false);
  if (LevelMusicController* m = LevelMusicController::I.get()) m->PlayClickSound();
  if (ResultScreenController* screen = ResultScreenController::I.get()) screen->EnableGarageButton(true);
  // With no video loaded this only asks for one; the offer stays as it is, not interactable.
  AdManager::ShowRewardedAd(true);
}

void LevelAdController::OnAdReward() {
  // The SDK's closing settles before the screen changes.
  DelayedCall::CallAfterFrames(
      *this, [this] { RewardCheck(); }, kGrantFrames);
}

void LevelAdController::OnAdClose() {
  if (ResultScreenController* screen = ResultScreenController::I.get()) screen->EnableGarageButton(true);
}

void LevelAdController::RewardCheck() {
  if (!valid) return;
  valid = false;
  AchievementsManager::UpdateAchievementProgress(AchievementsManager::TenAdsWatched, 1);
  if (ResultScreenController* screen = ResultScreenController::I.get()) screen->OnDoubleForAdWatched();
  SendResultEvent();
}

std::pair<int, int> LevelAdController::PlayedStage(int level, int section, bool levelUp, bool gameFinished) {
  if (gameFinished || !levelUp) return {level, section};
  if (section > 1) return {level, section - 1};
  return {level - 1, 3};
}

void LevelAdController::SendResultEvent() {
  GameDataManager* record = GameDataManager::I.get();
  if (!record) return;
  auto [level, section] =
      PlayedStage(record->LevelID(), record->SectionID(), GameController::isLevelUp, record->GameFinished());
  services::Services::analytics().CustomEvent(
      "ad_result_event", {{"ad_coins", LevelController::totalCoins}, {"level_ID", level}, {"section_ID", section}});
  AdManager::SentAdEvents();
}

void LevelAdController::ResumeAudio() {
  // The show gives the sound back itself when it ends; one that never answers
  // must not keep the menu silent after the player has left.
  if (AdManager::ShowRunning() && AdManager::CurrentShowOwner() == AdRequester::Level)
    engine::AudioSystem::Get().paused(false);
}

void LevelAdController::SetAdUI() {
  ResultScreenController* screen = ResultScreenController::I.get();
  if (!screen || !screen->cg_DoubleForAd) return;
  const bool show = AdReady() && !GameDataManager::ShowTutorial;
  screen->cg_DoubleForAd->gameObject().SetActive(show);
  if (show) SetAdButtonText("0" + TextManager::coinTMP);
}

bool LevelAdController::AdReady() { return AdManager::IsAdReady(); }

bool LevelAdController::IsAdActive() {
  ResultScreenController* screen = ResultScreenController::I.get();
  return screen && screen->cg_DoubleForAd && screen->cg_DoubleForAd->gameObject().activeInHierarchy();
}

void LevelAdController::SetAdBtnInteractable(bool enabled) {
  if (IsAdActive()) ResultScreenController::I->cg_DoubleForAd->interactable = enabled;
}

void LevelAdController::SetAdButtonText(const std::string& text) {
  if (IsAdActive() && ResultScreenController::I->txt_DoubleForAd)
    ResultScreenController::I->txt_DoubleForAd->text(text);
}
