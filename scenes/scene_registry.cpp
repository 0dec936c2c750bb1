#include "scenes/scene_registry.h"

#include "scenes/boot_scene.h"

namespace scenes {

void RegisterAll(engine::SceneManager& manager) { manager.Register("boot", BuildBootScene); }

}  // namespace scenes
