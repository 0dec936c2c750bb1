// The map's chest panels and the garage's chest label as a player sees them,
// in English, Spanish and Russian: normal, claimable and claimed panels on a
// plain strip (as the map's level cards carry them), every label in its box.
#include <gtest/gtest.h>

#include <array>

#include "engine/testing/label_check.h"
#include "progression/chests/chests_manager.h"
#include "progression/chests/chests_ui_controller.h"
#include "scenes/menu/chest_panels.h"
#include "scenes/ui_build.h"
#include "tests/menu_world.h"

namespace {

using menu_testing::MenuWorld;

// Sets up chest progress by writing the saved preferences directly, builds map chest panels on a
// bare strip, and has the chests UI controller work out their states. The first test puts three
// sections into three different states and checks the panels and label fit in each language. The
// second presses a claim button and follows the payment through the balance, the saved values, the
// top bar and the hooks. In both, the menu is opened first because it brings up the managers, and
// UpdateUI must come after the panels are built and the chests broken.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

// Marks the first `count` chests of a section as destroyed, counting from 0; a count of 0 writes
// nothing.
void Break(int level, int section, int count) {
  for (int i = 0; i < count; ++i) PlayerPrefsBridge::SetInt(ChestsManager::ChestDestroyedKey(level, section, i), 1);
}

class ChestScreens : public ::testing::TestWithParam<int> {
 protected:
  MenuWorld menu;
};

TEST_P(ChestScreens, PanelsInEveryStateAndTheGarageLabelFitTheirBoxes) {
  const int language = GetParam();
  const std::string code = std::array{"en", "de", "es", "fr", "it", "pt", "ru", "tr"}[language];
  menu.Language(language);
  MenuController& mc = menu.OpenMenu();
  ASSERT_TRUE(ChestsManager::I);
  ASSERT_TRUE(ChestsUIController::I);
  const int total = ChestsManager::I->GetSectionTotalChests(1, 1);
  // With no chests Break would write nothing, and the first panel would have nothing to claim.
  ASSERT_GT(total, 0);
  Break(1, 1, total);                                              // claimable
  // One chest is left whole: of 5, numbers 0 to 3 are broken and number 4 isn't, so the panel must
  // stay Normal.
  Break(1, 2, ChestsManager::I->GetSectionTotalChests(1, 2) - 1);  // one to go
  Break(1, 3, ChestsManager::I->GetSectionTotalChests(1, 3));      // claimed
  PlayerPrefsBridge::SetInt("ChestsRewardClaimed_1_3", 1);

  auto& strip = scenes::ui_build::Box("ChestStrip",
                                      *mc.windowCanvasScaler->gameObject().GetComponent<engine::ui::RectTransform>(),
                                      {0, -120}, {1000, 220});
  scenes::ui_build::Picture(strip, "", engine::Color::FromRGB(0x2a3a6a));
  for (int s = 1; s <= 3; ++s) {
    MapChestPanel& p = scenes::menu_build::BuildChestPanel(strip, 1, s);
    // The three panels sit side by side at x = -330, 0 and 330, so none covers another's labels.
    p.gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition({-330.f + 330.f * (s - 1), -10});
  }
  ChestsUIController::I->UpdateUI();
  ChestsUIController::I->UpdateGarageText();
  EXPECT_EQ(ChestsUIController::I->FindPanel(1, 1)->state, MapChestPanel::State::Claim);
  EXPECT_EQ(ChestsUIController::I->FindPanel(1, 2)->state, MapChestPanel::State::Normal);
  EXPECT_EQ(ChestsUIController::I->FindPanel(1, 3)->state, MapChestPanel::State::Claimed);
  menu.world.RunFrames(6);
  menu.Shot("chest_panels_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(strip).empty()) << Joined(engine::testing::FindLabelProblems(strip));
  auto* label = ChestsUIController::I->garageChestText.get();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isTextOverflowing()) << label->text();
}

TEST(ChestClaimInTheMenu, ABrokenStagesRewardIsPaidSavedAndTheTopBarGoesBack) {
  MenuWorld menu;
  MenuController& mc = menu.OpenMenu();
  const int total = ChestsManager::I->GetSectionTotalChests(1, 1);
  Break(1, 1, total);
  auto [value, type] = ChestsManager::I->GetSectionReward(1, 1);
  ASSERT_EQ(type, ChestRewardsData::RewardType::COINS);
  auto& strip = scenes::ui_build::Box(
      "ChestStrip", *mc.windowCanvasScaler->gameObject().GetComponent<engine::ui::RectTransform>(), {0, 0}, {400, 200});
  MapChestPanel& panel = scenes::menu_build::BuildChestPanel(strip, 1, 1);
  std::vector<std::pair<int, int>> announced;
  // The hooks are static and these lambdas hold references to locals of this test, so they are
  // cleared at its end; a later call would otherwise reach variables that are gone.
  MapChestPanel::hooks.chestPanelClaimable = [&](int l, int s) { announced.push_back({l, s}); };
  int onboardingEnded = 0;
  MapChestPanel::hooks.chestOnboardingRewardClaimed = [&] { ++onboardingEnded; };
  ChestsUIController::I->UpdateUI();
  ASSERT_EQ(panel.state, MapChestPanel::State::Claim);
  const int coins = BalanceManager::coins;
  panel.claimBtn->onClick.Invoke();
  panel.claimBtn->onClick.Invoke();  // a second press while it flies
  EXPECT_TRUE(MapChestPanel::animating);
  // The coins are in the balance straight after the press, while the animation still runs, and
  // only once despite two presses. The same sum is checked again after the animation, so a payment
  // at its end would show up too.
  EXPECT_EQ(BalanceManager::coins, coins + std::abs(value));
  EXPECT_FALSE(mc.topbar->gemsGO->activeSelf());  // the bar shows only what is paid
  EXPECT_TRUE(mc.topbar->coinsGO->activeSelf());
  menu.RunSeconds(3);
  EXPECT_FALSE(MapChestPanel::animating);
  EXPECT_EQ(onboardingEnded, 1);
  EXPECT_EQ(BalanceManager::coins, coins + std::abs(value));
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), coins + std::abs(value));
  EXPECT_EQ(PlayerPrefsBridge::GetInt("ChestsRewardClaimed_1_1"), 1);
  EXPECT_EQ(panel.state, MapChestPanel::State::Claimed);
  // Exactly two calls are expected, in this order: section (1, 1) when it can be claimed, then
  // (-1, -1), which names no section.
  EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{1, 1}, {-1, -1}}));
  EXPECT_TRUE(mc.topbar->gemsGO->activeSelf());  // every part back once it slid out
  MapChestPanel::hooks = {};
}

// The values index the code list in the test: 0 is en, 2 is es and 6 is ru. Each gets a fixture,
// and so a menu world, of its own.
INSTANTIATE_TEST_SUITE_P(Languages, ChestScreens, ::testing::Values(0, 2, 6));

}  // namespace
