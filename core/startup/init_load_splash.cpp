/*
 * Starts preparing the splash while the save loads, and opens the splash scene when the save
 * manager's finished event fires.
 */
#include "core/startup/init_load_splash.h"

#include "core/save/save_manager.h"
#include "core/startup/scene_preparation.h"
#include "core/util/log.h"
#include "engine/core/engine.h"

void InitLoadSplash::Awake() {
  SaveManager::OnSaveManagerFinished.Subscribe(*this, [this] { LoadSplashScene(); });
  // The frames the save takes to load make the splash's pictures meanwhile.
  StartRoutine(ScenePreparation::RunOneAFrame(ScenePreparation::StepsOf("splash")));
}

// The handler captures this, so it must be gone from the event before the component is.
void InitLoadSplash::OnDestroy() { SaveManager::OnSaveManagerFinished.UnsubscribeAll(*this); }

void InitLoadSplash::LoadSplashScene() {
  Log::State("Save loaded: opening the splash");
  engine::Engine::Current().scenes().LoadScene("splash");
}
