/*
 * Runs a loading screen: LoadScene takes the target from SceneController and starts LoadAsync,
 * which waits for registered start-up tasks, loads the scene in the background while preparing its
 * assets, and then lets it open. The task counters are static and Awake sets both to 0, so a
 * registration counts only when made after it. The bar, tip text and fade overlay are optional,
 * and each use checks for them.
 */
#include "core/startup/scene_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/save/player_prefs_bridge.h"
#include "core/startup/scene_controller.h"
#include "core/startup/scene_preparation.h"
#include "core/text/text_manager.h"
#include "core/util/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(SceneLoader::_waitForTasks, SceneLoader::_completedTasks);

namespace {

// Not approximately equal: apart by more than a millionth of the larger, or by a few smallest floats.
bool Differs(float a, float b) {
  // The second term keeps the tolerance above zero when both values are 0; otherwise >= would call
  // them different.
  float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
  return std::fabs(a - b) >= tolerance;
}

double RealNow() { return engine::time().realtimeSinceStartup; }

constexpr const char* kFallbackScene = "menu";

}  // namespace

void SceneLoader::RegisterWaitingTask() {
  ++_waitForTasks;
  Log::State("Registered waiting task");
}

void SceneLoader::CompleteWaitingTask() {
  ++_completedTasks;
  Log::State("Completed waiting task");
}

void SceneLoader::Awake() {
  _waitForTasks = 0;
  _completedTasks = 0;
}

void SceneLoader::Start() {
  if (loadOnStart) LoadScene();
}

void SceneLoader::LoadScene() {
  // A scale left at 0 by a pause would hold up the closing fade wait, which counts game time.
  engine::time().timeScale = 1;
  SetBar(0);
  if (tipText) tipText->text(GetRandomTip());
  sceneToLoad = SceneController::sceneToLoad;
  if (fadeOverlay) fadeOverlay->gameObject().SetActive(true);
  currentScene = engine::Engine::Current().scenes().active().name();
  StartRoutine(LoadAsync(sceneToLoad));
}

std::string SceneLoader::GetRandomTip() {
  const auto& tips = TextManager::tips;
  if (tips.empty()) return "";
  // A single tip returns here because the redraw below could never end once that tip was the last
  // one shown.
  if (tips.size() < 2) return tips.front();
  int last = PlayerPrefsBridge::GetInt("LastTip", -1);
  int n = static_cast<int>(tips.size());
  int index = engine::Random::Global().Range(0, n);
  while (index == last) index = engine::Random::Global().Range(0, n);
  PlayerPrefsBridge::SetInt("LastTip", index);
  return tips[index];
}

// The name is taken by value: the routine outlives the call that started it and may replace the
// name with the fallback.
engine::Routine SceneLoader::LoadAsync(std::string sceneName) {
  // No time-out here: each start-up service limits its own wait.
  if (_completedTasks < _waitForTasks) {
    Log::State(
        fmt::format("SceneLoader: {} waits for {} start-up task(s)", sceneName, _waitForTasks - _completedTasks));
  }
  while (_completedTasks < _waitForTasks) co_await engine::EndOfFrame{};
  Log::State("SceneLoader: loading " + sceneName);
  ShowLoadingVisuals();
  // Taken after the wait for tasks, so that wait does not shorten the menu's pause.
  const double loadStart = RealNow();
  co_await engine::NextFrame{};

  FadeIn();
  SceneController::backgroundLoadingPriority = SceneController::LoadingPriority::High;
  operation = engine::Engine::Current().scenes().LoadSceneAsync(sceneName);
  if (operation->failed && sceneName != kFallbackScene) {
    // A loading screen must never wait for a scene that cannot come: the menu always can.
    Log::Error(fmt::format("SceneLoader: {} can't be loaded; loading {} instead", sceneName, kFallbackScene));
    sceneName = kFallbackScene;
    sceneToLoad = sceneName;
    operation = engine::Engine::Current().scenes().LoadSceneAsync(sceneName);
  }
  if (operation->failed) co_return;  // not even the menu: the engine has logged it
  // Keeps the loaded scene from opening until the steps and the closing pause are done.
  operation->allowSceneActivation = false;
  float lastProgress = 0;
  const float cap = ProgressCap(sceneName);
  // The target's pictures and sounds are made here, a step a frame, so the
  // frame that builds it has little left to do.
  std::vector<ScenePreparation::Step> steps = ScenePreparation::StepsOf(sceneName);
  size_t stepsDone = 0;
  // Both must finish: a quick load still waits for the remaining steps, and a slow one goes on
  // after the last step.
  while (!DoneLoading() || stepsDone < steps.size()) {
    if (stepsDone < steps.size()) ScenePreparation::Run(steps[stepsDone++]);
    float progress = operation->progress;
    if (Differs(progress, lastProgress)) {
      SetBar(std::clamp(progress, 0.f, cap));
      lastProgress = progress;
    }
    co_await engine::NextFrame{};
  }

  float pause = waitOnLoadEnd;
  if (sceneName == "menu") {
    ShowCompletionVisuals();
    // With waitOnLoadEnd at 2 s, a load of 1.5 s leaves 0.5 s to wait, and a load of 3 s leaves
    // the minimum of 0.25 s. Other scenes wait the full waitOnLoadEnd.
    pause = std::max(0.25f, waitOnLoadEnd - static_cast<float>(RealNow() - loadStart));
  }
  co_await engine::RealSeconds{pause};

  operation->allowSceneActivation = true;
  FadeOut();
  co_await engine::Seconds{fadeOutDuration};
}

// Progress of 0.9 already counts as loaded, since LoadAsync asks while it is still holding
// activation back.
bool SceneLoader::DoneLoading() const { return operation && (operation->isDone || operation->progress >= 0.9f); }

void SceneLoader::FadeIn() {
  if (fadeOverlay) engine::tween::FadeAlpha(*fadeOverlay, 0, fadeInDuration);
}

// Alpha 1 covers the screen again, after FadeIn took it to 0 to show the loading screen.
void SceneLoader::FadeOut() {
  if (fadeOverlay) engine::tween::FadeAlpha(*fadeOverlay, 1, fadeOutDuration);
}

void SceneLoader::ShowLoadingVisuals() { SetBar(0); }
void SceneLoader::ShowCompletionVisuals() { SetBar(1); }

void SceneLoader::SetBar(float fill) {
  if (progressBar) progressBar->fillAmount = fill;
}
