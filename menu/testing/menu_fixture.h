#pragma once

// A menu controller on a headless engine with the few scene parts a test
// needs, a progress record on a started store, and stubs for the parts other
// areas build (each stub counts its calls).

#include <functional>
#include <map>
#include <string>

#include "core/audio/sound_manager.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/save/testing/started_save.h"
#include "core/text/text_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/ui_test_support.h"
#include "menu/fuel/fuel_controller.h"
#include "menu/menu_controller.h"
#include "services/service_script.h"
#include "services/services.h"
#include "stage/run/game_controller.h"

namespace menu_testing {

class MenuFixture {
 public:
  explicit MenuFixture(int width = 1920, int height = 1080) : ui(width, height) {
    services::ServiceScript::Clear();
    services::Services::Reset();
    GameController::isLevelUp = GameController::justShowMap = false;
    MenuController::dropCar = -1;
    BalanceManager::coins = BalanceManager::gems = 0;
    SoundManager::musicVolume = SoundManager::soundVolume = 1;
    TextManager::languageIdx = 0;
    save_testing::StartSaveManager(ui.world);
    PlayerPrefsX::SetBool("showTutorial", false);
    GameDataManager::ShowTutorial = false;
  }

  /// The progress record as the splash leaves it (call after writing the store).
  GameDataManager& Record() {
    if (GameDataManager::I) return *GameDataManager::I;
    auto& gdm = ui.world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
    gdm.LoadGameData();
    return gdm;
  }

  /// The controller with its faders, windows and Play button; `wire` sets hooks before it starts.
  MenuController& Build(const std::function<void(MenuController&)>& wire = nullptr) {
    Record();
    engine::BuildScope scope;
    auto& go = ui.world.CreateGameObject("MenuController");
    menu = &go.AddComponent<MenuController>();
    fuel = &ui.world.CreateGameObject("FuelController").AddComponent<FuelController>();
    menu->topFader = Fader("TopFader", true);
    menu->menuFader = Fader("MenuFader", false);
    menu->windowFader = Fader("WindowFader", false);
    menu->windowFader2 = Fader("WindowFader2", false);
    menu->settingsWindow = Window("SettingsWindow");
    menu->quitWindow = Window("QuitWindow");
    menu->resetWindow = Window("ResetWindow");
    menu->noInternetWindow = ui.Box("NoInternet", {0, 1550}, {800, 120});
    auto& play = ui.Picture("PlayButton", {600, 0}, {300, 120});
    menu->playBtn = play.gameObject().AddComponent<engine::ui::Button>();
    menu->playBtnBg = ui.Box("PlayPanel", {600, 0}, {600, 700});
    menu->iarBackButton = "Back";
    if (wire) wire(*menu);
    return *menu;
  }

  /// Runs until the menu has opened (or `frames` ran out).
  bool RunToOpening(int frames = 120) {
    return ui.world.RunUntil([this] { return !menu->opening().empty(); }, frames);
  }
  void RunSeconds(float s) { ui.world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

  /// A stub that counts its calls under `name`.
  std::function<void()> Count(const std::string& name) {
    return [this, name] { ++calls[name]; };
  }

  engine::ui::test::UiWorld ui;
  MenuController* menu = nullptr;
  FuelController* fuel = nullptr;
  std::map<std::string, int> calls;

 private:
  engine::Ref<engine::ui::Image> Fader(const std::string& name, bool shown) {
    auto& img = ui.Picture(name, {0, 0}, {1920, 1080}, engine::Color::black());
    img.gameObject().SetActive(shown);
    return img;
  }
  engine::Ref<engine::ui::RectTransform> Window(const std::string& name) {
    auto& rt = ui.Box(name, {0, 900}, {1000, 700});
    rt.gameObject().SetActive(false);
    return rt;
  }
};

}  // namespace menu_testing
