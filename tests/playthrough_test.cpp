// A new player's first hour, headless: from an empty data folder through the
// splash, the tutorial stage, the garage's first visit, and the first level's
// stages to the second level on the map, with the bot at the wheel and every
// other press made on the button a player would press, with one device alone:
// the mouse, the keyboard or the gamepad. After each step the game is shut and
// started again from what it saved, and the save is read back as the next start sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/ui/button_focus.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/platform/file_writer.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "menu/garage/upgrade_panel_controller.h"
#include "menu/garage/upgrade_ui_object.h"
#include "menu/garage/upgrade_window.h"
#include "menu/map/checkpoint_ui_object.h"
#include "menu/map/map_card_ui_object.h"
#include "menu/map/map_controller.h"
#include "menu/menu_controller.h"
#include "progression/chests/map_chest_panel.h"
#include "progression/quests/quest_manager.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/stage_scenes.h"
#include "services/service_script.h"
#include "services/services.h"
#include "stage/hud/result_screen_controller.h"
#include "store/offers/welcome_offer_controller.h"
#include "tests/pointer_click.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::HeadlessWorld;
using Kind = GameDataManager::CarUpgrade;

/// What the player presses the menus' buttons with.
enum class Device { Mouse, Keyboard, Gamepad };

// What the save file holds, read as the next start reads it.
struct Saved {
  int coins = -1, fuel = -1;
  bool tutorial = true;
  std::vector<std::string> unlocked;

  static Saved Read(const fs::path& dataDir) {
    engine::platform::WaitForWrites();
    std::ifstream in(dataDir / "savedata.json");
    nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
    Saved s;
    if (save.is_discarded()) return s;
    const auto& keys = save["ints"]["_keys"];
    const auto& values = save["ints"]["_values"];
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string key = keys[i];
      if (key == "coins") s.coins = values[i];
      if (key == "CurrentFuel") s.fuel = values[i];
      if (key == "showTutorial") s.tutorial = values[i] == 1;
      if (key.starts_with("level_") && key.ends_with("unlocked") && values[i] == 1) s.unlocked.push_back(key);
    }
    return s;
  }
};

class Playthrough : public ::testing::TestWithParam<Device> {
 protected:
  void SetUp() override {
    device_ = GetParam();
    dataDir_ = fs::temp_directory_path() / ("hillhorde-playthrough-" + std::to_string(::getpid()));
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    scenes::SetStagePictures(false);
    scenes::SetAutoplay(true);
  }
  void TearDown() override {
    world_.reset();
    scenes::SetAutoplay(false);
    scenes::SetStagePictures(true);
    services::ServiceScript::Clear();
    fs::remove_all(dataDir_);
  }

  /// Closes the running game (if any) as the player closes its window, and starts it
  /// again on what it left in the data folder.
  void Start() {
    if (world_) {
      world().engine().SendApplicationQuit();
      engine::platform::WaitForWrites();
      for (auto& f : fs::directory_iterator(world_->dataDir())) {
        fs::copy(f.path(), dataDir_ / f.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      }
      world_.reset();
    }
    services::ServiceScript::Clear();
    services::Services::Reset();
    GameDataManager::ShowTutorial = true;  // as a new process starts
    world_ = std::make_unique<HeadlessWorld>();
    for (auto& f : fs::directory_iterator(dataDir_)) {
      fs::copy(f.path(), world().dataDir() / f.path().filename(),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    ButtonFocus::Get();
    scenes::RegisterAll(world().scenes());
    world().LoadScene("boot");
  }
  HeadlessWorld& world() { return *world_; }
  std::string Scene() { return world().scene().name(); }
  bool RunTo(const std::string& scene, float seconds) {
    return world().RunUntil([&] { return Scene() == scene; }, static_cast<int>(seconds * 60));
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    return world().RunUntil(done, static_cast<int>(seconds * 60));
  }
  void RunSeconds(float s) { world().RunFrames(static_cast<int>(s * 60 + 0.5f)); }

  /// A click of the mouse on the middle of an element, as the player makes it.
  void Click(engine::ui::RectTransform& target) { pointer_click::Click(world(), target); }

  /// Presses a button with the device the player holds.
  void Press(engine::Component& target) {
    auto& rect = *target.gameObject().GetComponent<engine::ui::RectTransform>();
    switch (device_) {
      case Device::Mouse:
        return Click(rect);
      case Device::Keyboard: {
        auto* button = target.gameObject().GetComponent<engine::ui::Selectable>();
        ASSERT_TRUE(button) << target.gameObject().name() << " is no button the keys could focus";
        return KeyPress(*button);
      }
      case Device::Gamepad:
        return PadPress(rect);
    }
  }

  void TapKey(engine::Key key) {
    engine::SyntheticInput keys(engine::InputSystem::Get());
    keys.Tap(world().time().frameCount + 1, key, 1);
    world().RunFrames(3);
  }
  /// Walks the focus to the button as a player would, the arrow towards it
  /// first and Tab through every button when the arrows lead elsewhere, then Enter.
  void KeyPress(engine::ui::Selectable& target) {
    ButtonFocus& focus = ButtonFocus::Get();
    for (int step = 0; step < 60 && !(focus.shown() && focus.focused() == &target); ++step) {
      engine::Key key = engine::Key::Tab;
      if (focus.shown() && focus.focused() && step < 20) {
        const engine::Vec2 d =
            target.rectTransform().screenBounds().center() - focus.focused()->rectTransform().screenBounds().center();
        if (std::abs(d.x) > std::abs(d.y)) {
          key = d.x > 0 ? engine::Key::RightArrow : engine::Key::LeftArrow;
        } else {
          key = d.y > 0 ? engine::Key::UpArrow : engine::Key::DownArrow;
        }
      }
      TapKey(key);
    }
    if (focus.focused() != &target) {
      std::string reachable;
      for (auto& c : ButtonFocus::Candidates()) reachable += " " + c.button->gameObject().name();
      const auto hits = engine::ui::EventSystem::Get().RaycastAll(target.rectTransform().screenBounds().center());
      const std::string top = hits.empty() ? "nothing" : hits.front().gameObject->name();
      FAIL() << "the keys cannot reach " << target.gameObject().name() << " (" << top
             << " lies on its centre); they reach" << reachable;
    }
    TapKey(engine::Key::Enter);
  }

  /// Steers the pad's cursor onto the middle of an element with the stick and presses the south button.
  void PadPress(engine::ui::RectTransform& target) {
    SteerCursorTo(target);
    engine::SyntheticInput pad(engine::InputSystem::Get());
    const long next = world().time().frameCount + 1;
    pad.Gamepad(next, engine::GamepadButton::South, true).Gamepad(next + 1, engine::GamepadButton::South, false);
    world().RunFrames(4);
  }
  void SteerCursorTo(engine::ui::RectTransform& target) {
    auto& input = engine::InputSystem::Get();
    engine::SyntheticInput pad(input);
    using engine::GamepadAxis;
    for (int i = 0; i < 10 && !input.virtualCursor().enabled; ++i) {
      // A nudge of the stick makes the pad the device, which puts its cursor up.
      pad.Axis(world().time().frameCount + 1, GamepadAxis::LeftX, 0.5f);
      world().RunFrames(1);
      pad.Axis(world().time().frameCount + 1, GamepadAxis::LeftX, 0);
      world().RunFrames(2);
    }
    ASSERT_TRUE(input.virtualCursor().enabled) << "the pad puts up no cursor";
    const engine::Vec2 goal = pointer_click::PointerAt(target);
    auto stick = [](float d) {
      if (std::abs(d) < 3) return 0.f;
      const float v = std::clamp(d / 120, -1.f, 1.f);
      return std::abs(v) < 0.12f ? std::copysign(0.12f, v) : v;
    };
    for (int frame = 0; frame < 600; ++frame) {
      const engine::Vec2 d = goal - input.virtualCursor().position;
      if (std::abs(d.x) < 3 && std::abs(d.y) < 3) break;
      const long next = world().time().frameCount + 1;
      pad.Axis(next, GamepadAxis::LeftX, stick(d.x)).Axis(next, GamepadAxis::LeftY, -stick(d.y));
      world().RunFrames(1);
    }
    pad.Axis(world().time().frameCount + 1, GamepadAxis::LeftX, 0)
        .Axis(world().time().frameCount + 1, GamepadAxis::LeftY, 0);
    world().RunFrames(1);
  }

  /// Moves a scroll view on towards what lies right of it, as a player does with the
  /// device: a drag of the mouse, the pad's cursor dragged with south held, the keys'
  /// focus walked right until the view follows it.
  void ScrollOn(engine::ui::ScrollRect& scroll) {
    auto& view = scroll.rectTransform();
    const engine::Vec2 centre = pointer_click::PointerAt(view);
    // The input takes one synthetic device at a time: the cursor is steered before this one is made.
    if (device_ == Device::Gamepad) SteerCursorTo(view);
    engine::SyntheticInput device(engine::InputSystem::Get());
    const long next = world().time().frameCount + 1;
    switch (device_) {
      case Device::Mouse:
        for (int i = 0; i <= 20; ++i)
          device.Mouse(next + i, engine::MouseButton::Left, i < 20, centre - engine::Vec2{15.f * i, 0});
        world().RunFrames(22);
        return;
      case Device::Gamepad:
        device.Gamepad(next, engine::GamepadButton::South, true).Axis(next + 1, engine::GamepadAxis::LeftX, -0.6f);
        device.Axis(next + 22, engine::GamepadAxis::LeftX, 0).Gamepad(next + 23, engine::GamepadButton::South, false);
        world().RunFrames(25);
        return;
      case Device::Keyboard: {
        const float start = scroll.horizontalNormalizedPosition();
        for (int i = 0; i < 12 && std::abs(scroll.horizontalNormalizedPosition() - start) < 1e-4f; ++i)
          TapKey(engine::Key::RightArrow);
        return;
      }
    }
  }

  /// Opens the map from the garage with the map button.
  void OpenTheMap() {
    ASSERT_TRUE(MenuController::I->map.isShown) << "the menu has no map";
    Press(*MenuController::I->mapBtn);
    RunSeconds(2);
    ASSERT_TRUE(MenuController::I->map.isShown()) << "the map button took no press";
  }
  /// On the map: claims every chest that waits, moves the map when its tutorial asks,
  /// and goes back to the garage with the map's button once the map lets the player go.
  void VisitTheMap() {
    MapController& map = *MapController::I;
    for (int claims = 0; claims < 6; ++claims) {
      RunUntil([&] { return !MapChestPanel::animating; }, 5);
      MapChestPanel* waiting = nullptr;
      for (MapChestPanel* panel : engine::FindObjectsOfType<MapChestPanel>()) {
        if (panel->state == MapChestPanel::State::Claim && panel->claimBtn && panel->claimBtn->IsInteractable())
          waiting = panel;
      }
      if (!waiting) break;
      const bool onboarding = map.chestOnboardingRunning();
      const int gems = BalanceManager::gems, coins = BalanceManager::coins, fuel = GameDataManager::I->CurrentFuel();
      Press(*waiting->claimBtn);
      ASSERT_TRUE(RunUntil([&] { return waiting->state != MapChestPanel::State::Claim; }, 5))
          << "the chest's claim button took no press";
      EXPECT_NE(std::tuple(BalanceManager::gems, BalanceManager::coins, GameDataManager::I->CurrentFuel()),
                std::tuple(gems, coins, fuel))
          << "the chest paid nothing";
      if (onboarding) {
        ASSERT_TRUE(RunUntil([&] { return !map.chestOnboardingRunning(); }, 10));
      }
    }
    RunSeconds(1.5f);
    if (map.mapTutorialInProgress) ScrollOn(*map.mapCardsScrollRect);
    ASSERT_TRUE(RunUntil(
        [&] { return map.mapGarageBtn->gameObject().activeInHierarchy() && map.mapGarageBtn->interactable(); }, 10))
        << "the map keeps the player";
    RunSeconds(1);
    Press(*map.mapGarageBtn);
    RunSeconds(2);
    EXPECT_FALSE(MenuController::I->map.isShown()) << "the map's garage button took no press";
  }

  /// Waits for the result screen's button and clicks it into the menu.
  void LeaveResultScreen() {
    ASSERT_TRUE(RunUntil(
        [] {
          return ResultScreenController::I && ResultScreenController::I->countedAllMinorValues &&
                 ResultScreenController::I->garageButton->interactable();
        },
        30));
    Press(*ResultScreenController::I->garageButton);
    ASSERT_TRUE(RunTo("menu", 10)) << "the result screen's button led nowhere";
    ASSERT_TRUE(RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 10));
    RunSeconds(1);
  }

  Saved save() { return Saved::Read(world().dataDir()); }

  /// Shuts the game in the garage, starts it again and waits for the garage.
  void RestartIntoTheGarage() {
    Start();
    ASSERT_TRUE(RunTo("menu", 15));
    ASSERT_TRUE(RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 10));
    RunSeconds(1);
  }

  /// What a restart must find as it was: the wallet, the tank, car 0's upgrades, the
  /// stage to play, the best distances and the quest slots.
  struct Progress {
    int coins, gems, fuel, level, section;
    std::vector<int> upgrades;
    std::vector<float> best;
    std::vector<std::vector<int>> quests;
    bool operator==(const Progress&) const = default;
  };
  static Progress Now() {
    GameDataManager& r = *GameDataManager::I;
    Progress p{BalanceManager::coins, BalanceManager::gems, r.CurrentFuel(), r.LevelID(), r.SectionID(), {}, {}, {}};
    for (int k = 0; k < GameDataManager::kUpgradeCount; ++k)
      p.upgrades.push_back(r.GetCarUpgradeLevel(0, static_cast<Kind>(k)));
    for (int s = 1; s <= 3; ++s) p.best.push_back(r.GetBestDistance(1, s));
    for (int slot = 0; slot < 8; ++slot)
      p.quests.push_back(PlayerPrefsX::GetIntArray("QUEST_2022_" + std::to_string(slot)));
    return p;
  }
  /// Restarts and checks that the game goes on from what it had.
  void RestartAndCompare() {
    const Progress before = Now();
    RestartIntoTheGarage();
    const Progress after = Now();
    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.gems, before.gems);
    EXPECT_EQ(after.fuel, before.fuel);
    EXPECT_EQ(after.level * 10 + after.section, before.level * 10 + before.section);
    EXPECT_EQ(after.upgrades, before.upgrades);
    EXPECT_EQ(after.best, before.best);
    EXPECT_EQ(after.quests, before.quests);
  }

  /// Buys the cheapest upgrade of car 0 the wallet affords, through its card and the window's buy button.
  Kind BuyCheapestUpgrade() {
    GameDataManager& r = *GameDataManager::I;
    Kind cheapest = Kind::Fuel;
    int price = INT32_MAX;
    for (int k = 0; k < GameDataManager::kUpgradeCount; ++k) {
      const int level = r.GetCarUpgradeLevel(0, static_cast<Kind>(k));
      const int p = r.gameData.GetUpgradePrice(0, k, level);
      if (p > 0 && p < price && level < r.GetMaxUpdateLevel(static_cast<Kind>(k)))
        price = p, cheapest = static_cast<Kind>(k);
    }
    Press(*UpgradePanelController::I->GetUpgradeUIObject(cheapest)->button);
    RunSeconds(1);
    EXPECT_TRUE(UpgradeWindow::I->visible) << "the card took no press";
    Press(*UpgradeWindow::I->buyButton);
    RunSeconds(0.5f);
    Press(*UpgradeWindow::I->closeButton);
    RunSeconds(1);
    EXPECT_FALSE(UpgradeWindow::I->visible) << "the window's close button took no press";
    return cheapest;
  }

  /// Plays a stage from the garage's Play with the bot and waits for its result screen to count up.
  void PlayStage(const std::string& stage, engine::testing::LogCapture& log) {
    ASSERT_TRUE(MenuController::I->playBtn->interactable());
    Press(*MenuController::I->playBtn);
    ASSERT_TRUE(RunTo(stage, 10)) << "Play took no press";
    const std::string name = stage.substr(4, 1) + "-" + stage.substr(6, 1);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Section " + name + " finished"); }, 120))
        << "the bot did not finish " << stage;
    ASSERT_TRUE(RunUntil([] { return ResultScreenController::I && ResultScreenController::I->countUpDone; }, 30));
  }

  fs::path dataDir_;
  std::unique_ptr<HeadlessWorld> world_;
  Device device_ = Device::Mouse;
};

TEST_P(Playthrough, AFreshStartPlaysFromTheTutorialThroughTheGarageIntoTheSecondLevel) {
  engine::testing::LogCapture log;
  // A fresh start: the splash, then the tutorial stage, which the bot drives to its end.
  Start();
  ASSERT_TRUE(RunTo("splash", 1));
  ASSERT_TRUE(RunTo("lvl_tutorial", 12)) << log.Joined();
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Tutorial finished"); }, 90));
  LeaveResultScreen();
  const int tutorialCoins = BalanceManager::coins;
  {
    Saved s = save();
    EXPECT_TRUE(s.tutorial) << "the garage's part of the tutorial is still ahead";
    EXPECT_EQ(s.coins, tutorialCoins);
    EXPECT_GE(s.coins, 50);
  }

  // Shut before the garage's part: the next start goes on in the garage, coins kept.
  Start();
  ASSERT_TRUE(RunTo("menu", 15)) << "a finished tutorial stage is not driven again";
  ASSERT_TRUE(RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 10));
  EXPECT_EQ(BalanceManager::coins, tutorialCoins);
  MenuController* menu = MenuController::I.get();
  ASSERT_TRUE(menu->tutorialLevelFinishedImg->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return menu->tutorialGarageBtn->gameObject().activeInHierarchy(); }, 5));
  RunSeconds(0.5f);
  Press(*menu->tutorialGarageBtn);
  RunSeconds(1.5f);
  ASSERT_FALSE(menu->tutorialLevelFinishedImg->activeSelf()) << "the continue button took no press";
  Press(*UpgradePanelController::I->GetUpgradeUIObject(Kind::Fuel)->button);
  RunSeconds(1);
  ASSERT_TRUE(UpgradeWindow::I->visible) << "the fuel card took no press";
  const int fuelPrice = GameDataManager::I->gameData.GetUpgradePrice(0, static_cast<int>(Kind::Fuel), 0);
  Press(*UpgradeWindow::I->buyButton);
  RunSeconds(1);
  EXPECT_EQ(GameDataManager::I->GetCarUpgradeLevel(0, Kind::Fuel), 1);
  EXPECT_EQ(save().coins, tutorialCoins - fuelPrice);
  EXPECT_FALSE(UpgradeWindow::I->visible) << "the tutorial's purchase closes the window";

  // Shut after the purchase: the next start has it and leads straight to Play.
  Start();
  ASSERT_TRUE(RunTo("menu", 15));
  ASSERT_TRUE(RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 10));
  RunSeconds(1);
  menu = MenuController::I.get();
  EXPECT_EQ(GameDataManager::I->GetCarUpgradeLevel(0, Kind::Fuel), 1);
  EXPECT_EQ(BalanceManager::coins, tutorialCoins - fuelPrice);
  EXPECT_FALSE(menu->tutorialLevelFinishedImg->activeSelf());
  ASSERT_TRUE(menu->playBtn->interactable());
  Press(*menu->playBtn);
  ASSERT_TRUE(RunTo("lvl_1_1", 10)) << "Play took no press";

  // 1-1: the bot drives it to the end; the result screen doubles the run's coins for a video.
  services::ServiceScript::Set("advertising.show", services::Behaviour::Succeed().After(1));
  const int before11 = BalanceManager::coins;
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Section 1-1 finished"); }, 90));
  ASSERT_TRUE(RunUntil(
      [] {
        return ResultScreenController::I && ResultScreenController::I->countUpDone &&
               ResultScreenController::I->cg_DoubleForAd->gameObject().activeInHierarchy();
      },
      30))
      << "no video offer on the result screen";
  const int run11 = ResultScreenController::I->GetTotalCoins();
  EXPECT_GT(run11, 0);
  Press(*ResultScreenController::I->cg_DoubleForAd);
  ASSERT_TRUE(RunUntil([&] { return BalanceManager::coins == before11 + 2 * run11; }, 10))
      << "coins " << BalanceManager::coins << ", expected " << before11 << " + 2 x " << run11;
  EXPECT_EQ(PlayerPrefsBridge::GetInt("adViews", 0), 1) << "the watched video is counted";
  LeaveResultScreen();
  {
    Saved s = save();
    EXPECT_FALSE(s.tutorial);
    EXPECT_EQ(s.coins, before11 + 2 * run11) << "the video's coins are saved";
    EXPECT_EQ(s.unlocked, (std::vector<std::string>{"level_1_1unlocked", "level_1_2unlocked"}));
  }
  EXPECT_GE(GameDataManager::I->GetBestDistance(1, 1), 500);
  // The welcome offer's window is up on this visit: the player buys it, the store answers a second later.
  ASSERT_TRUE(WelcomeOfferController::I && WelcomeOfferController::I->_bigWindowOpened);
  services::ServiceScript::Set("purchases.purchase", services::Behaviour::Succeed().After(1));
  const int coinsBeforeOffer = BalanceManager::coins;
  Press(*WelcomeOfferController::I->bigWindowPurchaseButton);
  ASSERT_TRUE(RunUntil([&] { return BalanceManager::coins > coinsBeforeOffer; }, 10)) << "the purchase paid nothing";
  RunSeconds(3);
  EXPECT_FALSE(WelcomeOfferController::I->_bigWindowOpened);
  const int offerCoins = BalanceManager::coins - coinsBeforeOffer;
  EXPECT_EQ(save().coins, BalanceManager::coins) << "the purchase is saved";
  RestartAndCompare();
  EXPECT_EQ(BalanceManager::coins, coinsBeforeOffer + offerCoins) << "paid once, also after a restart";
  EXPECT_FALSE(WelcomeOfferController::I->_bigWindowOpened) << "a bought offer does not come back";
  EXPECT_EQ(MenuController::I->stageText->text(), "STAGE 1-2");

  // An upgrade, then 1-2.
  const int coinsBefore = BalanceManager::coins;
  const Kind bought = BuyCheapestUpgrade();
  EXPECT_LT(BalanceManager::coins, coinsBefore);
  EXPECT_EQ(save().coins, BalanceManager::coins) << "the purchase is saved";
  RestartAndCompare();
  EXPECT_GE(GameDataManager::I->GetCarUpgradeLevel(0, bought), 1);
  PlayStage("lvl_1_2", log);
  LeaveResultScreen();
  EXPECT_EQ(save().coins, BalanceManager::coins);
  RestartAndCompare();
  EXPECT_EQ(MenuController::I->stageText->text(), "STAGE 1-3");

  // 1-3 ends the first level: 1-2's coins buy the next upgrade on the path, and the
  // second level and its car are unlocked.
  BuyCheapestUpgrade();
  PlayStage("lvl_1_3", log);
  LeaveResultScreen();
  {
    Saved s = save();
    EXPECT_EQ(s.coins, BalanceManager::coins);
    EXPECT_EQ(s.unlocked, (std::vector<std::string>{"level_1_1unlocked", "level_1_2unlocked", "level_1_3unlocked",
                                                    "level_2_1unlocked"}));
  }
  for (int section = 1; section <= 3; ++section)
    EXPECT_GT(GameDataManager::I->GetBestDistance(1, section), 0) << section;
  EXPECT_TRUE(GameDataManager::I->IsCarUnlocked(1));
  EXPECT_EQ(GameDataManager::I->CarID(), 1);
  {
    int drawn = 0;
    for (auto& quest : Now().quests) drawn += !quest.empty() && quest[0] >= 0;
    EXPECT_GE(drawn, 4) << "the first level fills four quest slots";
  }
  RestartAndCompare();
  EXPECT_EQ(MenuController::I->stageText->text(), "STAGE 2-1");
  EXPECT_EQ(GameDataManager::I->CarID(), 1) << "the garage shows the new car";

  // The map opens on the second level: its marker stands on 2-1, in view.
  OpenTheMap();
  MapController& map = *MapController::I;
  const engine::Rect marker = map.actualCheckpointMarker->screenBounds();
  const engine::Rect stage21 = map.checkpointUIObjects[3]->rectTransform->screenBounds();
  EXPECT_LT(engine::Vec2::Distance(marker.center(), stage21.center()), 2) << "the marker is not on 2-1";
  const engine::Rect view = map.mapCardsScrollRect->rectTransform().screenBounds();
  EXPECT_TRUE(view.Contains(marker.center())) << "2-1 is scrolled out of view";
  // Back and forth until the map has shown all it shows a newcomer: the onboarding's
  // chest, the other chests of the level, the tutorial that asks to move the map.
  const int wealthBefore = BalanceManager::gems + BalanceManager::coins;
  for (int visit = 1; visit <= 3 && !PlayerPrefsX::GetBool("completedMapTutorial", false); ++visit) {
    SCOPED_TRACE("map visit " + std::to_string(visit));
    if (visit > 1) OpenTheMap();
    VisitTheMap();
    if (HasFatalFailure()) return;
  }
  EXPECT_TRUE(PlayerPrefsX::GetBool("completedMapTutorial", false)) << "the map's tutorial never came";
  EXPECT_GT(BalanceManager::gems + BalanceManager::coins, wealthBefore) << "the chests paid nothing";
  RestartAndCompare();
}

INSTANTIATE_TEST_SUITE_P(EachDeviceAlone, Playthrough,
                         ::testing::Values(Device::Mouse, Device::Keyboard, Device::Gamepad), [](const auto& info) {
                           switch (info.param) {
                             case Device::Mouse:
                               return "Mouse";
                             case Device::Keyboard:
                               return "Keyboard";
                             case Device::Gamepad:
                               break;
                           }
                           return "Gamepad";
                         });

}  // namespace
