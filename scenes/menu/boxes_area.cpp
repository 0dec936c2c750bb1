// The reward boxes' and the cross-promotion's part of the menu: the box dialog
// and the box screen over the shop, the popup of other games and its envelope in
// the garage, and what the back key does with each.
#include "core/ui/ui_animation.h"
#include "engine/core/game_object.h"
#include "scenes/menu/box_screens.h"
#include "scenes/menu/cross_promo_popup.h"
#include "scenes/menu/menu_build.h"
#include "store/boxes/box_buy_confirmation_dialog.h"
#include "store/boxes/box_opening_screen.h"
#include "store/offers/cross_promo_controller.h"
#include "store/shop/store_controller.h"

namespace scenes::menu_build {
namespace {

using engine::Ref;

// `first` takes the back key's place of `then` while it shows, and leaves it to `then` otherwise.
BackKeyWindow Before(BackKeyWindow first, BackKeyWindow then) {
  auto firstShown = [first] { return first.shown && first.shown(); };
  return {[firstShown, then] { return firstShown() || (then.shown && then.shown()); },
          [firstShown, first, then] {
            if (firstShown()) return first.moving && first.moving();
            return then.moving && then.moving();
          },
          [firstShown, first, then] {
            if (firstShown()) {
              if (first.close) first.close();
            } else if (then.close) {
              then.close();
            }
          }};
}

BackKeyWindow& Slot(MenuController& m, MenuWindow w) { return m.windows[static_cast<size_t>(w)]; }

}  // namespace

void BuildBoxes(MenuBuild& b) {
  Ref<BoxBuyConfirmationDialog> dialog = menu::BuildBoxBuyDialog(b.windowCanvas);
  Ref<BoxOpeningScreen> screen = menu::BuildBoxOpeningScreen(b.windowCanvas);
  // The box dialog is one of the shop's dialogs: the back key closes it before the shop.
  BackKeyWindow boxDialog{[dialog] { return dialog && dialog->isOpened; },
                          [dialog] { return dialog && dialog->window && UIAnimation::IsMoving(*dialog->window); },
                          [dialog] {
                            if (dialog) dialog->ToggleDialog(false);
                          }};
  BackKeyWindow& confirmation = Slot(b.menu, MenuWindow::ConfirmationDialog);
  confirmation = Before(boxDialog, confirmation);
  // A box that plays covers the whole menu: the back key leaves it and everything under it alone.
  BackKeyWindow playing{[screen] { return screen && screen->busy(); }, nullptr, [] {}};
  BackKeyWindow& first = Slot(b.menu, MenuWindow::CrossPromo);
  first = Before(playing, first);
  // A mega box bought from its offer card: the grant drew and paid it, the screen only shows it.
  StoreController::openBoxScreen = [screen](const BoxReward&) {
    if (screen) screen->ShowGrantedBox();
  };
}

void BuildCrossPromo(MenuBuild& b) {
  CrossPromoController& promo = menu::BuildCrossPromoPopup(b.windowCanvas);
  menu::BuildGarageEnvelope(b.barCanvas, {630, -390}, promo);
  Ref<CrossPromoController> ref = promo;
  Slot(b.menu, MenuWindow::CrossPromo) = {[ref] { return ref && ref->Opened; }, nullptr,
                                          [ref] {
                                            if (ref) ref->HidePopup();
                                          }};
}

}  // namespace scenes::menu_build
