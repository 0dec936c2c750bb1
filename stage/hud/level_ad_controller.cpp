/*
 * Runs the rewarded video of the result screen from the button click to the doubled reward. A
 * click clears the flags, mutes the game and shows the video a few frames later; the ad's events
 * then set success and closed, and RewardCheck grants once both are set. Closing and failing share
 * one path that restores the sound and the garage button and loads the next video. The ad object
 * is shared, so the controller listens to it only between OnEnable and OnDisable.
 */
#include "stage/hud/level_ad_controller.h"

#include <fmt/format.h>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/startup/delayed_call.h"
#include "core/text/text_manager.h"
#include "core/util/log.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "progression/achievements/achievements_manager.h"
#include "services/services.h"
#include "stage/hud/result_screen_controller.h"
#include "stage/run/game_controller.h"
#include "stage/run/level_controller.h"
#include "store/ads/ad_manager.h"

void LevelAdController::Awake() {
  if (!I) I = *this;
  valid = true;
}

void LevelAdController::OnDestroy() {
  // The slot is cleared only by the instance that holds it, so a second controller going away
  // leaves the first one registered.
  if (I.get() == this) I = {};
}

void LevelAdController::OnEnable() {
  // A second enable without a disable between would subscribe every handler twice.
  if (listening_) return;
  listening_ = true;
  services::RewardedAd& ad = AdManager::RewardedAd();
  ad.onAdClosed.Subscribe(*this, [this](const services::AdInfo&) { OnClosed(); });
  ad.onAdRewarded.Subscribe(*this, [this](const services::AdInfo&, const services::AdReward&) { OnRewarded(); });
  ad.onAdDisplayFailed.Subscribe(*this, [this](const services::AdInfo&, const services::AdError& e) {
    Log::Message("RewardedVideoAdShowFailed " + e.message);
    OnDisplayFailed();
  });
}

void LevelAdController::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  services::RewardedAd& ad = AdManager::RewardedAd();
  ad.onAdClosed.UnsubscribeAll(*this);
  ad.onAdRewarded.UnsubscribeAll(*this);
  ad.onAdDisplayFailed.UnsubscribeAll(*this);
}

void LevelAdController::OnAdButtonClick() {
  SetAdBtnInteractable(false);
  if (LevelMusicController* m = LevelMusicController::I.get()) m->PlayClickSound();
  if (ResultScreenController* screen = ResultScreenController::I.get()) screen->EnableGarageButton(true);
  services::RewardedAd& ad = AdManager::RewardedAd();
  if (!ad.IsAdReady()) {
    ad.LoadAd();
    return;
  }
  // Flags left by an earlier video must not count toward this one: an old success together with a
  // new close would grant a reward.
  success = closed = false;
  // A volume already saved is kept. A second click while muted would otherwise store 0, and the
  // sound would stay off after the video.
  if (engine::AudioSystem* audio = engine::AudioSystem::Find(); audio && !pausedVolume_) {
    pausedVolume_ = audio->volume();
    audio->volume(0);
  }
  DelayedCall::CallAfterFrames(
      *this, [] { AdManager::RewardedAd().ShowAd("DefaultRewardedVideo"); }, kGrantFrames);
}

void LevelAdController::OnRewarded() {
  Log::Message("RewardedVideoAdRewarded");
  success = true;
  // Both reports schedule a check because either may come last. A check that finds the other flag
  // unset does nothing.
  ScheduleRewardCheck();
}

void LevelAdController::OnClosed() {
  Log::Message("Ad closed");
  closed = true;
  ScheduleRewardCheck();
  OnDisplayFailed();
}

// Also what a closed video does: the game's sound and the garage button come back.
void LevelAdController::OnDisplayFailed() {
  ResumeAudio();
  if (ResultScreenController* screen = ResultScreenController::I.get()) screen->EnableGarageButton(true);
  AdManager::RewardedAd().LoadAd();
}

void LevelAdController::ScheduleRewardCheck() {
  DelayedCall::CallAfterFrames(
      *this, [this] { RewardCheck(); }, kGrantFrames);
  AdManager::RewardedAd().LoadAd();
}

void LevelAdController::RewardCheck() {
  if (!success || !closed || !valid) return;
  // Spent before the grant, so a second scheduled check finds valid false and stops.
  valid = false;
  AchievementsManager::UpdateAchievementProgress(AchievementsManager::TenAdsWatched, 1);
  if (ResultScreenController* screen = ResultScreenController::I.get()) screen->OnDoubleForAdWatched();
  SendResultEvent();
}

// With levelUp the record already points at the next section, so this steps back one: (4, 2)
// becomes (4, 1), and (4, 1) becomes (3, 3), as a level has three sections. A finished game or a
// stage without a level-up keeps the record's pair.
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

// The saved volume is static, so the sound can be restored without an instance. Resetting it makes
// a second call harmless and lets the next video save afresh.
void LevelAdController::ResumeAudio() {
  if (!pausedVolume_) return;
  if (engine::AudioSystem* audio = engine::AudioSystem::Find()) audio->volume(*pausedVolume_);
  pausedVolume_.reset();
}

void LevelAdController::SetAdUI() {
  ResultScreenController* screen = ResultScreenController::I.get();
  if (!screen || !screen->cg_DoubleForAd) return;
  const bool show = AdReady() && !GameDataManager::ShowTutorial;
  screen->cg_DoubleForAd->gameObject().SetActive(show);
  // This has to follow SetActive: SetAdButtonText writes only while the offer is active in the
  // hierarchy.
  if (show) SetAdButtonText("0" + TextManager::coinTMP);
}

bool LevelAdController::AdReady() { return AdManager::IsAdReady(); }

bool LevelAdController::IsAdActive() {
  ResultScreenController* screen = ResultScreenController::I.get();
  return screen && screen->cg_DoubleForAd && screen->cg_DoubleForAd->gameObject().activeInHierarchy();
}

void LevelAdController::SetAdBtnInteractable(bool enabled) {
  // IsAdActive has already checked the screen and its group, so both can be dereferenced here.
  if (IsAdActive()) ResultScreenController::I->cg_DoubleForAd->interactable = enabled;
}

void LevelAdController::SetAdButtonText(const std::string& text) {
  if (IsAdActive() && ResultScreenController::I->txt_DoubleForAd)
    ResultScreenController::I->txt_DoubleForAd->text(text);
}
