#pragma once

// The "menu" scene on a headless engine, with a progress record on a started
// store, for the tests that look at the menu as a player would.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/audio/sound_manager.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_x.h"
#include "core/save/testing/started_save.h"
#include "core/text/text_manager.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "menu/fuel/fuel_controller.h"
#include "menu/menu_controller.h"
#include "scenes/scene_registry.h"
#include "services/service_script.h"
#include "services/services.h"
#include "stage/run/game_controller.h"
#include "store/shop/iap_manager.h"

namespace menu_testing {

class MenuWorld {
 public:
  /// Without `startSave` the test boots the game itself (the boot scene makes the store).
  explicit MenuWorld(bool startSave = true) {
    services::ServiceScript::Clear();
    services::Services::Reset();
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    scenes::RegisterAll(world.scenes());
    GameController::isLevelUp = GameController::justShowMap = false;
    MenuController::dropCar = -1;
    BalanceManager::coins = BalanceManager::gems = 0;
    SoundManager::musicVolume = SoundManager::soundVolume = 1;
    IAPManager::I = nullptr;
    if (!startSave) return;
    save_testing::StartSaveManager(world);
    PlayerPrefsX::SetBool("showTutorial", false);
    GameDataManager::ShowTutorial = false;
  }
  ~MenuWorld() { IAPManager::I = nullptr; }
  /// For a test that boots the game itself: the save file of a player who
  /// finished the tutorial and holds 345 coins.
  void WriteTutorialDoneSave() {
    std::ofstream f(world.dataDir() / "savedata.json");
    f << R"({"ints": {"_keys": ["showTutorial", "coins"], "_values": [0, 345]},
             "floats": {"_keys": [], "_values": []}, "strings": {"_keys": [], "_values": []},
             "lastSaveTimestamp": "2026-06-01T10:00:00.0000000Z"})";
  }
  MenuWorld(const MenuWorld&) = delete;
  MenuWorld& operator=(const MenuWorld&) = delete;

  /// The purchase holder as the splash leaves it; true when the store came up.
  bool StartStore() {
    auto& iap = world.CreateGameObject("IAPManager").AddComponent<IAPManager>();
    return world.RunUntil([&] { return iap._waitingTaskFinished; }, 120) && iap._isInitialized;
  }

  /// The progress record as the splash leaves it, after `prepare` wrote the store.
  GameDataManager& Record() {
    if (GameDataManager::I) return *GameDataManager::I;
    auto& gdm = world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
    gdm.LoadGameData();
    BalanceManager::LoadBalance();
    SoundManager::LoadSoundSettings();
    return gdm;
  }
  void Language(int index) {
    TextManager::languageIdx = index;
    TextManager::ChangeLanguage(index);
  }
  /// Loads the menu and runs until it has opened.
  MenuController& OpenMenu() {
    Record();
    if (!IAPManager::I) StartStore();
    world.LoadScene("menu");
    world.RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 600);
    world.RunFrames(20);  // the opening fade is out
    return *MenuController::I;
  }
  void RunSeconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

  /// Writes the next frame as a PNG in the data folder, kept in $HILLHORDE_KEEP_SHOTS when set.
  std::filesystem::path Shot(const std::string& name) {
    auto path = world.dataDir() / name;
    engine::render::RenderSystem::Get().RequestScreenshot(path.string());
    world.RunFrames(1);
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
      std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return path;
  }

  engine::testing::HeadlessWorld world;
};

}  // namespace menu_testing
