// The top bar's video button: its configuration, its count of watches and rest,
// and when it shows.
#include "store/ads/topbar_ad_button_controller.h"

#include <gtest/gtest.h>

#include "engine/testing/log_capture.h"
#include "services/local_analytics.h"
#include "store/ads/ad_manager.h"
#include "store/ads/testing/started_ads.h"
#include "store/shop/testing/shop_world.h"

namespace {

using namespace std::chrono;
using services::Behaviour;
using shop_testing::ShopWorld;

// A started game in the menu with the button on an object that stays on.
struct TopBarWorld {
  // The controller sits on the holder and the button on a child object, so the button can be
  // switched off without switching off the controller. The ads are started before the controller
  // exists, and adButton is assigned after AddComponent, so a test that cares about visibility
  // calls SetUI itself.
  explicit TopBarWorld(const ShopWorld::Snapshot* from = nullptr) : game(from) {
    AdManager::Reset();
    EXPECT_TRUE(ads_testing::StartAdsWithAVideo(game.world));
    auto& holder = game.world.CreateGameObject("TopbarAdButton");
    button = &holder.AddComponent<TopbarAdButtonController>();
    auto& buttonObject = game.world.CreateGameObject("Button", &holder.transform());
    button->adButton = buttonObject.AddComponent<engine::ui::Button>();
  }
  // Members are destroyed after this body runs, so AdManager is reset while the game world still
  // exists, and the next test starts without this one's ad state.
  ~TopBarWorld() { AdManager::Reset(); }
  bool Shown() const { return button->adButton->gameObject().activeSelf(); }
  // A video watched to the end from a press of the button.
  void Watch() {
    // The press only starts the video. The 20 frames let the scripted result come back, so a
    // caller can check the payment right after Watch returns.
    button->OnAdButtonClick();
    game.world.RunFrames(20);
  }

  ShopWorld game;
  TopbarAdButtonController* button;
};

// Reads the entire analytics log and keeps the "watchesLeft" text of the topbar_ad events in the
// order they were logged. Each entry has the form "left/total", such as "2/3".
std::vector<std::string> WatchesReported() {
  std::vector<std::string> out;
  for (const auto& line : services::AnalyticsLog::ReadAll()) {
    if (line["event"] == "topbar_ad") out.push_back(line["params"]["watchesLeft"].get<std::string>());
  }
  return out;
}

TEST(TopbarVideo, ThreeVideosThenARestAndTheCountStartsAgain) {
  TopBarWorld w;
  EXPECT_EQ(TopbarAdButtonController::WatchesLeft(), 3) << "stored at the first menu start";
  w.button->SetUI();
  ASSERT_TRUE(w.Shown());
  const int fuel = w.game.data->CurrentFuel();
  ASSERT_EQ(fuel, w.game.data->GetTankCapacity()) << "a full tank";
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(w.Shown()) << i;
    w.Watch();
  }
  // The first report already reads 3/3, so a report carries the count from before its own video is
  // deducted. The third one reads 1/3, not 0/3.
  EXPECT_EQ(WatchesReported(), (std::vector<std::string>{"3/3", "2/3", "1/3"}));
  EXPECT_EQ(w.game.data->CurrentFuel(), fuel + 3 * 5) << "over the full tank";
  EXPECT_EQ(w.game.SavedInt("CurrentFuel"), fuel + 15) << "saved with the reward";
  // The count is refilled at the moment the rest starts, not when it ends. A count of 3 therefore
  // doesn't mean the button may show; IsOnCooldown has to be asked as well.
  EXPECT_EQ(TopbarAdButtonController::WatchesLeft(), 3);
  EXPECT_TRUE(w.button->IsOnCooldown());
  EXPECT_FALSE(w.Shown()) << "resting after the third";
  EXPECT_EQ(PlayerPrefsBridge::GetInt("adViews"), 3);

  // The rest lasts four hours; the next SetUI after it shows the button again.
  engine::Clock::AdvanceTestTime(minutes(239));
  // The default rest is 240 minutes. At 239 the button must still be hidden, and the further 2
  // minutes bring the clock to 241, just past the end.
  w.button->SetUI();
  EXPECT_FALSE(w.Shown());
  engine::Clock::AdvanceTestTime(minutes(2));
  w.button->SetUI();
  EXPECT_TRUE(w.Shown());
}

TEST(TopbarVideo, HiddenWithoutTheStoreDuringTheTutorialAndWhileResting) {
  struct Case {
    const char* what;
    bool storeUp, tutorial;
    const char* cooldownEnd;  // stored text, "" for none
    bool shown;
  };
  const Case cases[] = {
      {"in the menu", true, false, "", true},
      {"no internet", false, false, "", false},
      {"first-run tutorial", true, true, "", false},
      {"resting", true, false, "06/15/26 13:00:00", false},
      {"rested", true, false, "06/15/26 11:59:59", true},
      {"an unreadable rest end", true, false, "tomorrow", true},
  };
  // Each case builds a fresh world, so the switched-off store and the stored date don't reach the
  // next one. The two readable dates lie on either side of the world's clock, which makes the
  // first a running rest and the second a finished one.
  for (const Case& c : cases) {
    TopBarWorld w;
    if (!c.storeUp) IAPManager::I->_isInitialized = false;
    GameDataManager::ShowTutorial = c.tutorial;
    // An empty text leaves the key unset, which tests a missing date rather than a stored empty
    // one.
    if (*c.cooldownEnd) PlayerPrefsBridge::SetString("adTopbar_ReadyDateTime", c.cooldownEnd);
    w.button->SetUI();
    EXPECT_EQ(w.Shown(), c.shown) << c.what;
    // ShowTutorial is static and outlives the world, so it is put back by hand before the next
    // case or test.
    GameDataManager::ShowTutorial = false;
  }
}

TEST(TopbarVideo, ABadConfigurationFallsBackToTheDefault) {
  struct Case {
    const char* what;
    const char* remote;
  };
  const Case cases[] = {
      {"not JSON", "{nope"},
      {"a fourth kind", R"({"rewardType":3,"rewardAmount":50,"totalWatchesBeforeCooldown":3,"cooldownInMinutes":60})"},
      {"nothing to pay", R"({"rewardType":0,"rewardAmount":0,"totalWatchesBeforeCooldown":3,"cooldownInMinutes":60})"},
      {"no watches", R"({"rewardType":0,"rewardAmount":50,"totalWatchesBeforeCooldown":0,"cooldownInMinutes":60})"},
      {"a negative rest",
       R"({"rewardType":0,"rewardAmount":50,"totalWatchesBeforeCooldown":3,"cooldownInMinutes":-1})"},
      {"a text amount", R"({"rewardType":0,"rewardAmount":"50","totalWatchesBeforeCooldown":3,"cooldownInMinutes":1})"},
      {"a missing field", R"({"rewardType":0,"rewardAmount":50,"totalWatchesBeforeCooldown":3})"},
  };
  for (const Case& c : cases) {
    ShopWorld game(nullptr, false);
    // The configuration is a string inside the outer JSON object, so even "{nope" leaves the file
    // itself readable and only the inner text fails to parse. The file is written before the
    // services are reset and the fetch runs.
    std::ofstream(game.world.dataDir() / "remote_config.json")
        << nlohmann::json{{"TopbarAdButtonConfigJSON", c.remote}}.dump();
    services::Services::Reset();
    auto& remote = services::Services::remoteConfig();
    auto init = remote.InitializeOnlineServices();
    game.world.RunUntil([&] { return init.IsDone(); }, 30);
    auto fetch = remote.FetchConfigs({}, {});
    game.world.RunUntil([&] { return fetch.IsDone(); }, 30);
    // The capture starts after the fetch, just before the component is added. Adding it is enough
    // to read the configuration, since no frame runs before the checks.
    engine::testing::LogCapture log;
    auto& button = game.world.CreateGameObject("b").AddComponent<TopbarAdButtonController>();
    EXPECT_TRUE(log.Contains("\"TopbarAdButtonConfigJSON\" is bad")) << c.what;
    // One bad field discards the whole text. The negative rest comes with a valid kind 0 and
    // amount 50, yet the result is kind 2 and amount 5.
    EXPECT_EQ(button.config.rewardType, 2) << c.what << ": the shipped default";
    EXPECT_EQ(button.config.rewardAmount, 5) << c.what;
    EXPECT_EQ(button.config.totalWatchesBeforeCooldown, 3) << c.what;
    EXPECT_EQ(button.config.cooldownInMinutes, 240) << c.what;
  }
  // The lowest accepted limits: one watch before the rest and a rest of zero minutes.
  auto good = TopbarAdButtonConfigJSON::Parse(
      R"({"rewardType":1,"rewardAmount":4,"totalWatchesBeforeCooldown":1,"cooldownInMinutes":0})");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->rewardType, 1);
  EXPECT_EQ(good->cooldownInMinutes, 0);
}

TEST(TopbarVideo, EachKindIsPaidWithoutTheShopAndAClosedVideoChangesNothing) {
  struct Case {
    int kind;
    Behaviour show;
    int coins, gems, fuel;
  };
  const Case cases[] = {
      {0, Behaviour::Succeed("doubleRewarded"), 40, 0, 0},
      {1, Behaviour::Succeed("closedFirst"), 0, 40, 0},
      {2, Behaviour::Succeed("doubleClosed"), 0, 0, 40},
      {0, Behaviour::Cancel(), 0, 0, 0},
      {2, Behaviour::Fail(), 0, 0, 0},
  };
  for (const Case& c : cases) {
    TopBarWorld w;
    // In field order: the kind, 40 per video, 2 watches and 60 minutes. The count is set
    // separately below, because the stored one came from the default configuration.
    w.button->config = {c.kind, 40, 2, 60};
    TopbarAdButtonController::WatchesLeft(2);
    const int fuel = w.game.data->CurrentFuel();
    services::ServiceScript::Set("advertising.show", c.show);
    w.Watch();
    // The extra frames leave room for late or repeated callbacks. The amounts below are exact, so
    // a reward paid twice would show as 80 instead of 40. Fuel is compared with its starting
    // level, coins and gems with zero.
    w.game.world.RunFrames(90);
    EXPECT_EQ(BalanceManager::coins, c.coins) << c.kind;
    EXPECT_EQ(BalanceManager::gems, c.gems) << c.kind;
    EXPECT_EQ(w.game.data->CurrentFuel(), fuel + c.fuel) << c.kind;
    bool paid = c.coins + c.gems + c.fuel > 0;
    // Starting from 2, a paid video leaves 1, so no rest begins. A cancelled or failed one leaves
    // the count at 2.
    EXPECT_EQ(TopbarAdButtonController::WatchesLeft(), paid ? 1 : 2) << c.kind;
    EXPECT_FALSE(w.button->animating) << c.kind << ": no flight without the shop";
    EXPECT_FALSE(w.button->IsOnCooldown()) << c.kind;
  }
}

}  // namespace
