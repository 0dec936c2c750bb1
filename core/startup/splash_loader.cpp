#include "core/startup/splash_loader.h"

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_x.h"
#include "core/startup/scene_controller.h"
#include "core/startup/service_wait.h"
#include "core/text/text_manager.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/tween/tweens.h"
#include "services/services.h"

namespace tw = engine::tween;

void SplashLoader::Awake() {
  TextManager::InitLanguage();
  engine::platform::SetScreenSleepAllowed(false);
}

void SplashLoader::Start() { StartRoutine(StartUp()); }

engine::Routine SplashLoader::StartUp() {
  // The wipe of a pending tutorial comes first, so the start-up tasks (which
  // begin 0.5 s from now) never load a record that is about to be wiped, however
  // long the readiness check takes.
  GameDataManager::LoadTutorial();
  auto check = services::Services::secondAnalytics().CheckDependencies();
  co_await AwaitServiceAnswer(check);
  if (!check.IsDone()) {
    Log::Error("Second analytics: the dependency check did not answer in time");
  } else if (check.Get().ok) {
    engine::LogInfo("Second analytics is ready: all dependencies available");
  } else {
    Log::Error("Second analytics: could not resolve all dependencies: " + check.Get().name);
  }
  engine::time().targetFrameRate = TargetFrameRateFor(engine::platform::SystemMemoryMB());
  engine::time().fixedDeltaTime = 0.016666668f;
  if (quorvelLogoImg) quorvelLogoRT = quorvelLogoImg->gameObject().GetComponent<engine::ui::RectTransform>();
  StartQuorvelLogoAnimation();
}

void SplashLoader::StartQuorvelLogoAnimation() {
  // A player who finished the tutorial stage and left before the garage's part
  // goes on in the garage rather than driving it again.
  const bool tutorial = PlayerPrefsX::GetBool("showTutorial", true) && !GameDataManager::TutorialStageFinished();
  Log::State(std::string("Splash: next scene ") + (tutorial ? "lvl_tutorial" : "menu"));
  engine::Ref<SplashLoader> self = this;
  auto handOver = [self, tutorial] {
    if (!self) return;
    if (tutorial) {
      self->LoadTutorialScene();
    } else {
      self->LoadMainMenu();
    }
  };
  if (quorvelLogoImg) {
    tw::FadeAlpha(*quorvelLogoImg, 0, 0.6f).SetDelay(2.6f).OnComplete(handOver);
  } else {
    tw::DelayedCall(*this, kLogoSeconds, handOver);
  }
  // A silent timer: at 0.3 s the sound rings and the logo grows in.
  tw::Float(0, 1, 0.3f, [](float) {}).SetEase(tw::Ease::Linear).SetTarget(*this).OnComplete([self] {
    if (!self) return;
    if (self->audioSource && self->audioSource->clip) self->audioSource->PlayOneShot(self->audioSource->clip, 0.5f);
    if (self->quorvelLogoRT) tw::Scale(self->quorvelLogoRT->transform(), 0.8f, 0.8f).SetDelay(0.3f);
    if (self->quorvelLogoImg) tw::FadeAlpha(*self->quorvelLogoImg, 1, 0.8f).SetDelay(0.3f);
  });
}

void SplashLoader::LoadMainMenu() {
  SceneController::sceneToLoad = "menu";
  if (sceneLoader) sceneLoader->LoadScene();
}

void SplashLoader::LoadTutorialScene() {
  SceneController::sceneToLoad = "lvl_tutorial";
  if (sceneLoader) sceneLoader->LoadScene();
}
