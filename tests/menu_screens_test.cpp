// The menu as a player sees it in three languages: the garage and its windows
// drawn, every label inside its box and clear of the others.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "engine/testing/label_check.h"
#include "engine/testing/log_capture.h"
#include "tests/menu_world.h"

namespace {

using menu_testing::MenuWorld;

// One pass through the garage and its settings, reset, no-internet and quit windows is repeated
// for each of the eight languages. Each screen is opened, given time to settle, saved as a picture
// and searched for label problems, whose texts Joined turns into the failure message. The garage
// is searched as a whole scene, but each window only within itself, because the garage's labels
// still lie behind it. A single log capture spans the whole walk.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

class MenuScreens : public ::testing::TestWithParam<int> {
 protected:
  MenuWorld menu;
};

TEST_P(MenuScreens, TheGarageAndItsWindowsAreDrawnWithEveryLabelInPlace) {
  const int language = GetParam();
  // The language index picks the code used in the picture names, so this order must match the
  // game's language order: 1 is German, 6 Russian.
  const std::string code = std::array{"en", "de", "es", "fr", "it", "pt", "ru", "tr"}[language];
  menu.Language(language);
  auto& gdm = menu.Record();
  gdm.FinishGame(true);  // the reset button is live
  // Seven digits give the coin label a long number to fit.
  BalanceManager::AddCoins(1234567);
  // Created before the menu opens so that errors during its construction count too.
  engine::testing::LogCapture log;
  MenuController& mc = menu.OpenMenu();
  EXPECT_EQ(mc.opening(), "garage");
  EXPECT_TRUE(mc.MissingReferences().empty()) << Joined(mc.MissingReferences());
  // Survivors waiting at this stage and two map chests to collect, as their areas will report them.
  mc.survivors.hasSeenPopup = [] { return true; };
  mc.survivors.getState = [](int, int) { return 1; };
  // 75 * 60 + 5 = 4505 seconds, that is 1 hour, 15 minutes and 5 seconds left.
  mc.survivors.remainingSeconds = [](int, int) { return 75 * 60 + 5.0; };
  mc.map.isAnyChestPanelClaimable = [] { return true; };
  mc.map.claimableChestCount = [] { return 2; };
  // The hooks were replaced after the menu had opened, so both buttons have to be refreshed by
  // hand to take up the new answers.
  mc.UpdatePlayBtn();
  mc.UpdateMapBtn();
  menu.world.RunFrames(12);
  EXPECT_TRUE(std::filesystem::exists(menu.Shot("menu_garage_" + code + ".png")));
  EXPECT_TRUE(engine::testing::FindLabelProblems(menu.world.scene()).empty())
      << Joined(engine::testing::FindLabelProblems(menu.world.scene()));

  mc.SettingsWindowIn();
  menu.RunSeconds(0.6f);
  menu.Shot("menu_settings_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(*mc.settingsWindow).empty())
      << Joined(engine::testing::FindLabelProblems(*mc.settingsWindow));

  mc.ResetProgressPressed();
  menu.RunSeconds(0.6f);
  menu.Shot("menu_reset_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(*mc.resetWindow).empty())
      << Joined(engine::testing::FindLabelProblems(*mc.resetWindow));
  // The reset window was opened from the settings, so it goes first and the settings after it.
  // Both must be gone before the next window is drawn.
  mc.HideResetWindow();
  mc.SettingsWindowOut();
  menu.RunSeconds(0.6f);

  mc.ToggleNoInternetWindows(true);
  menu.RunSeconds(0.6f);
  menu.Shot("menu_no_internet_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(*mc.noInternetWindow).empty())
      << Joined(engine::testing::FindLabelProblems(*mc.noInternetWindow));
  mc.ToggleNoInternetWindows(false);

  mc.ShowQuitWindow();
  menu.RunSeconds(0.6f);
  menu.Shot("menu_quit_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(*mc.quitWindow).empty())
      << Joined(engine::testing::FindLabelProblems(*mc.quitWindow));
  // Checked last, so it covers the opening and every window above.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u) << log.Joined();
}

// The range's end is exclusive: 0 to 7, exactly the indexes of the code table.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, MenuScreens, ::testing::Range(0, 8));

}  // namespace
