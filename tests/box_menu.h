#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/render/render_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "scenes/demo_menu.h"
#include "scenes/menu/box_screens.h"
#include "scenes/menu/shop_window.h"
#include "scenes/ui_build.h"
#include "store/boxes/box_buy_confirmation_dialog.h"
#include "store/boxes/box_opening_screen.h"
#include "store/boxes/box_reward_generator.h"
#include "store/shop/store_controller.h"
#include "store/shop/testing/shop_world.h"

namespace box_testing {

/// A started game with the menu's box parts: the stand-in top bar, the shop, the
/// box dialog and the box screen on a 1280 × 720 headless output, the box
/// generator, and a synthetic device for presses. Made on a game's files, it is
/// that game restarted.
class BoxMenu {
 public:
  explicit BoxMenu(const shop_testing::ShopWorld::Snapshot* from = nullptr)
      : game(std::make_unique<shop_testing::ShopWorld>(from)), input(engine::InputSystem::Get()) {
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    {
      engine::BuildScope scope;
      scenes::ui_build::RegisterCurrencySprites();
      world().CreateGameObject("BoxRewardGenerator").AddComponent<BoxRewardGenerator>();
      engine::ui::RectTransform& canvas = scenes::ui_build::MakeCanvas(world().scene());
      menu = &scenes::BuildDemoMenu(canvas);
      shop = scenes::menu::BuildShopWindow(canvas).shop;
      dialog = &scenes::menu::BuildBoxBuyDialog(canvas);
      screen = &scenes::menu::BuildBoxOpeningScreen(canvas);
    }
    world().RunFrames(2);
    shop->Init();
  }

  engine::testing::HeadlessWorld& world() { return game->world; }
  void RunSeconds(float s) { world().RunFrames(static_cast<int>(s * 60 + 0.5f)); }

  /// A press and release of the primary button of a device, in the coming frames.
  enum class Device { Mouse, Touch, Gamepad };
  void Press(Device device = Device::Mouse) {
    long f = world().time().frameCount + 1;
    const engine::Vec2 centre{640, 360};
    switch (device) {
      case Device::Mouse:
        input.Mouse(f, engine::MouseButton::Left, true, centre).Mouse(f + 1, engine::MouseButton::Left, false, centre);
        break;
      case Device::Touch:
        input.Touch(f, 0, centre, true).Touch(f + 1, 0, centre, false);
        break;
      case Device::Gamepad:
        input.Gamepad(f, engine::GamepadButton::South, true).Gamepad(f + 1, engine::GamepadButton::South, false);
        break;
    }
    world().RunFrames(2);
  }

  // What the player sees.
  bool Open() const { return screen->window->activeSelf(); }
  std::string Counter() const { return screen->moreItemsCountText->text(); }
  std::string Amount() const { return screen->rewardText->text(); }
  /// The reward picture that shows: "coin", "gem", "fuel" or "".
  std::string Rising() const {
    if (!screen->reward_holder->gameObject().activeSelf()) return "";
    if (screen->reward_img_coin->gameObject().activeSelf()) return "coin";
    if (screen->reward_img_gem->gameObject().activeSelf()) return "gem";
    if (screen->reward_img_fuel->gameObject().activeSelf()) return "fuel";
    return "";
  }
  bool OverviewShown() const {
    return screen->content_Overview_CG->alpha > 0.99f && screen->content_Overview_CG->interactable;
  }
  std::string TopBar() const {
    return menu->coinsText()->text() + " | " + menu->gemsText()->text() + " | " + menu->fuelText()->text();
  }
  static std::string Bar(int coins, int gems, int fuel, int capacity = 100) {
    return "<sprite=0> " + CoinAnimator::FormatN0(coins) + " | <sprite=1> " + CoinAnimator::FormatN0(gems) +
           " | <sprite=2> " + std::to_string(fuel) + "/" + std::to_string(capacity);
  }
  /// Box pictures of a kind that show.
  static bool Showing(const std::vector<engine::Ref<engine::GameObject>>& pictures) {
    for (auto& p : pictures) {
      if (!p || !p->activeSelf()) return false;
    }
    return !pictures.empty();
  }

  /// Taps through the box and every part, each when the screen waits for it, to the overview.
  bool PlayToOverview() {
    for (int tap = 0; tap < 5 && !OverviewShown(); ++tap) {
      RunSeconds(2.2f);
      if (!OverviewShown()) Press();
    }
    RunSeconds(1.5f);
    return OverviewShown();
  }
  void Claim() {
    screen->ClaimButtonClicked();
    RunSeconds(1.0f);
  }

  std::unique_ptr<shop_testing::ShopWorld> game;
  engine::SyntheticInput input;
  scenes::DemoMenuShell* menu = nullptr;
  StoreController* shop = nullptr;
  BoxBuyConfirmationDialog* dialog = nullptr;
  BoxOpeningScreen* screen = nullptr;
};

}  // namespace box_testing
