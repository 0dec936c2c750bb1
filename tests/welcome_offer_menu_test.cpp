// The welcome offer in the menu: the first visit opens its big window over the
// garage, the back key closes it, the small window hangs under the top bar and
// goes and comes with the hanging panels; drawn in English, Spanish and Turkish
// with every label in place.
#include <gtest/gtest.h>

#include <array>

#include "engine/testing/label_check.h"
#include "store/offers/welcome_offer_controller.h"
#include "tests/menu_world.h"

namespace {

using menu_testing::MenuWorld;

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

// The remote values as the splash fetches them: a fresh install's, the console's 48 hours.
void FetchRemoteValues(MenuWorld& menu) {
  auto& rc = services::Services::remoteConfig();
  auto init = rc.InitializeOnlineServices();
  menu.world.RunUntil([&] { return init.IsDone(); }, 120);
  auto fetch = rc.FetchConfigs({}, {});
  menu.world.RunUntil([&] { return fetch.IsDone(); }, 120);
}

class WelcomeOfferInTheMenu : public ::testing::TestWithParam<int> {
 protected:
  MenuWorld menu;
};

TEST_P(WelcomeOfferInTheMenu, TheBigWindowFirstThenTheSmallOneUnderTheTopBar) {
  const int language = GetParam();
  const std::string code = std::array{"en", "de", "es", "fr", "it", "pt", "ru", "tr"}[language];
  menu.Language(language);
  FetchRemoteValues(menu);
  MenuController& mc = menu.OpenMenu();
  menu.RunSeconds(1.5f);
  ASSERT_TRUE(WelcomeOfferController::I);
  WelcomeOfferController& offer = *WelcomeOfferController::I;
  EXPECT_TRUE(offer._bigWindowOpened);
  EXPECT_NEAR(offer.Fader->color.a, 0.65f, 0.01f) << "over its dimmer";
  EXPECT_TRUE(offer.smallWindowShown());
  menu.Shot("welcome_big_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(*offer.bigWindow).empty())
      << Joined(engine::testing::FindLabelProblems(*offer.bigWindow));

  mc.BackButtonClicked();
  menu.RunSeconds(0.6f);
  EXPECT_FALSE(offer._bigWindowOpened) << "the back key closes it";
  EXPECT_FALSE(offer.Fader->gameObject().activeSelf());
  menu.Shot("welcome_small_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(menu.world.scene()).empty())
      << Joined(engine::testing::FindLabelProblems(menu.world.scene()));
  auto* bar = mc.topbar->GetComponent<engine::ui::RectTransform>();
  EXPECT_LT(offer.smallWindow->screenBounds().yMax(), bar->screenBounds().y + 1) << "below the top bar";

  mc.HangingPanelsOut(0);
  menu.RunSeconds(0.6f);
  EXPECT_FALSE(offer.smallWindowShown());
  EXPECT_FALSE(offer.timerRunning);
  mc.HangingPanelsIn(0);
  menu.RunSeconds(1.6f);
  EXPECT_TRUE(offer.smallWindowShown());
  EXPECT_TRUE(offer.timerRunning);
  EXPECT_FALSE(offer._bigWindowOpened) << "forced once only";
}

std::string LanguageName(const ::testing::TestParamInfo<int>& info) {
  return std::array{"en", "de", "es", "fr", "it", "pt", "ru", "tr"}[info.param];
}

INSTANTIATE_TEST_SUITE_P(Languages, WelcomeOfferInTheMenu, ::testing::Values(0, 2, 7), LanguageName);

}  // namespace
