/*
 * Drives the game controller through real start-ups in a headless world and checks the timing of
 * its load sequence, the steps that may fail, the tutorial's coins and the stage opening. StartUp
 * builds the managers, RunToLoaded steps the world until the task queue reports Loaded, and the
 * tests then read static state, stored preferences and captured log lines. Because that state is
 * static, a test that starts up twice has to clear it between the rounds.
 */
#include "stage/run/game_controller.h"

#include <gtest/gtest.h>

#include "core/audio/sound_manager.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/save/save_manager.h"
#include "core/save/testing/started_save.h"
#include "core/startup/long_task_manager.h"
#include "core/startup/scene_controller.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quest_pass_manager.h"
#include "services/services.h"

namespace {

using engine::testing::HeadlessWorld;

// A start-up task that is done as soon as it starts.
struct Instant : LongTask {
  void Awake() override { LongTaskManager::SubscribeTask(*this); }
  void Init() override { loaded = true; }
};

// The services are reset and the save manager is started before each test body, so the managers
// that StartUp creates find both in place.
class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services::Services::Reset();
    save_testing::StartSaveManager(world);
  }
  void StartUp() {
    // Loaded is static: left true by an earlier start-up, it would end RunToLoaded before anything
    // had loaded.
    LongTaskManager::Loaded = false;
    world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
    world.CreateGameObject("GameController").AddComponent<GameController>();
    // The object carries the name QuestManager but holds only an Instant, so the queue logs that
    // name while no real quest manager is created here.
    world.CreateGameObject("QuestManager").AddComponent<Instant>();
    world.CreateGameObject("LongTaskManager").AddComponent<LongTaskManager>();
  }
  bool RunToLoaded() {
    return world.RunUntil([] { return LongTaskManager::Loaded; }, 300);
  }

  HeadlessWorld world;
};

TEST_F(GameControllerTest, TheLoadSequenceTakesItsFramesAndTheNextTaskFollowsItAfterAPause) {
  engine::testing::LogCapture log;
  StartUp();
  double start = world.time().realtimeSinceStartup;
  long firstFrame = -1;
  // A value of -1 means not seen yet, so the polling below keeps only the first moment at which
  // each event shows.
  double firstAt = -1, loadedAt = -1, secondAt = -1;
  world.RunUntil(
      [&] {
        double now = world.time().realtimeSinceStartup;
        if (firstAt < 0 && log.Contains("PluginInit:GameController")) {
          firstAt = now;
          firstFrame = world.time().frameCount;
        }
        if (loadedAt < 0 && GameController::I && GameController::I->loaded) loadedAt = now;
        if (secondAt < 0 && log.Contains("PluginInit:QuestManager")) secondAt = now;
        return LongTaskManager::Loaded;
      },
      300);
  // secondAt is recorded last, so a run that stops early ends here instead of comparing leftover
  // -1 values.
  ASSERT_GE(secondAt, 0);
  EXPECT_NEAR(firstAt - start, 0.5, 2.0 / 60) << "the queue starts half a second in";
  // 1 + 3 + 3 + 3 + 2 + 1 frame ends: the controller reports loaded 13 frames after it started.
  EXPECT_NEAR((loadedAt - firstAt) * 60, 13, 1.01);
  EXPECT_NEAR(secondAt - loadedAt, 0.08, 1.5 / 60) << "then 0.08 s before the next task";
  (void)firstFrame;
}

TEST_F(GameControllerTest, TheQuestsStepStartsTheCooldownsOnceAndAMissingManagerOnlyLogs) {
  engine::testing::LogCapture log;
  LongTaskManager::plugins.clear();
  LongTaskManager::Loaded = false;
  QuestManager::I = nullptr;
  QuestManager::RuntimeInit();
  GameDataManager::ShowTutorial = false;
  world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
  world.CreateGameObject("GameController").AddComponent<GameController>();
  // This round uses a real QuestManager in place of the Instant, so the quests step has something
  // to load and the log must hold no failure.
  auto& quests = world.CreateGameObject("QuestManager").AddComponent<QuestManager>();
  world.CreateGameObject("LongTaskManager").AddComponent<LongTaskManager>();
  ASSERT_TRUE(RunToLoaded());
  EXPECT_TRUE(quests.loaded);
  EXPECT_EQ(PlayerPrefsBridge::GetString("NEXT_QUEST_TIME_2022_3"), QuestManager::minDateStr);
  EXPECT_EQ(log.Count("Autofilled quest data"), 1u);
  EXPECT_FALSE(log.Contains("LoadQuests() failed"));
  // The managers live in the persistent scene, so they are destroyed by hand, and one frame is run
  // before the second start-up builds new ones.
  for (auto* o : world.scenes().persistent().GetRootGameObjects()) engine::Destroy(*o);
  world.RunFrames(1);

  LongTaskManager::plugins.clear();
  GameController::I = nullptr;
  StartUp();  // a stand-in task where the quest manager would be
  ASSERT_TRUE(RunToLoaded()) << "the sequence goes on";
  EXPECT_TRUE(log.Contains("QuestManager.I.LoadQuests() failed"));
  EXPECT_TRUE(GameController::I->loaded);
}

TEST_F(GameControllerTest, TheQuestPassStepLoadsTheMonthsPassAndAMissingManagerOnlyLogs) {
  engine::testing::LogCapture log;
  QuestPassManager::I = nullptr;
  StartUp();
  ASSERT_TRUE(RunToLoaded());
  EXPECT_TRUE(log.Contains("QuestPassManager.I.LoadData() failed"));

  for (auto* o : world.scenes().persistent().GetRootGameObjects()) engine::Destroy(*o);
  world.RunFrames(1);
  LongTaskManager::plugins.clear();
  GameController::I = nullptr;
  auto& pass = world.CreateGameObject("QuestPassManager").AddComponent<QuestPassManager>();
  StartUp();
  ASSERT_TRUE(RunToLoaded());
  EXPECT_EQ(pass.Data.checkpoints.size(), static_cast<size_t>(QuestPassManager::n));
  // The one capture spans both start-ups: the single failure comes from the first, so the second
  // added none.
  EXPECT_EQ(log.Count("QuestPassManager.I.LoadData() failed"), 1u);
  engine::Destroy(pass.gameObject());
  world.RunFrames(1);
  EXPECT_FALSE(QuestPassManager::I);
}

TEST_F(GameControllerTest, TheTutorialStartsWithFiftyCoinsAndNoUpgrades) {
  struct Case {
    bool tutorialDone;
    int storedCoins;
    int coinsAfter;
    bool upgradesKept;
  };
  const Case cases[] = {
      {false, 0, 50, false},    // a fresh install
      {false, 120, 120, true},  // enough coins already: nothing changes
      {true, 10, 10, true},     // after the tutorial the wallet is the player's
  };
  for (const Case& c : cases) {
    PlayerPrefsBridge::DeleteAll();
    BalanceManager::coins = 0;
    // The static flag is put back to pending for each case. Only a case with tutorialDone stores
    // false, which the load then has to pick up.
    GameDataManager::ShowTutorial = true;
    if (c.tutorialDone) PlayerPrefsX::SetBool("showTutorial", false);
    PlayerPrefsBridge::SetInt("coins", c.storedCoins);
    // The turbo level is the first entry, 2, so reading 2 later shows that the upgrades were kept
    // and 0 that they were reset.
    PlayerPrefsX::SetIntArray("car0", std::vector<int>{2, 1, 0, 0, 3, 0, 0, 0});
    LongTaskManager::plugins.clear();
    GameController::I = nullptr;
    GameDataManager::I = nullptr;
    StartUp();
    ASSERT_TRUE(RunToLoaded());
    EXPECT_EQ(BalanceManager::coins, c.coinsAfter) << c.storedCoins;
    int turbo = GameDataManager::I->GetCarUpgradeLevel(0, GameDataManager::CarUpgrade::Turbo);
    if (c.upgradesKept && c.tutorialDone) {
      EXPECT_EQ(turbo, 2);
    } else if (!c.upgradesKept) {
      EXPECT_EQ(turbo, 0);
      EXPECT_EQ(PlayerPrefsX::GetIntArray("car0"), std::vector<int>(8, 0)) << "the reset upgrades are stored";
      EXPECT_FALSE(PlayerPrefsBridge::HasKey("coins")) << "the 50 coins are not saved by the load itself";
    }
    for (auto* o : world.scenes().persistent().GetRootGameObjects()) engine::Destroy(*o);
    world.RunFrames(1);
  }
}

TEST_F(GameControllerTest, ALaterCopyNeitherReplacesTheFirstNorLoadsAgain) {
  StartUp();
  auto* first = GameController::I.get();
  world.CreateGameObject("Another").AddComponent<GameController>();
  EXPECT_EQ(GameController::I.get(), first);
  size_t subscribed = 0;
  // Counts the controllers among the subscribed tasks by their dynamic type. The second copy
  // leaves Awake before it subscribes, so the count stays at 1.
  for (auto& t : LongTaskManager::plugins) subscribed += dynamic_cast<GameController*>(t.get()) ? 1 : 0;
  EXPECT_EQ(subscribed, 1u);
  EXPECT_EQ(&first->gameObject().scene(), &world.scenes().persistent()) << "it survives scene changes";
}

TEST_F(GameControllerTest, PlayGameOpensTheStageThroughTheLoadingScene) {
  world.scenes().Register("menuToGameLoadingScene", [](engine::Scene& s) { s.CreateGameObject("loading"); });
  StartUp();
  ASSERT_TRUE(RunToLoaded());
  struct Case {
    bool tutorial;
    const char* target;
  };
  for (Case c : {Case{true, "lvl_tutorial"}, Case{false, "lvl_2_3"}}) {
    GameDataManager::ShowTutorial = c.tutorial;
    // Level 2 and section 3 are set in the tutorial case too, which shows that a pending tutorial
    // wins over the stored position.
    GameDataManager::I->LevelID(2);
    GameDataManager::I->SectionID(3);
    // Set to true first, so that the check below proves PlayGame cleared it.
    GameController::isLevelUp = true;
    GameController::PlayGame();
    world.RunFrames(1);
    EXPECT_FALSE(GameController::isLevelUp);
    // The loading scene is the current one at this point, while sceneToLoad holds the stage that
    // is to follow it.
    EXPECT_EQ(SceneController::sceneToLoad, c.target);
    EXPECT_EQ(world.scene().name(), "menuToGameLoadingScene");
  }
  GameController::PlayGame(4, 1);
  EXPECT_EQ(SceneController::sceneToLoad, "lvl_4_1");
  GameController::PlayGame("lvl_test");
  EXPECT_EQ(SceneController::sceneToLoad, "lvl_test");
}

TEST_F(GameControllerTest, TheLoadReadsTheSoundSettings) {
  PlayerPrefsX::SetBool("showTutorial", false);
  // The two volumes differ, so a load that swapped music and sound would fail the checks.
  PlayerPrefsBridge::SetFloat("musicVolume", 0.25f);
  PlayerPrefsBridge::SetFloat("soundVolume", 0.5f);
  StartUp();
  ASSERT_TRUE(RunToLoaded());
  EXPECT_FLOAT_EQ(SoundManager::musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(SoundManager::soundVolume, 0.5f);
}

}  // namespace
