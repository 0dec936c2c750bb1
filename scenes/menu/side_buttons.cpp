// The round buttons down the garage's left side: the shop, the quests and the
// map with its badge of chests to collect, each named below.
#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "scenes/menu/menu_build.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
namespace pal = art::palette;

// A round button at `at` from the bottom-left corner with its name on a plate below.
engine::ui::Button& SideButton(MenuBuild& b, const std::string& name, Vec2 at, float size, const std::string& face,
                               const std::string& icon, std::function<void()> onClick, engine::ui::Text*& label) {
  auto& rt = At(name, b.barCanvas, {0, 0}, at, {size, size});
  auto& button = RoundButton(rt, face, icon, std::move(onClick));
  // The plate is sized from the button: a button of 150 gets a plate 220 wide and a label of 186,
  // which leaves 17 free on each side.
  auto& plate = At("Name", rt, {0.5f, 0}, {0, 6}, {size + 70, 50});
  MenuPicture(plate, "pill", true);
  label = &FittedLabel(Centred("Label", plate, {0, 1}, {size + 36, 40}), "", 32);
  return button;
}

}  // namespace

void BuildSideButtons(MenuBuild& b) {
  engine::Ref<MenuController> menu = b.menu;
  // One pointer serves the three buttons in turn. Each SideButton call overwrites it, so the label
  // has to be stored in `b.texts` before the next call.
  engine::ui::Text* label = nullptr;

  b.menu.storeBtn = SideButton(
      b, "ShopButton", {150, 700}, 150, "round_green", "icon_shop",
      [menu] {
        // The menu and its hook are both tested at the moment of the click, so the hook may be set
        // after this build has run.
        if (menu && menu->shop.openShop) menu->shop.openShop();
      },
      label);
  b.texts.shopButtonText = *label;

  b.menu.questsBtn = SideButton(
      b, "QuestsButton", {150, 470}, 150, "round_orange", "icon_quests",
      [menu] {
        if (menu && menu->progression.openQuestWindow) menu->progression.openQuestWindow();
      },
      label);
  b.texts.questsBtn = *label;

  auto& map = SideButton(
      b, "MapButton", {160, 205}, 200, "round_blue", "icon_map",
      [menu] {
        // ShowTutorial is read at each click and not at build time, so the map can be opened as
        // soon as the flag clears, without rebuilding the button.
        if (menu && !GameDataManager::ShowTutorial && menu->map.mapIn) menu->map.mapIn();
      },
      label);
  b.menu.mapBtn = map;
  b.texts.mapText = *label;
  b.menu.mapBtnSprite_Regular = art::menu::Sprite("round_blue");
  b.menu.mapBtnSprite_Yellow = art::menu::Sprite("round_yellow");

  auto& badge = At("Badge", map.rectTransform(), {1, 1}, {-26, -26}, {64, 64});
  MenuPicture(badge, "badge_red");
  auto& count = badge.gameObject().AddComponent<NotifIcon>();
  count.text = FittedLabel(Centred("Count", badge, {0, 1}, {50, 44}), "", 34);
  // The badge starts switched off with an empty count; the menu keeps the NotifIcon as its way to
  // reach it later.
  badge.gameObject().SetActive(false);
  b.menu.mapBtnNotifIcon = count;
}

}  // namespace scenes::menu_build
