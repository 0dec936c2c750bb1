/*
 * Assembles the whole menu scene. Start-up state comes first, so the controllers find a progress
 * record and texts even when the scene is launched directly. Then the sound board, the controllers
 * and four canvases are created and bundled into one MenuBuild, which goes to the area builders in
 * turn. Their order matters: areas share canvases, where later elements lie on top, and some
 * search the scene for objects that earlier areas made.
 */
#include "scenes/menu/menu_scene.h"

#include "art/menu/menu_art.h"
#include "art/ui_parts.h"
#include "core/audio/sound_manager.h"
#include "core/data/balance_manager.h"
#include "core/data/fetch_remote_config.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_x.h"
#include "core/text/text_manager.h"
#include "core/ui/game_input.h"
#include "engine/core/game_object.h"
#include "progression/chests/chests_manager.h"
#include "progression/collection/collection_manager.h"
#include "progression/quests/quest_pass_manager.h"
#include "scenes/menu/chest_panels.h"
#include "scenes/menu/collection_window.h"
#include "scenes/menu/menu_build.h"
#include "scenes/sound_boards.h"
#include "scenes/ui_build.h"
#include "store/boxes/box_reward_generator.h"
#include "store/shop/iap_manager.h"

namespace scenes {
namespace {

using namespace menu_build;

engine::ui::RectTransform& MenuCanvas(engine::Scene& scene, const char* name, int order,
                                      engine::Ref<engine::ui::Canvas>* scaler) {
  auto& rt = ui_build::MakeCanvas(scene, name, order);
  if (scaler) *scaler = rt.gameObject().GetComponent<engine::ui::Canvas>();
  return rt;
}

// Started on its own (--scene menu) there is no boot scene or splash to make the
// progress record, load the wallet and read the texts; a development run does it here.
void EnsureStartUpState(engine::Scene& scene) {
  CollectionManager::Ensure(scene);
  // The quest record survives scene changes, so without this check a later visit to the menu would
  // add a second one.
  if (!QuestPassManager::I) {
    auto& pass = scene.CreateGameObject("QuestPassManager");
    engine::DontDestroyOnLoad(pass);
    pass.AddComponent<QuestPassManager>().LoadData();
  }
  // After a normal start the manager exists and the rest is skipped; the collection and the quest
  // pass are ensured above in either case.
  if (GameDataManager::I) return;
  auto& gdm = scene.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
  gdm.gameData = GameData::Load();
  gdm.gameDataSet = true;
  PlayerPrefsX::SetBool("showTutorial", false);
  gdm.LoadGameData();
  BalanceManager::LoadBalance();
  SoundManager::LoadSoundSettings();
  TextManager::EnsureTexts();
  if (!IAPManager::I) scene.CreateGameObject("IAPManager").AddComponent<IAPManager>();
  if (!BoxRewardGenerator::I) scene.CreateGameObject("BoxRewardGenerator").AddComponent<BoxRewardGenerator>();
  // The remote values too (the welcome offer's time is one), as the splash asks for them.
  scene.CreateGameObject("FetchRemoteConfig").AddComponent<FetchRemoteConfig>();
}

#ifdef HH_DEV_TOOLS
// The developer's shortcut through the game: coins and every stage.
void BuildCheatButton(MenuBuild& b) {
  auto& rt = At("HaxButton", b.barCanvas, {1, 0}, {-56, 56}, {72, 72});
  RoundButton(rt, "round_steel", "icon_star", OnMenu(b.menu, &MenuController::HAX), 0.6f);
  rt.gameObject().GetComponent<engine::ui::Image>()->color.a = 0.6f;
}
#endif

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
  EnsureStartUpState(scene);
  ui_build::RegisterCurrencySprites();
  MenuMusicController& sound = AddMenuSoundBoard(scene);
  auto& menu = scene.CreateGameObject("MenuController").AddComponent<MenuController>();
  scene.CreateGameObject("ChestsManager").AddComponent<ChestsManager>();
  auto& fuel = scene.CreateGameObject("FuelController").AddComponent<FuelController>();
  auto& texts = scene.CreateGameObject("MenuTextController").AddComponent<MenuTextController>();
  auto& labels = texts.gameObject().AddComponent<MenuLabels>();
  menu.iarBackButton = GameInput::kBack;

  // The orders 0, 10, 30 and 100 leave room for the map's canvas at 20, between the bars and the
  // windows.
  auto& carCanvas = MenuCanvas(scene, "CarCanvas", 0, &menu.carCanvas);
  auto& barCanvas = MenuCanvas(scene, "TopBottomAndBottomBarCanvas", 10, &menu.topBottomAndBottomBarCanvas);
  auto& windowCanvas = MenuCanvas(scene, "WindowCanvas", 30, &menu.windowCanvasScaler);
  auto& fadeCanvas = MenuCanvas(scene, "FadeCanvas", 100, nullptr);

  // The values are matched to the fields by position, and the four canvases share a type, so
  // swapping two would compile and build on the wrong canvas. b lives just for this function:
  // callbacks must not capture it.
  MenuBuild b{scene, menu, fuel, texts, sound, labels, carCanvas, barCanvas, windowCanvas, fadeCanvas};
  BuildGarage(b);
  BuildPlayPanel(b);
  BuildChestsUI(b);
  BuildSideButtons(b);
  BuildCollectionButton(b);
  BuildTopBar(b);
#ifdef HH_DEV_TOOLS
  BuildCheatButton(b);
#endif
  BuildFadersAndBanner(b);
  BuildUpgradePanel(b);
  BuildQuestWindowArea(b);
  BuildSteelPassArea(b);
  // The map looks up the upgrade row, the garage floor and the steel pass's manager while it is
  // built, so those areas must stay above it.
  BuildMap(b);
  BuildRateUsWindow(b);
  BuildShop(b);
  BuildCrossPromo(b);
  BuildBoxes(b);
  WireQuests(b);
  BuildSettingsWindow(b);
  BuildQuitAndResetWindows(b);
}

}  // namespace scenes
