// A start without a window: the saved record, the wallet and the texts of the
// system language are loaded the way the splash and the start-up queue do it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/save/save_manager.h"
#include "core/startup/long_task_manager.h"
#include "core/text/text_manager.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "progression/achievements/achievements_manager.h"
#include "services/services.h"

namespace {

// The load sequence's data steps, as a start-up task that also reports the achievements.
struct DataLoad : LongTask {
  void Awake() override {
    AchievementsManager::HearProgressRecord(*this);
    LongTaskManager::SubscribeTask(*this);
  }
  void Init() override { StartRoutine(Load()); }
  engine::Routine Load() {
    BalanceManager::LoadBalance();
    co_await engine::EndOfFrame{};
    GameDataManager::I->LoadGameData();
    co_await engine::Frames{3};
    AchievementsManager::Initialize();
    loaded = true;
  }
};

TEST(HeadlessStart, LoadsTheRecordTheWalletAndTheTextsOfTheSystemLanguage) {
  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
  services::Services::Reset();
  PlayerPrefsBridge::RuntimeInit();
  LongTaskManager::plugins.clear();  // a queue an earlier start left behind
  LongTaskManager::Loaded = false;

  // An earlier run left a save file.
  auto* save = &world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
  world.RunFrames(1);
  PlayerPrefsX::SetBool("showTutorial", false);
  PlayerPrefsBridge::SetInt("coins", 1234);
  PlayerPrefsBridge::SetInt("gems", 56);
  PlayerPrefsBridge::SetInt("actualCarIndex", 1);
  PlayerPrefsBridge::SetInt("actualStageId", 2);
  PlayerPrefsBridge::SetInt("actualSectionId", 3);
  PlayerPrefsX::SetBoolArray("unlockedCars", std::vector<bool>{true, true});
  PlayerPrefsX::SetIntArray("car1", std::vector<int>{1, 1, 0, 0, 2, 0, 0, 0});
  ASSERT_TRUE(save->SaveToDisk());

  // This start: a new save manager reads the file; the splash sets the language.
  engine::Destroy(save->gameObject());
  world.RunFrames(1);
  PlayerPrefsBridge::SetInt("coins", 0);  // memory of the old run is gone once the file is read again
  world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
  world.RunFrames(1);
  setenv("HILLHORDE_LANGUAGE", "it", 1);
  TextManager::InitLanguage();
  unsetenv("HILLHORDE_LANGUAGE");
  GameDataManager::LoadTutorial();
  world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
  world.CreateGameObject("GameController").AddComponent<DataLoad>();
  world.CreateGameObject("LongTaskManager").AddComponent<LongTaskManager>();
  ASSERT_TRUE(world.RunUntil([] { return LongTaskManager::Loaded; }, 300));

  EXPECT_EQ(TextManager::languageIdx, 4);
  EXPECT_EQ(TextManager::playText, "GIOCA");
  EXPECT_EQ(TextManager::tips.size(), 16u);
  EXPECT_EQ(BalanceManager::coins, 1234);
  EXPECT_EQ(BalanceManager::gems, 56);
  auto& gdm = *GameDataManager::I;
  EXPECT_EQ(gdm.CarID(), 1);
  EXPECT_EQ(gdm.LevelID(), 2);
  EXPECT_EQ(gdm.SectionID(), 3);
  EXPECT_EQ(gdm.GetCarUpgradeLevel(1, GameDataManager::CarUpgrade::Fuel), 2);
  EXPECT_EQ(gdm.UnlockedLevelsCount(), 2);
  EXPECT_EQ(gdm.gameData.carCount, 16);
  EXPECT_EQ(gdm.GetCurrentLevelFuelCost(), gdm.gameData.fuelCosts[5]);
  EXPECT_TRUE(log.Contains("LoadTutorial: False"));
  EXPECT_TRUE(log.Contains("PluginInit:GameController"));
  EXPECT_TRUE(
      log.Contains("[ACHIEVEMENTS] Checking finished stages, game not complete, unlocking 1 stage achievements."));
  EXPECT_EQ(AchievementsManager::cachedUnlocks().size(), 1u);  // signed out: kept for a later start
  EXPECT_EQ(PlayerPrefsBridge::GetInt("AchievementsExists"), 1);
}

}  // namespace
