/*
 * Ties scene names to the functions that build them, so the rest of the game can open a scene by
 * its name. One call does it all: the product info and the menu's start-up listener first, then
 * the single scenes, then the groups with registration functions of their own, and last the hook
 * that supplies a scene's preparation steps.
 */
#include "scenes/scene_registry.h"

#include "engine/platform/platform.h"
#include "menu/menu_controller.h"
#include "scenes/boot_scene.h"
#include "scenes/boxes_demo_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/music_test_scene.h"
#include "scenes/obstacle_run_scene.h"
#include "scenes/physics_demo.h"
#include "scenes/quests_demo_scene.h"
#include "scenes/render_demo.h"
#include "scenes/scene_preparations.h"
#include "scenes/screen_demo_scenes.h"
#include "scenes/shop_demo_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/stage_scenes.h"
#include "scenes/ui_demo.h"
#include "scenes/zombie_demo.h"
#include "scenes/zombie_run_scene.h"

namespace scenes {

void RegisterAll(engine::SceneManager& manager) {
  // The name and version the settings window shows.
  engine::platform::SetProductInfo("Hill Horde", HH_PRODUCT_VERSION);
  MenuController::ListenToStartUp();
  // Keep this registration first: a scene registered above it would take index 0 and become the
  // one the game opens with.
  manager.Register("boot", BuildBootScene);
  manager.Register("splash", BuildSplashScene);
  manager.Register("menu", BuildMenuScene);
  manager.Register("menuToGameLoadingScene", BuildMenuToGameLoadingScene);
  manager.Register("gameToMenuLoadingScene", BuildGameToMenuLoadingScene);
  manager.Register("renderdemo", BuildRenderDemoScene);
  manager.Register("physicsdemo", BuildPhysicsDemoScene);
  manager.Register("uidemo", BuildUiDemoScene);
  manager.Register("lvl_test", BuildLvlTestScene);
  manager.Register("musictest", BuildMusicTestScene);
  manager.Register("zombiedemo", BuildZombieDemoScene);
  manager.Register("zombierun", BuildZombieRunScene);
  manager.Register("obstaclerun", BuildObstacleRunScene);
  RegisterShopDemoScenes(manager);
  RegisterQuestsDemoScenes(manager);
  RegisterBoxesDemoScenes(manager);
  RegisterScreenDemoScenes(manager);
  RegisterStageScenes(manager);
  // Stores the function, not a result: the steps are worked out when it is called with a scene's
  // name.
  ScenePreparation::stepsOf = PreparationOf;
}

}  // namespace scenes
