#include "core/startup/init_load_splash.h"

#include "core/save/save_manager.h"
#include "core/util/log.h"
#include "engine/core/engine.h"

void InitLoadSplash::Awake() {
  SaveManager::OnSaveManagerFinished.Subscribe(*this, [this] { LoadSplashScene(); });
}

void InitLoadSplash::OnDestroy() { SaveManager::OnSaveManagerFinished.UnsubscribeAll(*this); }

void InitLoadSplash::LoadSplashScene() {
  Log::State("Save loaded: opening the splash");
  engine::Engine::Current().scenes().LoadScene("splash");
}
