// The menu's dimmers and faders, the no-internet banner and the gamepad's cursor.
#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "core/ui/virtual_cursor.h"
#include "engine/core/game_object.h"
#include "scenes/menu/menu_build.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
namespace pal = art::palette;

// A full-screen black image that catches the pointer while it shows.
engine::ui::Image& Fader(RectTransform& canvas, const std::string& name, float alpha, bool shown) {
  // A plain colour, no picture: a textured full-screen quad is the dearest thing a
  // software renderer draws, and the black picture only ever gave black.
  auto& img = art::ui_parts::Picture(art::ui_parts::Filling(name, canvas), "", engine::Color::black().WithAlpha(alpha));
  img.raycastTarget = true;
  img.gameObject().SetActive(shown);
  return img;
}

void Banner(MenuBuild& b) {
  // Left of the centre, clear of the Play panel.
  auto& banner = At("NoInternet", b.barCanvas, {0.5f, 1}, {-180, 1550}, {780, 124});
  MenuPicture(banner, "banner_red", true);
  MenuPicture(At("Icon", banner, {0, 0.5f}, {80, 2}, {96, 96}), "icon_no_wifi");
  b.texts.noInternetText = FittedLabel(At("Title", banner, {0.5f, 0.5f}, {60, 20}, {560, 54}), "", 44);
  b.texts.pleaseCheckInternet =
      FittedLabel(At("Hint", banner, {0.5f, 0.5f}, {60, -28}, {560, 38}), "", 30, engine::Color{1, 1, 1, 0.9f});
  b.menu.noInternetWindow = banner;
}

}  // namespace

void BuildFadersAndBanner(MenuBuild& b) {
  Banner(b);
  // Behind the menu's windows (built after this); the others' windows come with their areas.
  b.menu.windowFader2 = Fader(b.windowCanvas, "WindowFader2", 0.65f, false);
  b.menu.windowFader3 = Fader(b.windowCanvas, "WindowFader3", 0.65f, false);
  b.menu.windowFader4 = Fader(b.windowCanvas, "WindowFader4", 0.65f, false);
  b.menu.windowFader = Fader(b.windowCanvas, "WindowFader", 0.65f, false);
  // Opaque at first: the opening fades it away.
  b.menu.menuFader = Fader(b.fadeCanvas, "MenuFader", 1, false);
  b.menu.topFader = Fader(b.fadeCanvas, "TopFader", 1, true);

  auto& cursor = At("VirtualCursor", b.fadeCanvas, {0, 0}, {0, 0}, {56, 56});
  art::ui_parts::Picture(cursor, "").sprite = art::menu::Sprite("slider_knob");
  cursor.gameObject().AddComponent<VirtualMouseInput>();
  cursor.gameObject().SetActive(false);
  b.menu.objVirtualCursor = &cursor.gameObject();
}

}  // namespace scenes::menu_build
