// The garage's collection button and the collection window as a player sees
// them in English, Spanish and Russian: coloured, grey and badged cards, the
// counters, and the garage badge emptied by a close.
#include <gtest/gtest.h>

#include <array>

#include "engine/testing/label_check.h"
#include "engine/testing/log_capture.h"
#include "progression/collection/collection_garage.h"
#include "tests/menu_world.h"

namespace {

using menu_testing::MenuWorld;
using Type = CollectionCardData::CollectionCardType;

// Fills the collection before the menu opens, then follows the player's path: the garage button
// with its badge, the window with its cards and counters, and the back button that closes it.
// Labels are checked while the window is open, and the garage badge again after the close. The
// same path runs once for each language in the list at the end, each time in a new menu world.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

class CollectionScreens : public ::testing::TestWithParam<int> {
 protected:
  MenuWorld menu;
};

TEST_P(CollectionScreens, TheButtonAndTheWindowShowEveryCardWithEveryLabelInPlace) {
  const int language = GetParam();
  const std::string code = std::array{"en", "de", "es", "fr", "it", "pt", "ru", "tr"}[language];
  menu.Language(language);
  PlayerPrefsX::SetBool("HasSeenSurvivorsPopup", true);
  for (int i = 0; i < 4; ++i) CollectionManager::SetCollectibleAmountPlusOne(Type::Zombie, 0, "Green");
  CollectionManager::SetCollectibleAmountPlusOne(Type::Zombie, 1, "Yeti");
  CollectionManager::SetCollectibleAmountPlusOne(Type::Zombie, 3, "Brown");
  CollectionManager::SetCollectibleAmountPlusOne(Type::Survivor, -1, "survivor_2");
  // Four green ones were collected above and the last seen amount is also 4, so this card has
  // nothing new. That leaves Yeti, Brown and the survivor as the three badged cards counted below.
  PlayerPrefsBridge::SetInt("CollectionLastSeenAmount_Zombie_Green_0", 4);  // seen before: no badge
  MenuController& mc = menu.OpenMenu();
  // Capture starts once the menu is open, so the error count at the end covers the button and
  // window, not the menu's own start.
  engine::testing::LogCapture log;
  ASSERT_TRUE(CollectionGarage::I);
  EXPECT_TRUE(CollectionGarage::I->collectionPanel->activeSelf());
  EXPECT_EQ(CollectionGarage::I->notifIcon->GetText(), "4");
  menu.Shot("collection_button_" + code + ".png");

  CollectionGarage::I->ShowWindow();
  CollectionGarage::I->ShowWindow();  // a second press while it is built
  // The window isn't there right after the press, so the instance is tested before its flag is
  // read, and the reference below is taken only after this has passed.
  ASSERT_TRUE(menu.world.RunUntil([] { return CollectionStandalone::I && CollectionStandalone::I->windowOpened; }, 60));
  menu.RunSeconds(0.8f);
  CollectionStandalone& win = *CollectionStandalone::I;
  EXPECT_EQ(win.displayAmountTextSurvivors->text(), "1/" + std::to_string(CollectionManager::I->data_Survivors.size()));
  EXPECT_EQ(win.displayAmountTextZombies->text(), "3/" + std::to_string(CollectionManager::I->data_Zombies.size()));
  int badged = 0;
  for (auto& c : win.cards) badged += c->notifIcon->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(badged, 3);
  menu.Shot("collection_window_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(*win.window).empty())
      << Joined(engine::testing::FindLabelProblems(*win.window));

  mc.BackButtonClicked();
  menu.RunSeconds(0.8f);
  // The reference is used again after the close, so this relies on the window object outliving it.
  EXPECT_FALSE(win.windowOpened);
  EXPECT_FALSE(CollectionGarage::I->notifIcon->gameObject().activeSelf());
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u) << log.Joined();
}

INSTANTIATE_TEST_SUITE_P(Languages, CollectionScreens, ::testing::Values(0, 2, 6));

}  // namespace
