#include "scenes/boot_scene.h"

#include "core/save/cloud_save_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/startup/init_load_splash.h"
#include "engine/core/core.h"

namespace scenes {

// The boot scene holds the persistent save manager with its cloud copy and the
// boot step. The save manager wakes before every other component of the scene
// (its execution order), so the boot step's subscription to
// SaveManager::OnSaveManagerFinished in its own Awake is not cleared away.
void BuildBootScene(engine::Scene& scene) {
  // The boot scene is the first scene of a run, loaded once.
  PlayerPrefsBridge::RuntimeInit();
  engine::GameObject& save = scene.CreateGameObject("SaveManager");
  save.AddComponent<SaveManager>();
  save.AddComponent<CloudSaveManager>();
  scene.CreateGameObject("InitLoadSplash").AddComponent<InitLoadSplash>();
}

}  // namespace scenes
