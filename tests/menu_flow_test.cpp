// The menu in play: from the boot into the garage, Play into a stage and back,
// the tank paid and refilling; the garage's buttons pressed as a player would.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/save/save_manager.h"
#include "core/startup/scene_controller.h"
#include "core/text/menu_text_controller.h"
#include "core/ui/top_bar.h"
#include "engine/core/clock.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/platform/file_writer.h"
#include "engine/testing/log_capture.h"
#include "scenes/lvl_test_scene.h"
#include "store/offers/welcome_offer_controller.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_dialog_controller.h"
#include "tests/menu_world.h"
#include "tests/pointer_click.h"

namespace {

using menu_testing::MenuWorld;

// A value of the save file on disk, -1 when missing.
nlohmann::json Saved(const std::filesystem::path& dataDir, const std::string& space, const std::string& key) {
  // Writes to disk may still be under way when SaveToDisk has returned; without this wait the old
  // file could be read.
  engine::platform::WaitForWrites();
  std::ifstream in(dataDir / "savedata.json");
  // Parsing without exceptions: a missing, empty or broken file comes back as discarded and ends
  // as -1.
  nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
  if (save.is_discarded()) return -1;
  // Each space holds two parallel arrays, so the value sits at the same position as its key. A
  // space that isn't in the file becomes null here, has size 0 and falls through to -1.
  const auto& keys = save[space]["_keys"];
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return save[space]["_values"][i];
  }
  return -1;
}

// A click of the mouse on the middle of an element, as the player makes it.
void Click(MenuWorld& menu, engine::ui::RectTransform& target) { pointer_click::Click(menu.world, target); }

TEST(MenuFlow, PlayPaysTheStageTheStagePlaysAndBackInTheGarageTheTankRefills) {
  MenuWorld menu(false);
  // A global switch that makes the bot drive the stage; it is turned off again at the end so other
  // tests aren't driven by it.
  scenes::SetAutoplay(true);
  // The save has to be on disk before the boot scene loads it. This test starts at the boot, not
  // at OpenMenu, to take the same way as the game.
  menu.WriteTutorialDoneSave();
  menu.world.LoadScene("boot");
  ASSERT_TRUE(menu.world.RunUntil([&] { return menu.world.scene().name() == "menu"; }, 900));
  // The scene carries its name before its controller has finished opening, so both are waited for
  // in turn. A non-empty opening() means the menu has chosen what to show first.
  ASSERT_TRUE(menu.world.RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 300));
  menu.RunSeconds(0.5f);
  // The first visit opens the welcome offer's big window by itself; the player closes it.
  ASSERT_TRUE(WelcomeOfferController::I && WelcomeOfferController::I->_bigWindowOpened);
  // Left open, the window would lie over the garage and the click on Play might not reach the
  // button.
  WelcomeOfferController::I->ToggleBigWindow(false);
  menu.RunSeconds(0.5f);
  MenuController& garage = *MenuController::I;
  EXPECT_EQ(garage.topbar->fuelText->text(), "100/100");
  EXPECT_EQ(garage.topbar->coinsText->text(), "345");
  // The expected tank values are worked out from this cost, so the test holds for whatever price
  // the stage has, as long as 100 covers it.
  const int cost = GameDataManager::I->GetCurrentLevelFuelCost();

  Click(menu, garage.playBtn->rectTransform());
  ASSERT_TRUE(menu.world.RunUntil([&] { return menu.world.scene().name() == "lvl_1_1"; }, 300));
  // Paid by the time the stage is loaded, not when it ends.
  EXPECT_EQ(GameDataManager::I->CurrentFuel(), 100 - cost);
  menu.RunSeconds(8);  // the bot drives a while
  SceneController::LoadScene("menu", SceneController::LoadingScene::GameToMenu);
  ASSERT_TRUE(menu.world.RunUntil([&] { return menu.world.scene().name() == "menu"; }, 600));
  ASSERT_TRUE(menu.world.RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 300));
  ASSERT_TRUE(SaveManager::Instance && SaveManager::Instance->SaveToDisk());
  const auto dir = menu.world.dataDir();
  EXPECT_EQ(Saved(dir, "ints", "CurrentFuel"), 100 - cost);
  // Saved answers -1 for a missing key, so this only says that the refill's starting time was
  // stored, whatever its value.
  EXPECT_NE(Saved(dir, "strings", "LastRegularFuelRewardDateTime"), -1);
  EXPECT_EQ(MenuController::I->topbar->fuelText->text(), std::to_string(100 - cost) + "/100");

  // One unit comes back after five minutes; the extra second carries the clock clearly past the
  // mark. Only the clock jumps, so the menu then needs some running time to notice and refresh its
  // label: a tank at 100 - cost goes to 100 - cost + 1.
  engine::Clock::AdvanceTestTime(std::chrono::minutes(5) + std::chrono::seconds(1));
  menu.RunSeconds(1.5f);
  EXPECT_EQ(GameDataManager::I->CurrentFuel(), 100 - cost + 1);
  ASSERT_TRUE(SaveManager::Instance->SaveToDisk());
  EXPECT_EQ(Saved(dir, "ints", "CurrentFuel"), 100 - cost + 1);
  EXPECT_EQ(MenuController::I->topbar->fuelText->text(), std::to_string(100 - cost + 1) + "/100");
  scenes::SetAutoplay(false);
}

TEST(MenuFlow, ShortOfFuelPlayOpensTheShopsFuelOfferAndTheBackKeyClosesDialogThenShop) {
  MenuWorld menu;
  // One unit is less than the stage costs. It is set before the menu opens, so Play is refused
  // from the first press.
  menu.Record().SetCurrentFuel(1);
  MenuController& garage = menu.OpenMenu();
  Click(menu, garage.playBtn->rectTransform());
  menu.RunSeconds(0.6f);
  ASSERT_TRUE(StoreDialogController::I_NotEnough);
  EXPECT_TRUE(StoreDialogController::I_NotEnough->isOpened);
  EXPECT_EQ(GameDataManager::I->CurrentFuel(), 1) << "nothing spent";
  EXPECT_EQ(menu.world.scene().name(), "menu");
  garage.BackButtonClicked();
  menu.RunSeconds(0.6f);
  EXPECT_FALSE(StoreDialogController::I_NotEnough->isOpened);

  // The shop, then its dialog over it: the dialog goes first, the shop at the next press.
  garage.shop.openShop();
  menu.RunSeconds(0.6f);
  ASSERT_TRUE(StoreController::I && StoreController::I->storeOpened);
  // Opened through the hook the menu itself uses, with the shop already up, so that two layers
  // wait for the back key.
  garage.shop.openNotEnoughFuel();
  menu.RunSeconds(0.6f);
  garage.BackButtonClicked();
  menu.RunSeconds(0.6f);
  EXPECT_FALSE(StoreDialogController::I_NotEnough->isOpened);
  EXPECT_TRUE(StoreController::I->storeOpened);
  garage.BackButtonClicked();
  menu.RunSeconds(0.6f);
  EXPECT_FALSE(StoreController::I->storeOpened);
  // The shop borrows the top bar while it is open. Closing has to give it back to its container
  // and also return it to its resting height, hence the two checks.
  EXPECT_EQ(garage.topbar->transform().parent(), &garage.topbarContainer->transform()) << "the top bar is home";
  EXPECT_FLOAT_EQ(garage.topbar->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, 0);
}

TEST(MenuFlow, TheSettingsButtonAndTheLanguageArrowsRelabelTheWholeMenu) {
  MenuWorld menu;
  menu.Language(0);
  MenuController& garage = menu.OpenMenu();
  EXPECT_EQ(MenuTextController::I->playText->text(), "PLAY");
  // The button is not part of the top bar, so the search starts two levels up, at the parent of
  // the bar's container.
  auto* settingsButton = garage.topbar->transform().parent()->parent()->gameObject().Find("SettingsButton");
  ASSERT_TRUE(settingsButton);
  Click(menu, *settingsButton->GetComponent<engine::ui::RectTransform>());
  menu.RunSeconds(0.6f);
  ASSERT_TRUE(garage.settingsWindow->gameObject().activeSelf());
  // The path is relative to the settings window, so another object called Right elsewhere in the
  // menu can't be picked up.
  auto* right = garage.settingsWindow->gameObject().Find("Language/Right");
  ASSERT_TRUE(right);
  Click(menu, *right->GetComponent<engine::ui::RectTransform>());
  // One step right from language 0 is 1. The labels that follow belong to different owners, the
  // text controller, the garage, the settings window and the fuel display, and each must have
  // followed the same change.
  EXPECT_EQ(TextManager::languageIdx, 1);
  EXPECT_EQ(MenuTextController::I->playText->text(), "SPIELEN");
  EXPECT_EQ(garage.stageText->text(), "ETAPPE 1-1");
  EXPECT_EQ(garage.settingsWindow->gameObject().Find("Header/Title")->GetComponent<engine::ui::Text>()->text(),
            "EINSTELLUNGEN");
  EXPECT_NE(FuelController::I->fuelCostText->text().find("TREIBSTOFFKOSTEN"), std::string::npos);
  EXPECT_EQ(garage.languageImg->sprite, garage.languageSprites[1]);
  // languageIdx is static and would carry German into the next test.
  menu.Language(0);
}

}  // namespace

namespace {

TEST(MenuFlow, AStoredCarOutOfRangeIsNamedAndTheGarageShowsTheFirstCar) {
  MenuWorld menu;
  // Cars run from 0 to 15, so 40 names none of them. It is stored before loading, the way a
  // damaged save would bring it in.
  PlayerPrefsBridge::SetInt("actualCarIndex", 40);
  PlayerPrefsBridge::SetInt("coins", 77);
  // Has to exist before the balance is loaded and the menu opened, or the message could be logged
  // before anyone listens.
  engine::testing::LogCapture log;
  BalanceManager::LoadBalance();
  MenuController& garage = menu.OpenMenu();
  EXPECT_TRUE(log.Contains("Car ID was set to 40!")) << log.Joined();
  EXPECT_EQ(GameDataManager::I->CarID(), 0);
  auto* car = garage.carCanvasRT->gameObject().Find("Cars/CarHolder0/Car0/Body");
  ASSERT_TRUE(car);
  // Active in the hierarchy, so the holders above the car must be on as well, not just the car's
  // own object.
  EXPECT_TRUE(car->activeInHierarchy());
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 77) << "nothing else is lost";
  EXPECT_EQ(garage.topbar->coinsText->text(), "77");
}

}  // namespace
