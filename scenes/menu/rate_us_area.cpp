// The review prompt of the menu: a window that asks whether the player likes
// the game, five stars, the rate button and a close button; the map opens it
// after some unlocks.
#include "art/palette.h"
#include "art/sprites.h"
#include "art/ui_parts.h"
#include "core/ui/rate_us_window.h"
#include "engine/core/game_object.h"
#include "menu/menu_controller.h"
#include "scenes/menu/menu_build.h"
#include "scenes/ui_build.h"

namespace scenes::menu_build {

void BuildRateUsWindow(MenuBuild& b) {
  auto& go = b.scene.CreateGameObject("RateUsWindow");
  auto& rate = go.AddComponent<RateUsWindow>();
  rate.windowCanvasRT = b.windowCanvas;
  rate.faderImage = ui_build::HiddenDimmer(b.windowCanvas);
  engine::ui::Text* title = nullptr;
  auto& panel = WindowPanel(b, "RateUsPanel", {900, 500}, "", &title);
  rate.window = panel;
  rate.rateUsHeaderText = *title;
  rate.rateUsLikeItText = FittedLabel(Centred("LikeIt", panel, {0, 110}, {760, 70}), "", 48, art::palette::ink);
  for (int i = 0; i < 5; ++i) {
    auto& star = Centred("Star" + std::to_string(i), panel, {-220.f + 110.f * static_cast<float>(i), 10}, {96, 96});
    art::ui_parts::Picture(star, "").sprite = art::Sprites::Get("icon_star");
  }
  rate.rateUsGiveUs5Text = FittedLabel(Centred("GiveUs5", panel, {0, -80}, {760, 60}), "", 40, art::palette::ink);
  engine::Ref<RateUsWindow> r = rate;
  auto& button = Centred("RateButton", panel, {0, -180}, {360, 110});
  MenuPicture(button, "button_play", true);
  MakeButton(button, [r] {
    if (r) r->OnRateUsButtonClick();
  });
  rate.rateUsButtonText = FittedLabel(Centred("Label", button, {0, 4}, {320, 76}), "", 50);
  // Not everyone wants to rate, and the back key leaves the prompt open.
  auto& close = At("Close", panel, {1, 1}, {-46, -46}, {92, 92});
  RoundButton(close, "round_red", "icon_close", OnMenu(b.menu, &MenuController::CloseRateUs));
}

}  // namespace scenes::menu_build
