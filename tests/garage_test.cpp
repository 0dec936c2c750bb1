// The garage as a player meets it: the upgrade cards, the upgrade window and
// its purchase, and the car picture that shows what was bought.
#include <gtest/gtest.h>

#include <fstream>

#include "core/save/player_prefs_bridge.h"
#include "engine/core/game_object.h"
#include "engine/testing/label_check.h"
#include "engine/tween/tweens.h"
#include "engine/ui/number_format.h"
#include "engine/ui/ui_test_support.h"
#include "menu/garage/car_ui_object.h"
#include "menu/garage/garage_decorations.h"
#include "menu/garage/upgrade_panel_controller.h"
#include "menu/garage/upgrade_window.h"
#include "services/local_analytics.h"
#include "store/ads/topbar_ad_button_controller.h"
#include "tests/menu_world.h"

namespace {

using Kind = GameDataManager::CarUpgrade;
using menu_testing::MenuWorld;

// Puts a player in the garage and drives it by hand. Open writes the record and wallet, then
// builds the menu. Click, Tap and Buy act on it and run the frames their effects need. Price,
// Level, BarSprites and Picture read back what the record holds and what is drawn. The accessors
// look up the live singletons at the time of the call, so they are usable once Open has built the
// menu.
struct Garage : MenuWorld {
  /// The menu with car `car` selected at these levels and this many coins.
  void Open(int car, std::vector<int> levels, int coins, bool tutorial = false) {
    // The record and the wallet are filled before OpenMenu, so the cards come up already showing
    // the wanted state. A later change to the record needs its own refresh.
    GameDataManager& gdm = Record();
    // ShowTutorial is static and outlives a test's world, so it is set on both paths and not just
    // when the tutorial is wanted.
    GameDataManager::ShowTutorial = tutorial;
    gdm.UnlockCar(car);
    gdm.SetCarID(car);
    // Short lists are padded with level 0: {0, 0, 2} means Armor at 2 and the other kinds
    // unbought, and {} is a new car.
    levels.resize(GameDataManager::kUpgradeCount, 0);
    gdm.SetUpgradeLevels(car, levels);
    BalanceManager::coins = coins;
    OpenMenu();
  }
  UpgradePanelController& panel() { return *UpgradePanelController::I; }
  UpgradeWindow& window() { return *UpgradeWindow::I; }
  UpgradeUIObject& card(Kind k) { return *panel().GetUpgradeUIObject(k); }
  // The price of the next step, looked up by the level already reached: at level 0 it is the cost
  // of level 1. The tests ask for it below the top level.
  int Price(Kind k) {
    GameDataManager& gdm = *GameDataManager::I;
    return gdm.gameData.GetUpgradePrice(gdm.CarID(), static_cast<int>(k), gdm.GetCarUpgradeLevel(gdm.CarID(), k));
  }
  int Level(Kind k) { return GameDataManager::I->GetCarUpgradeLevel(GameDataManager::I->CarID(), k); }
  /// Clicks a card and lets its moves end.
  void Click(Kind k) {
    card(k).OnClick();
    // A click is refused while a panel moves, so the next one counts only after this wait.
    RunSeconds(1);
  }
  /// A tap at the element's centre, as the pointer gives it.
  void Tap(engine::Component& target) {
    // Goes through the event system, where Click and Buy call the handler themselves. That makes
    // it the way to show that a hidden button gets no tap.
    const engine::Vec2 at = target.transform().position();
    engine::ui::EventSystem::Get().InjectPointer(engine::ui::test::UiWorld::Sample(at, false, true, true));
    world.RunFrames(1);
  }
  // Invokes the button's handler without a pointer, so nothing drawn over the button can block it.
  // One frame is enough between purchases, as the window stays open for the next one outside the
  // tutorial.
  void Buy() {
    window().buyButton->onClick.Invoke();
    world.RunFrames(1);
  }
  // The picture belongs to the car selected at the time of the call, so fetch it again after
  // changing the car.
  CarUIObject& Picture() {
    int car = GameDataManager::I->CarID();
    return *MenuController::I->carUIObjects[car]->gameObject().GetComponentInChildren<CarUIObject>(true);
  }
  // Names the bars from left to right as drawn. Hidden bars are left out, so the length of the
  // result also checks how many bars the kind shows.
  std::vector<std::string> BarSprites(UpgradeUIObject& c) {
    std::vector<std::string> out;
    for (auto& bar : c.upgradeBarImgs) {
      if (!bar->gameObject().activeSelf()) continue;
      // Sprites are compared by identity with the card's own set, and one that is neither the top
      // nor the filled sprite reads as "off".
      out.push_back(bar->sprite == c.barSprites[2] ? "top" : bar->sprite == c.barSprites[1] ? "on" : "off");
    }
    return out;
  }
};

// The rows cover both sides of the price: one coin short is red, exactly the price is already the
// normal colour. At the top level the wallet no longer matters, and the text and colour are those
// of a maxed kind.
TEST(GarageCards, BarsPriceAndColourFollowTheLevelAndTheWallet) {
  struct Case {
    int level;
    int coinsOverPrice;  // coins = price + this; ignored when maxed
    std::vector<std::string> bars;
    bool maxed;
    bool red;
  };
  const std::vector<Case> cases = {
      {0, -1, {"off", "off", "off"}, false, true},
      {1, 0, {"on", "off", "off"}, false, false},
      {2, 500, {"on", "on", "off"}, false, false},
      {3, 0, {"top", "top", "top"}, true, false},
  };
  for (const Case& c : cases) {
    Garage g;
    g.Record().SetUpgradeLevels(0, {0, 0, c.level, 0, 0, 0, 0, 0});
    // Open takes the wallet as an argument, so the price must be known first. Level 3 has no next
    // step and therefore no price to look up.
    const int price = c.maxed ? 0 : g.Record().gameData.GetUpgradePrice(0, static_cast<int>(Kind::Armor), c.level);
    g.Open(0, {0, 0, c.level}, c.maxed ? 10 : price + c.coinsOverPrice);
    UpgradeUIObject& armor = g.card(Kind::Armor);
    EXPECT_EQ(g.BarSprites(armor), c.bars) << c.level;
    const engine::Color colour = armor.upgradePriceText->color;
    if (c.maxed) {
      EXPECT_EQ(armor.upgradePriceText->text(), TextManager::maxedText);
      EXPECT_EQ(colour, armor.maxTextColor);
    } else {
      EXPECT_EQ(armor.upgradePriceText->text(), engine::ui::FormatN0(price) + TextManager::coinTMP);
      EXPECT_EQ(colour, c.red ? armor.notEnoughTextColor : armor.basicTextColor) << c.level;
      EXPECT_FLOAT_EQ(colour.a, 1);
    }
    // The icon is the next part, the top one once maxed: the car's own plates.
    EXPECT_NE(armor.upgradeImg->sprite, nullptr);
  }
}

TEST(GarageCards, PricesGroupThousandsWithABlankOnTheCardButNotOnTheButton) {
  EXPECT_EQ(UpgradeUIObject::CardPrice(1000), "1 000" + TextManager::coinTMP);
  EXPECT_EQ(UpgradeUIObject::CardPrice(12500), "12 500" + TextManager::coinTMP);
  // 999 and 1000 lie on either side of the first separator.
  EXPECT_EQ(UpgradeUIObject::CardPrice(999), "999" + TextManager::coinTMP);
  EXPECT_EQ(UpgradeWindow::ButtonPrice(12500), "12500" + TextManager::coinTMP);
}

TEST(GarageCards, OpenSwitchAndCloseTheWindow) {
  Garage g;
  g.Open(0, {}, 100000);
  EXPECT_EQ(g.panel().activeUpgrade, Kind::None);
  // Refreshing a card also makes it the previewed one, so before a click the preview holds
  // whichever card came last in the refresh, although no upgrade is active.
  EXPECT_EQ(g.panel().previewUIObject->carUpgrade, Kind::Transmission) << "the card refreshed last";
  g.Click(Kind::Engine);
  EXPECT_EQ(g.panel().activeUpgrade, Kind::Engine);
  EXPECT_TRUE(g.window().visible);
  EXPECT_EQ(g.window().window->anchoredPosition(), UpgradeWindow::kOpenAt);
  EXPECT_FLOAT_EQ(g.card(Kind::Engine).rectTransform->anchoredPosition().y, UpgradeUIObject::kOpenY);
  // The pulsing bar's index equals the level here: at level 0 no bar is filled and bar 0 is next.
  EXPECT_EQ(g.card(Kind::Engine).upgradedBarIndex, 0) << "the next bar pulses";
  EXPECT_EQ(g.window().headerText->text(), TextManager::GetUpgradeName(Kind::Engine));
  ASSERT_TRUE(TopbarAdButtonController::I && TopbarAdButtonController::I->adButton);
  EXPECT_FALSE(TopbarAdButtonController::I->adButton->interactable()) << "the top bar's video waits for the window";
  // With the window open, another card takes it over in one click, without closing it first.
  g.Click(Kind::Transmission);
  EXPECT_EQ(g.panel().activeUpgrade, Kind::Transmission);
  EXPECT_FLOAT_EQ(g.card(Kind::Engine).rectTransform->anchoredPosition().y, UpgradeUIObject::kClosedY);
  EXPECT_EQ(g.window().headerText->text(), TextManager::GetUpgradeName(Kind::Transmission));
  // The back key closes it through the open card.
  MenuController::I->HideUpgradeWindow();
  g.RunSeconds(1);
  EXPECT_EQ(g.panel().activeUpgrade, Kind::None);
  EXPECT_FALSE(g.window().visible);
  EXPECT_EQ(g.window().window->anchoredPosition(), UpgradeWindow::kClosedAt);
  EXPECT_TRUE(TopbarAdButtonController::I->adButton->interactable());
}

TEST(GarageCards, ClicksWhileAPanelMovesAreRefused) {
  Garage g;
  g.Open(0, {}, 100000);
  // Calls OnClick directly because Click would wait for the move to end.
  g.card(Kind::Fuel).OnClick();
  g.world.RunFrames(5);  // the window is still on its way in
  // If this click counted, it would close the window again, and the Engine click after it would
  // open another card. Fuel still being active rules out both.
  g.card(Kind::Fuel).OnClick();
  g.card(Kind::Engine).OnClick();
  EXPECT_EQ(g.panel().activeUpgrade, Kind::Fuel);
  g.RunSeconds(1);
  EXPECT_TRUE(g.window().visible);
}

TEST(GarageCards, TheTutorialUnlocksOnlyTheFuelCard) {
  Garage g;
  g.Open(0, {}, 100000);
  // The first visit after the tutorial stage: the cards are laid out for it.
  GameDataManager::ShowTutorial = true;
  // Open laid the cards out with the flag off, so Init has to run again for them to take it up.
  g.panel().Init();
  g.world.RunFrames(2);
  for (int k = 0; k < GameDataManager::kUpgradeCount; ++k) {
    EXPECT_EQ(g.card(static_cast<Kind>(k)).button->enabled(), k == static_cast<int>(Kind::Fuel)) << k;
  }
  // Click calls the card's handler past its disabled button, so this shows that the handler itself
  // refuses as well.
  g.Click(Kind::Engine);
  EXPECT_EQ(g.panel().activeUpgrade, Kind::None);
  g.Click(Kind::Fuel);
  EXPECT_EQ(g.panel().activeUpgrade, Kind::Fuel);
  EXPECT_FALSE(g.window().closeButton->gameObject().activeSelf());
  g.Click(Kind::Fuel);  // open in the tutorial: neither closes nor switches
  g.Click(Kind::Turbo);
  EXPECT_EQ(g.panel().activeUpgrade, Kind::Fuel);
  // In the tutorial a purchase closes the window by itself and locks the Fuel card too, which
  // leaves Play as the next step.
  g.Buy();
  g.RunSeconds(1);
  EXPECT_EQ(g.Level(Kind::Fuel), 1);
  EXPECT_FALSE(g.window().visible);
  EXPECT_FALSE(g.card(Kind::Fuel).button->enabled());
  EXPECT_TRUE(MenuController::I->playBtn->interactable());
  // The flag is static, so it is cleared for tests that do not set it through Open.
  GameDataManager::ShowTutorial = false;
}

TEST(GarageTutorial, TheFirstVisitLeadsFromTheClosingPictureThroughFuelToPlay) {
  Garage g;
  g.Open(0, {}, 200, true);
  MenuController& menu = *MenuController::I;
  ASSERT_TRUE(menu.tutorialLevelFinishedImg->activeSelf());
  EXPECT_FALSE(menu.playBtn->interactable());
  EXPECT_FALSE(menu.mapBtn->interactable());
  EXPECT_TRUE(g.card(Kind::Fuel).inverseMask->activeSelf());
  EXPECT_FALSE(g.card(Kind::Engine).inverseMask->activeSelf());
  // The continue button cannot be reached for its first two seconds.
  g.RunSeconds(1.5f);
  EXPECT_FALSE(menu.tutorialGarageBtn->gameObject().activeInHierarchy());
  g.Tap(*menu.tutorialGarageBtn);
  g.RunSeconds(0.2f);
  EXPECT_TRUE(menu.tutorialLevelFinishedImg->activeSelf()) << "a tap there did nothing";
  // 1.5 + 0.2 + 0.6 seconds make 2.3, just past the two seconds for which the button is held back.
  g.RunSeconds(0.6f);
  ASSERT_TRUE(menu.tutorialGarageBtn->gameObject().activeInHierarchy());
  g.Tap(*menu.tutorialGarageBtn);
  g.Tap(*menu.tutorialGarageBtn);  // a second tap during the fade does nothing more
  g.RunSeconds(1.5f);
  EXPECT_FALSE(menu.tutorialLevelFinishedImg->activeSelf());
  EXPECT_FALSE(menu.topFader->gameObject().activeSelf());
  g.Click(Kind::Fuel);
  EXPECT_TRUE(g.window().visible);
  g.Buy();
  g.RunSeconds(1);
  EXPECT_EQ(g.Level(Kind::Fuel), 1);
  EXPECT_TRUE(menu.playBtn->interactable());
  EXPECT_TRUE(menu.playBtnInverseMask->activeSelf());
  // The dimmer may still be drawn, but it must not catch the pointer, or the player could not
  // leave the garage.
  EXPECT_FALSE(menu.windowFader2->raycastTarget) << "Play is reachable through the dimmer";
  GameDataManager::ShowTutorial = false;
}

TEST(GarageTutorial, ARestartAfterTheFuelPurchaseGoesStraightToPlay) {
  Garage g;
  // The fifth entry is Fuel. Level 1 with the tutorial flag still up is the state after a restart
  // between the purchase and the next stage, so the closing picture is skipped and no card is
  // offered.
  g.Open(0, {0, 0, 0, 0, 1}, 3, true);
  MenuController& menu = *MenuController::I;
  EXPECT_FALSE(menu.tutorialLevelFinishedImg->activeSelf());
  EXPECT_TRUE(menu.playBtn->interactable());
  EXPECT_TRUE(menu.playBtnInverseMask->activeSelf());
  for (int k = 0; k < GameDataManager::kUpgradeCount; ++k) {
    EXPECT_FALSE(g.card(static_cast<Kind>(k)).button->enabled()) << k;
  }
  GameDataManager::ShowTutorial = false;
}

TEST(GaragePurchase, ExactCoinsBuyOnceLeaveNothingAndAreSaved) {
  Garage g;
  g.Open(0, {}, 0);
  const int price = g.Price(Kind::Fuel);
  // The wallet goes from 0 to exactly the price, so a balance of 0 after the purchase proves both
  // that equality is enough and that the full price was taken.
  BalanceManager::AddCoins(price);
  g.Click(Kind::Fuel);
  g.Buy();
  EXPECT_EQ(BalanceManager::coins, 0);
  EXPECT_EQ(g.Level(Kind::Fuel), 1);
  PlayerPrefsBridge::Load();  // what a restart reads
  // The default of -1 tells a saved 0 from a key that was not written.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins", -1), 0);
  EXPECT_EQ(PlayerPrefsX::GetIntArray("car0")[static_cast<size_t>(Kind::Fuel)], 1);
  // Short of the next price: the button opens the dialog and buys nothing.
  EXPECT_FLOAT_EQ(g.window().buyButtonText->color.a, 0.5f);
  g.Buy();
  // Buy goes through the button's handler and this goes straight to the purchase. Both must leave
  // level and wallet alone when the coins fall short.
  g.window().BuyUpgrade();
  EXPECT_EQ(g.Level(Kind::Fuel), 1);
  EXPECT_EQ(BalanceManager::coins, 0);
}

TEST(GaragePurchase, TheLastLevelMaxesTheKindAndReportsIt) {
  Garage g;
  // The fourth entry is Weapon, one step below its top level of 3.
  g.Open(0, {0, 0, 0, 2}, 0);
  BalanceManager::AddCoins(g.Price(Kind::Weapon) + 7);
  g.Click(Kind::Weapon);
  g.Buy();
  EXPECT_EQ(g.Level(Kind::Weapon), 3);
  EXPECT_EQ(BalanceManager::coins, 7);
  EXPECT_EQ(g.BarSprites(g.card(Kind::Weapon)), (std::vector<std::string>{"top", "top", "top"}));
  EXPECT_EQ(g.card(Kind::Weapon).upgradePriceText->text(), TextManager::maxedText);
  EXPECT_EQ(g.window().buyButtonText->text(), TextManager::maxedText);
  EXPECT_FALSE(g.window().buyButton->interactable());
  g.window().BuyUpgrade();  // a maxed kind is never paid for
  EXPECT_EQ(BalanceManager::coins, 7);
  nlohmann::ordered_json last;
  for (auto& line : services::AnalyticsLog::ReadAll()) {
    // Later events overwrite earlier ones, so the newest purchase is the one checked. Without any,
    // the value stays null and the assertion below stops before it is indexed.
    if (line["event"] == "buy_event") last = line["params"];
  }
  ASSERT_FALSE(last.is_null());
  EXPECT_EQ(last["buy_event_upgradelevel"], 3);
  // Kinds are reported counting from 1: Weapon has index 3 and is sent as 4. The level and the
  // coins are those after the purchase.
  EXPECT_EQ(last["buy_event_upgradenumber"], 4);
  EXPECT_EQ(last["buy_event_coins"], 7);
}

TEST(GaragePurchase, PurchasesAreCountedInOrderAndPlayedOnTheCarWhenTheWindowLeaves) {
  Garage g;
  g.Open(5, {}, 10000000);
  ASSERT_TRUE(CarData::Get(5).mounts.gun2.has_value()) << "a car with a second gun";
  g.Click(Kind::Weapon);
  g.Buy();
  g.Buy();
  g.Buy();
  g.Click(Kind::Armor);
  g.Buy();
  // Repeated purchases of a kind add up in one entry, and entries keep the order of buying.
  // Switching cards does not clear the list, because the car plays it when the window leaves.
  EXPECT_EQ(g.window().purchasedUpgrades, (PurchasedUpgrades{{Kind::Weapon, 3}, {Kind::Armor, 1}}));
  CarUIObject& car = g.Picture();
  EXPECT_FALSE(car.carBody->gun->gameObject().activeSelf()) << "shown once the window has left";
  // A click on the open card closes the window, and that starts the car's animation.
  g.Click(Kind::Armor);
  g.RunSeconds(0.5f);
  EXPECT_TRUE(car.carBody->gun->gameObject().activeSelf());
  EXPECT_TRUE(car.carBody->gun2->gameObject().activeSelf());
  // One Armor purchase brings the first plate, index 0, while three Weapon purchases brought both
  // guns.
  EXPECT_TRUE(car.carBody->armors[0]->gameObject().activeSelf());
  EXPECT_FALSE(car.carBody->armors[1]->gameObject().activeSelf());
  g.RunSeconds(3);
  // Settled: the wheels are back on the body and the body where the tyres put it.
  for (auto& wheel : car.carBody->wheelImgs) EXPECT_EQ(wheel->transform().parent(), &car.carBody->transform());
  EXPECT_NEAR(car.carBody->rectTransform().anchoredPosition().y, car.finalCarBodyY, 0.5f);
}

TEST(GaragePurchase, TheFirstTurboAsksForTheTurboHintOnce) {
  Garage g;
  g.Open(0, {}, 10000000);
  g.Click(Kind::Turbo);
  g.Buy();
  EXPECT_TRUE(PlayerPrefsX::GetBool("showTurboTutorial", false));
  PlayerPrefsX::SetBool("showTurboTutorial", false);  // the stage showed it
  g.Buy();
  // The defaults are the opposite of what is expected, true here and false above, so a missing key
  // fails the check.
  EXPECT_FALSE(PlayerPrefsX::GetBool("showTurboTutorial", true));
}

TEST(GarageCarPicture, PartsThatDropForAnOpeningsPurchases) {
  struct Case {
    PurchasedUpgrades purchases;
    std::vector<int> levels;  // after the purchases
    bool secondGun;
    std::vector<std::string> drops;
  };
  // The starting level is the final level minus the purchases, and a part drops if its level was
  // crossed on the way. Two Weapon steps ending at 2 cross 1 and 2 and drop both guns; one step
  // ending at 2 drops just the second. Armor going from 1 to 3 drops plates 1 and 2, counted from
  // 0. Fuel has no part, and Turbo has one at its first level alone.
  const std::vector<Case> cases = {
      {{{Kind::Weapon, 2}}, {0, 0, 0, 2}, true, {"gun", "gun2"}},
      {{{Kind::Weapon, 1}}, {0, 0, 0, 2}, true, {"gun2"}},
      {{{Kind::Weapon, 1}}, {0, 0, 0, 3}, true, {}},
      {{{Kind::Weapon, 2}}, {0, 0, 0, 2}, false, {"gun"}},
      {{{Kind::Fuel, 3}}, {0, 0, 0, 0, 3}, true, {}},
      {{{Kind::Armor, 2}, {Kind::Turbo, 1}}, {1, 0, 3}, false, {"armor1", "armor2", "turbo"}},
      {{{Kind::Turbo, 1}}, {2}, false, {}},
  };
  for (const Case& c : cases) {
    auto levels = c.levels;
    levels.resize(8, 0);
    EXPECT_EQ(CarUIObject::DroppedParts(c.purchases, levels, c.secondGun), c.drops) << c.drops.size();
  }
}

TEST(GarageCarPicture, EveryCarStandsOnItsWheelsAtEveryTyreLevel) {
  Garage g;
  g.Open(0, {}, 0);
  for (int car = 0; car < static_cast<int>(CarData::kCarCount); ++car) {
    for (int tyres = 0; tyres <= 3; ++tyres) {
      GameDataManager::I->UnlockCar(car);
      GameDataManager::I->SetCarID(car);
      GameDataManager::I->SetUpgradeLevels(car, {0, tyres, 0, 0, 0, 0, 0, 0});
      // The record is written first, since the picture is set up from the levels stored for the
      // car.
      MenuController::I->SetActualCar(car);
      g.world.RunFrames(1);
      CarUIObject& pic = g.Picture();
      const float bodyY = pic.carBody->rectTransform().anchoredPosition().y;
      EXPECT_FLOAT_EQ(bodyY, pic.finalCarBodyY) << car << " " << tyres;
      // The lowest wheel stands on the stand (the picture's y 0), pressed in a
      // little by the car's weight on bigger tyres, never floating.
      float lowest = 1e9f;
      for (auto& wheel : pic.carBody->wheelImgs) {
        const auto& rt = wheel->rectTransform();
        // The wheel's lower edge: its centre, relative to the body, minus half its scaled height.
        // A wheel 80 high at scale 0.5 reaches 20 below its centre.
        lowest = std::min(lowest, bodyY + rt.anchoredPosition().y - rt.size().y * rt.localScale().y / 2);
      }
      EXPECT_LE(lowest, 0.5f) << car << " " << tyres;
      EXPECT_GE(lowest, -8.f) << car << " " << tyres;
      if (car == CarUIObject::kArmyTruck) {
        const auto& d = CarData::Get(car).carWheelsUpgradesData[static_cast<size_t>(tyres)];
        for (size_t i = 0; i < pic.carBody->wheelImgs.size(); ++i) {
          // The data's unit is a hundred of the picture's, so an x of 1.2 is drawn at 120.
          // Positions are read by wheel index and must be listed in the order of the wheel images.
          EXPECT_FLOAT_EQ(pic.carBody->wheelImgs[i]->rectTransform().anchoredPosition().x, d.wheelPositions[i].x * 100);
        }
      }
    }
  }
}

TEST(GarageCarPicture, NewTyresGoOnAtTheTopOfTheLift) {
  Garage g;
  g.Open(0, {}, 0);
  CarUIObject& pic = g.Picture();
  const auto before = pic.carBody->wheelImgs[0]->sprite;
  // The level is raised in the record and the animation started by hand, which leaves the window's
  // own timing out of the measurements below.
  GameDataManager::I->IncreaseCarUpdateLevel(0, Kind::Tire, 1);
  pic.AnimatePurchasedUpgrades({{Kind::Tire, 1}}, 0);
  // At 0.4 seconds the body is on its way up with the old tyres, and by 0.6 the new ones are on.
  // Changing the lift's timing moves both checks.
  g.RunSeconds(0.4f);
  EXPECT_EQ(pic.carBody->wheelImgs[0]->sprite, before);
  EXPECT_GT(pic.carBody->rectTransform().anchoredPosition().y, pic.finalCarBodyY + 20) << "lifting";
  g.RunSeconds(0.2f);
  EXPECT_NE(pic.carBody->wheelImgs[0]->sprite, before);
}

TEST(GarageLayout, WideScreensSpreadTheCardRow) {
  struct Case {
    float w, h;
    int padding;
  };
  // Up to 16:9 the row gets no padding. Both wider screens get a twelfth of their width: 2340 / 12
  // = 195 and 2400 / 12 = 200.
  for (Case c : {Case{1920, 1080, 0}, Case{1280, 1080, 0}, Case{2340, 1080, 195}, Case{2400, 1080, 200}}) {
    EXPECT_EQ(UpgradeBarWideRatioer::PaddingFor(c.w, c.h), c.padding) << c.w;
  }
}

}  // namespace

namespace {

// Puts one problem on each line for a failure message; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

// The parameter is the language index that TextManager uses.
class GarageScreens : public ::testing::TestWithParam<int> {};

TEST_P(GarageScreens, CardsWindowAndAFullArmyTruckAreDrawnWithEveryLabelInPlace) {
  const int language = GetParam();
  // The codes only name the pictures, but their order has to follow the language indices, or a
  // picture is filed under the wrong language.
  const std::string code = std::array{"en", "de", "es", "fr", "it", "pt", "ru", "tr"}[language];
  Garage g;
  // Chosen before Open, so the menu's labels are first laid out in this language.
  g.Language(language);
  g.Open(0, {2, 1, 3, 0, 1, 0, 5, 2}, 2500);
  g.world.RunFrames(12);
  g.Shot("garage_" + code + ".png");
  // The second search, in the message, runs only when the check fails.
  EXPECT_TRUE(engine::testing::FindLabelProblems(g.world.scene()).empty())
      << Joined(engine::testing::FindLabelProblems(g.world.scene()));
  g.Click(Kind::Transmission);
  g.Shot("garage_window_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(g.world.scene()).empty())
      << Joined(engine::testing::FindLabelProblems(g.world.scene()));
  // Closes the window again, so the army truck is drawn with the plain card row.
  g.Click(Kind::Transmission);
  GameDataManager& gdm = *GameDataManager::I;
  gdm.UnlockCar(CarUIObject::kArmyTruck);
  gdm.SetCarID(CarUIObject::kArmyTruck);
  // Kinds differ in how many levels they have: this full set goes up to 8, 3 or 6.
  gdm.SetUpgradeLevels(CarUIObject::kArmyTruck, {8, 3, 3, 3, 8, 3, 6, 6});
  MenuController::I->SetActualCar(CarUIObject::kArmyTruck);
  // The levels were written straight to the record, so the cards are set again for the new car.
  g.panel().SetUpgradeUIObjects();
  g.RunSeconds(1);
  g.Shot("garage_army_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(g.world.scene()).empty())
      << Joined(engine::testing::FindLabelProblems(g.world.scene()));
}

TEST_P(GarageScreens, TheTutorialsStepsAreDrawnWithEveryLabelInPlace) {
  const int language = GetParam();
  const std::string code = std::array{"en", "de", "es", "fr", "it", "pt", "ru", "tr"}[language];
  Garage g;
  g.Language(language);
  g.Open(0, {}, 200, true);
  // Past the two seconds the continue button is held back, so its label is drawn and checked too.
  g.RunSeconds(2.5f);
  g.Shot("garage_tutorial_picture_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(g.world.scene()).empty())
      << Joined(engine::testing::FindLabelProblems(g.world.scene()));
  g.Tap(*MenuController::I->tutorialGarageBtn);
  g.RunSeconds(1.5f);
  g.Click(Kind::Fuel);
  g.Shot("garage_tutorial_fuel_" + code + ".png");
  EXPECT_TRUE(engine::testing::FindLabelProblems(g.world.scene()).empty())
      << Joined(engine::testing::FindLabelProblems(g.world.scene()));
  GameDataManager::ShowTutorial = false;
}

// The range excludes its end, giving 0 to 7. A ninth language needs a new entry in both code
// arrays as well, since they are indexed without a bounds check.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, GarageScreens, ::testing::Range(0, 8));

}  // namespace

namespace {

// The remote switches as a fetch brings them.
void Remote(engine::testing::HeadlessWorld& world, const nlohmann::json& values) {
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the services start again and fetch. Call Remote before Open, so that the menu is built with
  // these values.
  std::ofstream(world.dataDir() / "remote_config.json") << values.dump();
  services::Services::Reset();
  auto init = services::Services::remoteConfig().InitializeOnlineServices();
  world.RunUntil([&] { return init.IsDone(); }, 30);
  auto fetch = services::Services::remoteConfig().FetchConfigs({}, {});
  world.RunUntil([&] { return fetch.IsDone(); }, 30);
}

// The draws run from 0 to 98, 33 to a pattern: 0 to 32, 33 to 65 and 66 to 98. The six rows are
// the two ends of each third.
TEST(GarageDecorations, TheLightsPatternIsAThirdEachAndTheDressingFollowsItsSwitches) {
  struct Draw {
    int draw;
    LightBulbController::Pattern pattern;
  };
  for (Draw d :
       {Draw{0, LightBulbController::Pattern::ColorSwitch}, Draw{32, LightBulbController::Pattern::ColorSwitch},
        Draw{33, LightBulbController::Pattern::FadingColorSwitch},
        Draw{65, LightBulbController::Pattern::FadingColorSwitch}, Draw{66, LightBulbController::Pattern::Fading},
        Draw{98, LightBulbController::Pattern::Fading}}) {
    EXPECT_EQ(LightBulbController::PatternFor(d.draw), d.pattern) << d.draw;
  }
  struct Switches {
    nlohmann::json values;
    bool lights, halloween;
  };
  // A missing switch is off, and so is one of the wrong type: the text "yes" and the number 1 do
  // not count as true.
  for (const Switches& c : {Switches{nlohmann::json::object(), false, false},
                            Switches{{{"christmasEnabled", true}, {"halloweenEnabled", true}}, true, true},
                            Switches{{{"christmasEnabled", "yes"}, {"halloweenEnabled", 1}}, false, false}}) {
    Garage g;
    Remote(g.world, c.values);
    g.Open(0, {}, 0);
    auto* lights = MenuController::I->carCanvasRT->gameObject().Find("ChristmasLights");
    auto* halloween = MenuController::I->carCanvasRT->gameObject().Find("HalloweenDecoration");
    // The objects exist even when switched off; the switches change whether they are active, not
    // whether they are created.
    ASSERT_TRUE(lights && halloween);
    EXPECT_EQ(lights->activeSelf(), c.lights) << c.values.dump();
    EXPECT_EQ(halloween->activeSelf(), c.halloween) << c.values.dump();
    auto* controller = lights->GetComponent<LightBulbController>();
    EXPECT_EQ(controller->pattern() != LightBulbController::Pattern::None, c.lights) << "no pattern runs while off";
    if (c.lights) {
      g.RunSeconds(0.8f);
      g.Shot("garage_dressing.png");
    }
  }
}

TEST(GarageDecorations, ACharacterFadesWithItsWindowOnceAndStaysOffWhenSwitchedOff) {
  for (bool enabled : {true, false}) {
    Garage g;
    Remote(g.world, {{"MenuCharacter_Mechanic", enabled}});
    g.Open(0, {}, 0);
    MenuCharacter& mechanic = *g.window()._character;
    EXPECT_FALSE(mechanic.gameObject().activeSelf());
    mechanic.Toggle(true);
    g.RunSeconds(0.25f);
    mechanic.Toggle(true);  // asked again mid-fade: the fade goes on
    // The fade has now run for 0.35 seconds. Had the second request started it over, it would be
    // just 0.1 seconds in and the alpha would still be low.
    g.RunSeconds(0.1f);
    EXPECT_EQ(mechanic.gameObject().activeSelf(), enabled);
    if (enabled) {
      EXPECT_GT(mechanic._cg->alpha, 0.55f);
    }
    // Out and straight back in: it must not vanish beside the open window.
    mechanic.Toggle(false);
    g.RunSeconds(0.1f);
    // The fade-out is still running here. Its end would switch the character off, so the new
    // request has to cancel it; a full second later the character must still be active at alpha 1.
    mechanic.Toggle(true);
    g.RunSeconds(1);
    EXPECT_EQ(mechanic.gameObject().activeSelf(), enabled);
    if (enabled) {
      EXPECT_FLOAT_EQ(mechanic._cg->alpha, 1);
    }
  }
}

}  // namespace
