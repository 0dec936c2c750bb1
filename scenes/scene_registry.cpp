#include "scenes/scene_registry.h"

#include "scenes/boot_scene.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/physics_demo.h"
#include "scenes/render_demo.h"
#include "scenes/ui_demo.h"

namespace scenes {

void RegisterAll(engine::SceneManager& manager) {
  manager.Register("boot", BuildBootScene);
  manager.Register("renderdemo", BuildRenderDemoScene);
  manager.Register("physicsdemo", BuildPhysicsDemoScene);
  manager.Register("uidemo", BuildUiDemoScene);
  manager.Register("lvl_test", BuildLvlTestScene);
}

}  // namespace scenes
