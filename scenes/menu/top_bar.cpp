// The top bar: coins, gems and fuel in pills with their icons, the shop's plus
// button, and the settings button in the opposite corner.
#include "core/ui/top_bar.h"

#include "art/palette.h"
#include "art/sprites.h"
#include "art/ui_parts.h"
#include "engine/core/game_object.h"
#include "scenes/menu/menu_build.h"
#include "scenes/menu/topbar_ad_button.h"
#include "store/ads/topbar_ad_button_controller.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
namespace pal = art::palette;

constexpr float kBarHeight = 110;

struct Counter {
  engine::GameObject* go;
  engine::ui::Text* text;
  engine::ui::Image* icon;
};

// A pill ending `right` units from the bar's right edge, its icon over its left end.
Counter Pill(RectTransform& bar, const std::string& name, float right, float width, const std::string& icon) {
  auto& pill = At(name, bar, {1, 0.5f}, {-right - width / 2, -4}, {width, 72});
  MenuPicture(pill, "pill", true);
  auto& iconRt = At("Icon", pill, {0, 0.5f}, {6, 2}, {92, 92});
  auto& img = art::ui_parts::Picture(iconRt, icon);
  auto& text = FittedLabel(At("Value", pill, {0.5f, 0.5f}, {30, 0}, {width - 110, 60}), "0", 42);
  return {&pill.gameObject(), &text, &img};
}

}  // namespace

void BuildTopBar(MenuBuild& b) {
  auto& home = art::ui_parts::Filling("TopbarContainer", b.barCanvas);
  b.menu.topbarContainer = home;

  auto& rt = engine::ui::CreateUIObject("TopBar", home, {0, kBarHeight});
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 1};
  rt.anchoredPosition({0, 0});
  auto& bar = rt.gameObject().AddComponent<TopBar>();
  b.menu.topbar = bar;

  auto& bg = art::ui_parts::Filling("Bg", rt);
  art::ui_parts::Picture(bg, "white", pal::navyDeep.WithAlpha(0.9f));
  bg.gameObject().SetActive(false);
  bar.bg = &bg.gameObject();

  auto& shop = At("ShopButton", rt, {1, 0.5f}, {-70, -4}, {84, 84});
  MenuPicture(shop, "pill_plus");
  engine::Ref<MenuController> menu = b.menu;
  MakeButton(shop, [menu] {
    if (menu && menu->shop.openShop) menu->shop.openShop();
  });
  bar.shopBtnGO = &shop.gameObject();

  Counter fuel = Pill(rt, "Fuel", 130, 270, "icon_fuel");
  Counter gems = Pill(rt, "Gems", 430, 250, "icon_gem");
  Counter coins = Pill(rt, "Coins", 710, 330, "icon_coin");
  bar.coinsGO = coins.go;
  bar.gemsGO = gems.go;
  bar.fuelGO = fuel.go;
  bar.coinsText = *coins.text;
  bar.gemsText = *gems.text;
  bar.fuelText = *fuel.text;
  bar.coinImage = *coins.icon;
  bar.gemImage = *gems.icon;
  bar.fuelImage = *fuel.icon;

  // The video button left of the coins; it shows itself once the menu's start-up has set it up.
  menu::BuildTopbarAdButton(rt, {1, 0.5f}, {-1240, -4});
  b.menu.shop.topbarAdSetUI = [] {
    if (TopbarAdButtonController::I) TopbarAdButtonController::I->SetUI();
  };

  auto& settings = At("SettingsButton", b.barCanvas, {0, 1}, {76, -62}, {104, 104});
  RoundButton(settings, "round_steel", "icon_settings", OnMenu(b.menu, &MenuController::SettingsWindowIn), 0.66f);
}

}  // namespace scenes::menu_build
