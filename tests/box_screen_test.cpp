// The box screen as the player plays it, on the test clock with real presses:
// the credit at the opening, the parts in order with their counter, skipping a
// count, the tap before the overview, an empty box, and boxes that wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "tests/box_menu.h"

namespace {

using box_testing::BoxMenu;
using Device = BoxMenu::Device;

// Starts boxes directly on the screen, without shop or dialog, so each reward is known exactly. A
// test then alternates waits with presses: the first press opens the box, a press during a count
// completes it, and a later one moves to the next part or the overview, where Claim ends the box.
// The waits matter, because the same press means something different a few tenths of a second
// earlier. Balances and save change at StartOpening, while the top bar changes at Claim, so the
// tests check them separately.
TEST(BoxScreen, TheRewardIsCreditedAndSavedAtOnceWhileTheTopBarWaitsForClaim) {
  BoxMenu m;
  BalanceManager::coins = 100;
  BalanceManager::gems = 10;
  GameDataManager::I->SetCurrentFuel(90);
  // The balances were set behind the bar's back, so it is refreshed here to give the old values a
  // known starting text.
  m.menu->UpdateTopBarValues();
  // The order is coins, fuel, gems: 100 + 500 coins, 90 + 40 fuel and 10 + 20 gems give the 600,
  // 130 and 30 below.
  m.screen->StartOpening({500, 40, 20, "box_small"});
  EXPECT_EQ(BalanceManager::coins, 600);
  EXPECT_EQ(BalanceManager::gems, 30);
  EXPECT_EQ(GameDataManager::I->CurrentFuel(), 130) << "box fuel goes past the tank's capacity";
  EXPECT_EQ(m.game->SavedInt("coins"), 600) << "saved before the first frame";
  EXPECT_EQ(m.game->SavedInt("CurrentFuel"), 130);
  EXPECT_EQ(m.TopBar(), BoxMenu::Bar(100, 10, 90));
  ASSERT_TRUE(m.PlayToOverview());
  EXPECT_EQ(m.TopBar(), BoxMenu::Bar(100, 10, 90)) << "still the old balance at the overview";
  m.Claim();
  EXPECT_EQ(m.TopBar(), BoxMenu::Bar(600, 30, 130));
  EXPECT_FALSE(m.Open());
  EXPECT_FALSE(m.screen->busy());
}

TEST(BoxScreen, PartsComeCoinsGemsFuelSkippingZerosAndTheCounterCountsDown) {
  struct Case {
    const char* what;
    // Written as coins, fuel, gems, although the parts rise as coins, gems, fuel.
    BoxReward reward;
    std::vector<std::string> parts;
    std::vector<std::string> counters;  // before the first part, then while each counts
  };
  const Case cases[] = {
      {"fuel only", {0, 20, 0, "box_small"}, {"fuel"}, {"1", "0"}},
      {"coins and fuel", {500, 20, 0, "box_big"}, {"coin", "fuel"}, {"2", "1", "0"}},
      {"all three", {5000, 150, 120, "mega_box"}, {"coin", "gem", "fuel"}, {"3", "2", "1", "0"}},
      {"gems without coins", {0, 0, 120, "mega_box"}, {"gem"}, {"1", "0"}},
  };
  for (const Case& c : cases) {
    BoxMenu m;
    m.screen->StartOpening(c.reward);
    m.RunSeconds(1.2f);
    EXPECT_TRUE(m.Open()) << c.what;
    EXPECT_EQ(m.Rising(), "") << c.what << ": nothing before the box opens";
    m.Press();  // opens the box
    m.RunSeconds(0.3f);
    // Read 0.3 s after the opening, before the first count begins at about 0.68 s, so it still
    // shows the number of all parts. For coins and fuel the readings are 2, then 1, then 0.
    std::vector<std::string> parts, counters = {m.Counter()};
    for (size_t i = 0; i < c.parts.size(); ++i) {
      // Long enough for the rise and the full one-second count, so the press below is a tap that
      // moves on and not one that skips the count. After the last part that tap brings the
      // overview.
      m.RunSeconds(1.9f);
      parts.push_back(m.Rising());
      counters.push_back(m.Counter());
      m.Press();
    }
    EXPECT_EQ(parts, c.parts) << c.what;
    EXPECT_EQ(counters, c.counters) << c.what;
    m.RunSeconds(1.5f);
    EXPECT_TRUE(m.OverviewShown()) << c.what;
  }
}

TEST(BoxScreen, APressDuringTheCountShowsTheWholeValueAndOnlyTheNextTapMovesOn) {
  struct Case {
    const char* what;
    bool press;
    Device device;
  };
  const Case cases[] = {
      {"no press: the count takes its second", false, Device::Mouse},
      {"the mouse", true, Device::Mouse},
      {"a touch", true, Device::Touch},
      {"the gamepad's confirm", true, Device::Gamepad},
  };
  for (const Case& c : cases) {
    BoxMenu m;
    // Two parts, so a tap that moved on too early would show as fuel in place of the coin.
    m.screen->StartOpening({1700, 30, 0, "box_big"});
    m.RunSeconds(1.2f);
    m.Press();
    // Opened: 0.28 s to the first part, 0.4 s of its rise, then the count.
    m.RunSeconds(0.28f + 0.4f + 0.3f);
    ASSERT_EQ(m.Rising(), "coin") << c.what;
    ASSERT_NE(m.Amount(), "1700") << c.what << ": counting";
    if (c.press) {
      m.Press(c.device);
      EXPECT_EQ(m.Amount(), "1700") << c.what;
      // Longer than a part needs to give way to the next, so a skip wrongly taken as a tap would
      // be seen by now.
      m.RunSeconds(1.5f);
      EXPECT_EQ(m.Rising(), "coin") << c.what << ": the press that skipped is no tap";
      EXPECT_EQ(m.Counter(), "1") << c.what;
    } else {
      // The count was about 0.3 s in: this brings it to about 0.8 s, still short of the end, and
      // the next 0.3 s carry it past one second.
      m.RunSeconds(0.5f);
      EXPECT_NE(m.Amount(), "1700") << c.what;
      m.RunSeconds(0.3f);
      EXPECT_EQ(m.Amount(), "1700") << c.what;
    }
    m.Press(c.device);
    m.RunSeconds(1.2f);
    EXPECT_EQ(m.Rising(), "fuel") << c.what << ": the next tap brings the next part";
  }
}

TEST(BoxScreen, AfterTheLastPartOneMoreTapBringsTheOverview) {
  BoxMenu m;
  m.screen->StartOpening({600, 18, 0, "box_small"});
  m.RunSeconds(1.2f);
  m.Press();
  m.RunSeconds(2.0f);
  m.Press();  // the fuel
  // Far longer than the count, to show that time alone never ends the last part.
  m.RunSeconds(6.0f);
  EXPECT_EQ(m.Rising(), "fuel");
  EXPECT_FALSE(m.OverviewShown()) << "the overview waits for a tap";
  m.screen->ClaimButtonClicked();
  EXPECT_TRUE(m.Open()) << "Claim does nothing before the overview";
  m.Press();
  m.RunSeconds(1.3f);
  EXPECT_TRUE(m.OverviewShown());
  EXPECT_TRUE(m.screen->rewardOverviewPanel_coins->gameObject().activeSelf());
  // The reward has no gems, so its line stays hidden while coins and fuel show.
  EXPECT_FALSE(m.screen->rewardOverviewPanel_gems->gameObject().activeSelf());
  EXPECT_EQ(m.screen->rewardOverviewPanel_fuel->text->text(), "18");
}

TEST(BoxScreen, AnEmptyRewardGoesFromTheOpenBoxStraightToAnEmptyOverview) {
  BoxMenu m;
  m.screen->StartOpening({0, 0, 0, "fuel_refill"});
  m.RunSeconds(1.2f);
  EXPECT_FALSE(BoxMenu::Showing(m.screen->boxes_small) || BoxMenu::Showing(m.screen->boxes_heavy) ||
               BoxMenu::Showing(m.screen->boxes_mega))
      << "no box for an id that is not a box";
  // The only press: it opens the box, and with no part to show the overview follows without a
  // second tap.
  m.Press();
  m.RunSeconds(1.6f);
  EXPECT_TRUE(m.OverviewShown());
  EXPECT_EQ(m.Counter(), "0");
  for (auto* line : {&m.screen->rewardOverviewPanel_coins, &m.screen->rewardOverviewPanel_gems,
                     &m.screen->rewardOverviewPanel_fuel}) {
    EXPECT_FALSE((*line)->gameObject().activeSelf());
  }
}

TEST(BoxScreen, ABoxThatComesWhileAnotherPlaysIsCreditedAndWaitsForTheClaim) {
  BoxMenu m;
  BalanceManager::coins = 0;
  BalanceManager::gems = 0;
  GameDataManager::I->SetCurrentFuel(50);
  m.screen->StartOpening({500, 20, 0, "box_small"});
  m.RunSeconds(1.2f);
  // Comes while the first box is still closed, and must neither replace it nor delay its own
  // credit.
  m.screen->StartOpening({1500, 60, 0, "box_big"});
  EXPECT_EQ(BalanceManager::coins, 2000) << "credited when it came";
  EXPECT_EQ(m.game->SavedInt("coins"), 2000);
  EXPECT_EQ(m.screen->waitingCount(), 1u);
  EXPECT_EQ(m.TopBar(), BoxMenu::Bar(0, 0, 50));
  EXPECT_TRUE(BoxMenu::Showing(m.screen->boxes_small)) << "the first box plays on";
  ASSERT_TRUE(m.PlayToOverview());
  m.Claim();
  // The balance is already 2000 coins and 130 fuel. The bar leaves out the waiting box's 1500 and
  // 60, which gives 500 and 50 + 20 = 70.
  EXPECT_EQ(m.TopBar(), BoxMenu::Bar(500, 0, 70)) << "the waiting box's part stays off the bar";
  EXPECT_TRUE(m.Open()) << "the second box opens after the Claim";
  EXPECT_TRUE(BoxMenu::Showing(m.screen->boxes_heavy));
  EXPECT_FALSE(BoxMenu::Showing(m.screen->boxes_small));
  ASSERT_TRUE(m.PlayToOverview());
  EXPECT_EQ(m.screen->rewardOverviewPanel_coins->text->text(), "1500");
  m.Claim();
  // With both boxes claimed, the bar catches up with the balance: 500 + 1500 coins and 50 + 20 +
  // 60 fuel.
  EXPECT_EQ(m.TopBar(), BoxMenu::Bar(2000, 0, 130));
  EXPECT_FALSE(m.Open());
}

}  // namespace
