#include "scenes/boot_scene.h"

#include "core/save/cloud_save_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "engine/core/core.h"

namespace scenes {

// The boot scene holds the persistent save manager with its cloud copy. It wakes before every other
// component of the scene (its execution order), so the boot step that opens the
// splash can subscribe to SaveManager::OnSaveManagerFinished in its own Awake.
void BuildBootScene(engine::Scene& scene) {
  // The boot scene is the first scene of a run, loaded once.
  PlayerPrefsBridge::RuntimeInit();
  engine::GameObject& save = scene.CreateGameObject("SaveManager");
  save.AddComponent<SaveManager>();
  save.AddComponent<CloudSaveManager>();
}

}  // namespace scenes
