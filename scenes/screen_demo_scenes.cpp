#include "scenes/screen_demo_scenes.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/ui/rate_us_window.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "menu/garage/upgrade_panel_controller.h"
#include "menu/garage/upgrade_ui_object.h"
#include "menu/map/map_controller.h"
#include "menu/menu_controller.h"
#include "progression/chests/chests_manager.h"
#include "progression/collection/collection_garage.h"
#include "progression/collection/collection_manager.h"
#include "progression/passes/steel_pass_window.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/stage_scenes.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/game_controller.h"
#include "stage/run/stage_triggers.h"
#include "store/offers/welcome_offer_controller.h"

namespace scenes {
namespace {

enum class Show {
  Upgrades,
  Map,
  LevelUp,
  CarDrop,
  Passes,
  Collection,
  MapChest,
  Settings,
  Reset,
  Quit,
  RateUs,
};

using Kind = GameDataManager::CarUpgrade;
using CardType = CollectionCardData::CollectionCardType;

// The progress a screen needs, written before the menu reads it.
void WriteStateFor(Show show) {
  PlayerPrefsX::SetBool("completedMapTutorial", true);
  PlayerPrefsX::SetBool("HasSeenSurvivorsPopup", true);
  PlayerPrefsBridge::SetInt("coins", 4800);
  // Its first visit is a screen of its own (shopdemo_welcome_big), not a cover over these.
  PlayerPrefsX::SetBool(WelcomeOfferController::kForcedKey, true);
  switch (show) {
    case Show::LevelUp:
      WriteProgress(2, 1);
      GameController::isLevelUp = true;
      break;
    case Show::CarDrop:
      WriteProgress(2, 1);
      break;
    case Show::Reset:
      WriteProgress(16, 3, true);  // the reset is offered once the game is finished
      break;
    case Show::Map:
      WriteProgress(3, 2);
      break;
    default:
      WriteProgress(1, 3);
      break;
  }
}

// A few zombies and a survivor met, so the window shows counted, grey and new cards.
void MeetSomeCards() {
  for (int i = 0; i < 4; ++i) CollectionManager::SetCollectibleAmountPlusOne(CardType::Zombie, 0, "Green");
  CollectionManager::SetCollectibleAmountPlusOne(CardType::Zombie, 1, "Yeti");
  CollectionManager::SetCollectibleAmountPlusOne(CardType::Zombie, 3, "Brown");
  CollectionManager::SetCollectibleAmountPlusOne(CardType::Survivor, -1, "survivor_2");
}

// Every chest of 1-1 broken: its panel on the map offers the reward.
void BreakChestsOfFirstStage() {
  if (!ChestsManager::I) return;
  const int total = ChestsManager::I->GetSectionTotalChests(1, 1);
  for (int i = 0; i < total; ++i) PlayerPrefsBridge::SetInt(ChestsManager::ChestDestroyedKey(1, 1, i), 1);
}

class MenuScreenDirector : public engine::Component {
 public:
  Show show = Show::Map;

  void Start() override {
    // Before the map sets its chest panels up, which it does while the menu opens.
    if (show == Show::MapChest) BreakChestsOfFirstStage();
    StartRoutine(Run());
  }

 private:
  engine::Routine Run() {
    co_await engine::Until{[] { return MenuController::I && !MenuController::I->opening().empty(); }};
    co_await engine::Frames(20);  // the opening fade is out
    if (!MenuController::I) co_return;
    Open(*MenuController::I);
  }

  void Open(MenuController& menu) {
    switch (show) {
      case Show::Upgrades:
        if (auto* panel = UpgradePanelController::I.get()) {
          if (auto* card = panel->GetUpgradeUIObject(Kind::Engine)) card->OnClick();
        }
        break;
      case Show::Map:
        menu.MapIn();
        break;
      case Show::CarDrop:
        // Back from the map after a level-up: the new car falls in.
        MenuController::dropCar = 1;
        menu.MapIn();
        StartRoutine(BackToGarage());
        break;
      case Show::Passes:
        if (SteelPassWindow::I) SteelPassWindow::I->ShowWindow();
        break;
      case Show::Collection:
        MeetSomeCards();
        if (CollectionGarage::I) CollectionGarage::I->ShowWindow();
        break;
      case Show::Settings:
        menu.SettingsWindowIn();
        break;
      case Show::Reset:
        menu.SettingsWindowIn();
        StartRoutine(AfterSettings([](MenuController& m) { m.ResetProgressPressed(); }));
        break;
      case Show::Quit:
        menu.ShowQuitWindow();
        break;
      case Show::RateUs:
        if (RateUsWindow::I) RateUsWindow::I->ShowRateUs();
        break;
      case Show::LevelUp:
      case Show::MapChest:
        break;  // the menu opens on these by itself
    }
  }

  engine::Routine BackToGarage() {
    co_await engine::RealSeconds(1.2f);
    if (MenuController::I) MenuController::I->MapOut();
  }

  template <class Action>
  engine::Routine AfterSettings(Action action) {
    co_await engine::RealSeconds(0.8f);
    if (MenuController::I) action(*MenuController::I);
  }
};

void BuildMenuScreen(engine::Scene& scene, Show show) {
  WriteStateFor(show);
  BuildMenuScene(scene);
  // A chest reward waiting when the menu opens on the map starts the map's chest onboarding.
  if (show == Show::MapChest) GameController::justShowMap = true;
  scene.CreateGameObject("ScreenDemo").AddComponent<MenuScreenDirector>().show = show;
}

enum class StageShow { Pause, TutorialHint };

class StageScreenDirector : public engine::Component {
 public:
  StageShow show = StageShow::Pause;

  void Start() override { StartRoutine(Run()); }

 private:
  engine::Routine Run() {
    // The opening fade is out and the car has landed on the road.
    co_await engine::RealSeconds(show == StageShow::Pause ? 1.5f : 0.5f);
    LevelUIController* hud = LevelUIController::I.get();
    if (!hud) co_return;
    if (show == StageShow::Pause) {
      hud->CallPauseMenu();
    } else {
      hud->GasDown();  // the gas hint goes, as it does when the player drives off
      co_await engine::RealSeconds(0.5f);
      TurboTutorialTrigger::Triggered.Invoke();
    }
  }
};

void BuildStageScreen(engine::Scene& scene, const std::string& stage, StageShow show) {
  BuildStage(scene, stage);
  scene.CreateGameObject("ScreenDemo").AddComponent<StageScreenDirector>().show = show;
}

}  // namespace

void WriteProgress(int level, int section, bool finished) {
  for (int l = 1; l <= 16; ++l) {
    for (int s = 1; s <= 3; ++s) {
      if (l < level || (l == level && s <= section))
        PlayerPrefsX::SetBool(fmt::format("level_{}_{}unlocked", l, s), true);
    }
    if (l <= level) PlayerPrefsX::SetBool(fmt::format("level{}unlocked", l), true);
  }
  PlayerPrefsBridge::SetInt("actualStageId", level);
  PlayerPrefsBridge::SetInt("actualSectionId", section);
  PlayerPrefsBridge::SetInt("actualCarIndex", level - 1);
  std::vector<bool> cars(16, false);
  std::fill(cars.begin(), cars.begin() + std::clamp(level, 1, 16), true);
  PlayerPrefsX::SetBoolArray("unlockedCars", cars);
  if (!finished) return;
  PlayerPrefsX::SetBool("isGameFinished", true);
  // Every car's upgrades stored, or the load takes a car without them for one an update added.
  for (int car = 0; car < 16; ++car) {
    if (!PlayerPrefsBridge::HasKey(fmt::format("car{}", car)))
      PlayerPrefsX::SetIntArray(fmt::format("car{}", car), std::vector<int>(8, 0));
  }
}

void RegisterScreenDemoScenes(engine::SceneManager& manager) {
  const std::pair<const char*, Show> menus[] = {
      {"menu_upgrades", Show::Upgrades}, {"menu_map", Show::Map},           {"menu_levelup", Show::LevelUp},
      {"menu_cardrop", Show::CarDrop},   {"menu_passes", Show::Passes},     {"menu_collection", Show::Collection},
      {"menu_mapchest", Show::MapChest}, {"menu_settings", Show::Settings}, {"menu_reset", Show::Reset},
      {"menu_quit", Show::Quit},         {"menu_rateus", Show::RateUs},
  };
  for (auto [name, show] : menus) {
    manager.Register(name, [show](engine::Scene& s) { BuildMenuScreen(s, show); });
  }
  manager.Register("lvl_1_1_pause", [](engine::Scene& s) { BuildStageScreen(s, "lvl_1_1", StageShow::Pause); });
  manager.Register("lvl_tutorial_hint",
                   [](engine::Scene& s) { BuildStageScreen(s, "lvl_tutorial", StageShow::TutorialHint); });
}

}  // namespace scenes
