/*
 * Runs IAPManager in a headless world against scripted services. The tests cover how long start-up
 * holds the splash, the restored coin doubler, price lookups, the catalogue order and the removal
 * of a second instance. Each world needs Open before the manager is added, since it starts the
 * save and creates the SceneLoader.
 */
#include "store/shop/iap_manager.h"

#include <gtest/gtest.h>

#include "core/data/balance_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/save/testing/started_save.h"
#include "core/startup/scene_loader.h"
#include "core/startup/testing/waiting_task_clock.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/service_script.h"
#include "services/services.h"

namespace {

using services::Behaviour;

class IapTest : public ::testing::Test {
 protected:
  void Open(engine::testing::HeadlessWorld& world) {
    save_testing::StartSaveManager(world);
    IAPManager::I = nullptr;
    world.CreateGameObject("loader").AddComponent<SceneLoader>();
  }
};

// Each row scripts both services and gives the real seconds within which the waiting task must
// complete. The silent rows run into the 10 second limit, while the slow store answers after 4
// seconds and still counts as initialised.
TEST_F(IapTest, CompletesItsWaitingTaskOnceAndTellsWhetherPurchasesWork) {
  struct Case {
    const char* what;
    Behaviour online, start;
    double minSeconds, maxSeconds;
    bool initialised;
  };
  const Case cases[] = {
      {"ready", Behaviour::Succeed(), Behaviour::Succeed(), 0, 0.1, true},
      {"store unavailable", Behaviour::Succeed(), Behaviour::Fail("unavailable"), 0, 0.1, false},
      {"online services fail", Behaviour::Fail("NetworkError"), Behaviour::Succeed(), 0, 0.1, false},
      {"store silent", Behaviour::Succeed(), Behaviour::Never(), 10, 10.1, false},
      {"online services silent", Behaviour::Never(), Behaviour::Succeed(), 10, 10.1, false},
      {"store slow", Behaviour::Succeed(), Behaviour::Succeed().After(4), 4, 4.1, true},
  };
  for (const Case& c : cases) {
    engine::testing::HeadlessWorld world;
    engine::testing::LogCapture log;
    services::Services::Reset();
    services::ServiceScript::Clear();
    services::ServiceScript::Set("remoteConfig.initialize", c.online);
    services::ServiceScript::Set("purchases.start", c.start);
    Open(world);
    auto& iap = world.CreateGameObject("IAPManager").AddComponent<IAPManager>();
    // One frame lets Start run and register the task before the time is measured.
    world.RunFrames(1);
    EXPECT_EQ(SceneLoader::_waitForTasks, 1) << c.what;
    auto took = startup_testing::RealSecondsUntilATaskCompletes(world);
    ASSERT_TRUE(took) << c.what;
    // The small tolerance absorbs floating-point rounding in the summed frame times.
    EXPECT_GE(*took, c.minSeconds - 1e-6) << c.what;
    EXPECT_LE(*took, c.maxSeconds) << c.what;
    // Further frames give a mistaken second completion the time to show up in the count below.
    world.RunFrames(30);
    EXPECT_EQ(SceneLoader::_completedTasks, 1) << c.what;
    EXPECT_TRUE(iap._waitingTaskFinished) << c.what;
    EXPECT_EQ(iap._isInitialized, c.initialised) << c.what;
    if (!c.initialised) {
      EXPECT_GE(log.CountAtLevel(engine::LogLevel::Error), 1u) << c.what;
    }
  }
}

TEST_F(IapTest, RestoresTheCoinDoublerAndAnswersPrices) {
  engine::testing::HeadlessWorld world;
  services::ServiceScript::Clear();
  services::Services::Reset();
  Open(world);
  // Stored before the component exists, because StartUp reads the key once. The balance is set to
  // 1, so a 2 afterwards can only come from the restore.
  PlayerPrefsBridge::SetInt("coinDoubler", 2);
  BalanceManager::coinDoubler = 1;
  auto& iap = world.CreateGameObject("IAPManager").AddComponent<IAPManager>();
  ASSERT_TRUE(world.RunUntil([&] { return iap._waitingTaskFinished; }, 60));
  EXPECT_EQ(BalanceManager::coinDoubler, 2);
  EXPECT_EQ(iap.GetProductPriceString(IAPManager::RESULT_MULTIPLIER).front(), '$');
  EXPECT_GT(iap.GetProductPrice(IAPManager::GEMS_SMALL_PACK), 0);
  engine::testing::LogCapture log;
  EXPECT_EQ(iap.GetProductPriceString(IAPManager::BOX_SMALL), "N/A") << "sold for gems, not registered";
  EXPECT_EQ(iap.GetProductPrice("nonsense"), 0);
  EXPECT_TRUE(log.Contains("IAP: GetProductPrice error - product id: box_small"));
  EXPECT_TRUE(log.Contains("IAP: GetProductPriceValue error - product id: nonsense"));
}

TEST_F(IapTest, TheCatalogueIsRegisteredInItsOrderAndALaterCopyRemovesItself) {
  auto catalogue = IAPManager::Catalogue();
  // 22 consumables at 0 to 21, the two passes at 22 and 23, and six coin packs at 24 to 29 make
  // 30.
  ASSERT_EQ(catalogue.size(), 30u);
  EXPECT_EQ(catalogue.front().id, "not_enough_coins");
  EXPECT_EQ(catalogue[8].id, "not_enough_fuel");
  EXPECT_EQ(catalogue[22].id, "product_steel_pass");
  EXPECT_EQ(catalogue[22].type, services::ProductType::NonConsumable);
  EXPECT_EQ(catalogue[23].id, "steel_pass_temp");
  EXPECT_EQ(catalogue[24].id, "coins_small_pack") << "the coin packs, sold for money, come last";
  EXPECT_EQ(catalogue.back().id, "coins_ultimate_pack");
  engine::testing::HeadlessWorld world;
  services::Services::Reset();
  Open(world);
  auto& first = world.CreateGameObject("IAPManager").AddComponent<IAPManager>();
  world.RunFrames(1);
  engine::Ref<engine::GameObject> copy = world.CreateGameObject("copy").AddComponent<IAPManager>().gameObject();
  // Leaves time for the destruction to take effect and for a wrongly started StartUp to register
  // its task.
  world.RunFrames(2);
  EXPECT_FALSE(copy);
  EXPECT_EQ(IAPManager::I.get(), &first);
  // Still one task, so the copy never ran StartUp.
  EXPECT_EQ(SceneLoader::_waitForTasks, 1);
}

}  // namespace
