// Both video places of the real menu scene, as a new player meets them: the top
// bar's button and the shop's free bonus, each paying once into the saved record,
// neither paid for the other's video, and the cards' labels in place in a long
// language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/testing/label_check.h"
#include "store/ads/ad_manager.h"
#include "store/ads/shop_ad_cards.h"
#include "store/ads/testing/started_ads.h"
#include "store/ads/topbar_ad_button_controller.h"
#include "store/shop/store_controller.h"
#include "store/shop/testing/shop_world.h"
#include "tests/menu_world.h"

namespace {

using menu_testing::MenuWorld;
using services::Behaviour;

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

class VideosInTheMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    AdManager::Reset();
    ASSERT_TRUE(ads_testing::StartAdsWithAVideo(menu.world));
    menu.Language(1);
    mc = &menu.OpenMenu();
    ASSERT_TRUE(TopbarAdButtonController::I);
    ASSERT_TRUE(ShopAdCards::I);
  }
  void TearDown() override {
    AdManager::Reset();
    menu.Language(0);
  }
  int Total() const { return BalanceManager::coins + BalanceManager::gems + GameDataManager::I->CurrentFuel(); }
  int Saved(const std::string& key) const {
    return shop_testing::ShopWorld::SavedIntIn(menu.world.dataDir(), key).value_or(-1);
  }

  MenuWorld menu;
  MenuController* mc = nullptr;
};

TEST_F(VideosInTheMenu, TheTopBarsVideoAndTheShopsBonusEachPayOnceIntoTheSave) {
  TopbarAdButtonController& button = *TopbarAdButtonController::I;
  ASSERT_TRUE(button.adButton->gameObject().activeInHierarchy()) << "the store is up: the button shows";
  const int fuel = GameDataManager::I->CurrentFuel();
  const int coins = BalanceManager::coins;

  // The top bar's video, with a network that sends its events twice.
  services::ServiceScript::Set("advertising.show", Behaviour::Succeed("doubleRewarded"));
  button.OnAdButtonClick();
  ASSERT_TRUE(menu.world.RunUntil([&] { return GameDataManager::I->CurrentFuel() != fuel; }, 60));
  menu.RunSeconds(3);
  EXPECT_EQ(GameDataManager::I->CurrentFuel(), fuel + button.config.rewardAmount) << "once";
  EXPECT_EQ(BalanceManager::coins, coins) << "the shop's cards are not paid for the top bar's video";
  EXPECT_EQ(Saved("TopbarAdWatchesLeft"), button.config.totalWatchesBeforeCooldown - 1) << "saved with the fuel";
  EXPECT_FALSE(button.animating);
  EXPECT_FALSE(engine::AudioSystem::Get().paused());
  menu.Shot("menu_videos_topbar_de.png");

  // The shop's first free bonus, in the window as the player opens it.
  ASSERT_TRUE(mc->shop.openShop);
  mc->shop.openShop();
  menu.RunSeconds(1);
  StoreController& shop = *StoreController::I;
  shop.MoveToCategoryInstantly(1);
  menu.RunSeconds(0.5f);
  ASSERT_TRUE(ShopAdCards::I->ClaimSlotIsFreeBonus());
  const std::vector<std::string> problems = engine::testing::FindLabelProblems(*shop.window);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  menu.Shot("menu_videos_de.png");
  const int before = Total();
  shop.adCards[2]->Buy();
  shop.adCards[2]->Buy();
  menu.RunSeconds(3);
  const int bonus = BalanceManager::coins - coins;
  EXPECT_GT(bonus, 0);
  EXPECT_EQ(Total(), before + bonus) << "the bonus alone, once";
  EXPECT_EQ(Saved("coins"), BalanceManager::coins);
  EXPECT_EQ(Saved("TopbarAdWatchesLeft"), button.config.totalWatchesBeforeCooldown - 1) << "the bonus is no video";
  EXPECT_FALSE(ShopAdCards::I->ClaimSlotIsFreeBonus()) << "the cards moved on";
}

}  // namespace
