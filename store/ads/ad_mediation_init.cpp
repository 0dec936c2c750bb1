/*
 * Brings up the advertising SDK behind a waiting task of the scene loader. Awake settles which
 * instance survives, Start registers the task, and StartSdk waits for the answer and completes the
 * task on success, failure or silence alike. Only a successful start goes on to ask for the first
 * rewarded video.
 */
#include "store/ads/ad_mediation_init.h"

#include "core/startup/scene_loader.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "services/services.h"
#include "store/ads/ad_manager.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(AdMediationInit::Instance);

void AdMediationInit::Awake() {
  if (Instance) {
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // A key that is already set wins over the one in the settings.
  if (APP_KEY.empty()) APP_KEY = services::AdvertisingSettings::Load().appKey;
}

void AdMediationInit::Start() {
  // A copy must neither add a second waiting task nor start the SDK again.
  if (duplicate_) return;
  SceneLoader::RegisterWaitingTask();
  StartRoutine(StartSdk());
}

engine::Routine AdMediationInit::StartSdk() {
  auto& ads = services::Services::advertising();
  ads.onImpression.Subscribe(*this, [](const services::AdInfo& info) { AdManager::ImpressionSuccessEvent(info); });
  ads.SetPauseGame(true);
  auto started = ads.Start(APP_KEY);
  co_await AwaitServiceAnswer(started, timeLimitSeconds);
  if (!started.IsDone()) {
    Log::Error("Ad mediation: the SDK did not answer in time");
  } else if (!started.Get().ok) {
    Log::Error("Ad mediation failed to initialise: " + started.Get().name);
  } else {
    OnInitialized();
  }
  // Sits after all three branches, so each registered task is completed once.
  SceneLoader::CompleteWaitingTask();
}

void AdMediationInit::OnInitialized() {
  Log::State("Ad mediation initialised");
  auto& ad = AdManager::RewardedAd();
  // Subscribed before the load is asked for, so its answer cannot be missed.
  ad.onAdLoaded.Subscribe(*this, [](const services::AdInfo&) { Log::State("RewardedAd initialized"); });
  ad.onAdLoadFailed.Subscribe(*this, [](const services::AdError& e) { Log::Error(e.message); });
  ad.LoadAd();
}
