// The shop's part of the menu: its window and dialogs over the garage, reached
// from the top bar's plus and the garage's shop button, closed by the back key,
// opened on its fuel offer when Play finds the tank short; and the welcome offer
// hanging under the top bar with its big window.
#include "art/menu/menu_art.h"
#include "core/ui/ui_animation.h"
#include "engine/core/game_object.h"
#include "scenes/menu/menu_build.h"
#include "scenes/menu/shop_window.h"
#include "scenes/menu/welcome_offer_windows.h"
#include "store/ads/topbar_ad_button_controller.h"
#include "store/offers/welcome_offer_controller.h"
#include "store/shop/iap_manager.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_dialog_controller.h"

namespace scenes::menu_build {
namespace {

using engine::Ref;

BackKeyWindow DialogWindow(Ref<StoreDialogController> dialog) {
  return {[dialog] { return dialog && dialog->isOpened; },
          [dialog] { return dialog && dialog->window && UIAnimation::IsMoving(*dialog->window); },
          [dialog] {
            if (dialog) dialog->ToggleDialog(false);
          }};
}

}  // namespace

void BuildShop(MenuBuild& b) {
  menu::ShopWindowParts parts = menu::BuildShopWindow(b.windowCanvas, &b.texts);
  Ref<StoreController> shop = parts.shop;
  MenuController& m = b.menu;

  m.shop.openShop = [shop] {
    if (shop) shop->ShowStore();
  };
  m.shop.openNotEnoughFuel = [] {
    if (StoreDialogController::I_NotEnough) {
      StoreDialogController::I_NotEnough->ToggleDialog(true,
                                                       StoreDialogController::GetUltraProduct(StoreCard::Type::Fuels));
    }
  };
  m.shop.noInternetChanged = [shop](bool noInternet) {
    if (!shop) return;
    shop->TogleNoInternetScreen(noInternet);
    shop->UpdateVykricnikNumber();
    shop->UpdateCategoryNotifIcons();
  };
  m.shop.updateFuelRefillAvailable = [shop] {
    if (shop) shop->UpdateFuelRefillAvailable();
  };
  engine::ui::RectTransform* bar = m.topbar ? m.topbar->GetComponent<engine::ui::RectTransform>() : nullptr;
  Ref<WelcomeOfferController> welcome = menu::BuildWelcomeOffer(b.barCanvas, b.windowCanvas, bar, &b.texts);
  m.shop.welcomeOfferSmallIn = [welcome](float delay) {
    if (welcome) welcome->SmallWindowIn(delay);
  };
  m.shop.welcomeOfferSmallOut = [welcome](float delay) {
    if (welcome && !welcome->offerExpired && welcome->smallWindowShown()) welcome->SmallWindowOut(delay);
  };
  // The purchase service's menu start-up: the no-internet state follows the
  // service; with the service ready the welcome offer sets itself up; then the
  // shop, either way.
  Ref<MenuController> menu = m;
  m.shop.iapInit = [menu, shop, welcome] {
    const bool ready = IAPManager::I && IAPManager::I->_isInitialized;
    if (menu) menu->ToggleNoInternetWindows(!ready, false);
    if (ready && welcome) welcome->Init();
    if (shop) shop->Init();
    if (ready && TopbarAdButtonController::I) TopbarAdButtonController::I->SetUI();
  };

  auto& windows = m.windows;
  windows[static_cast<size_t>(MenuWindow::Shop)] = {
      [shop] { return shop && shop->storeOpened; },
      [shop] { return shop && shop->window && UIAnimation::IsMoving(*shop->window); },
      [shop] {
        if (shop) shop->HideStore();
      }};
  windows[static_cast<size_t>(MenuWindow::WelcomeOffer)] = {
      [welcome] { return welcome && welcome->_bigWindowOpened; },
      [welcome] { return welcome && welcome->bigWindow && UIAnimation::IsMoving(*welcome->bigWindow); },
      [welcome] {
        if (welcome) welcome->ToggleBigWindow(false);
      }};
  windows[static_cast<size_t>(MenuWindow::NotEnoughDialog)] = DialogWindow(parts.notEnough);
  windows[static_cast<size_t>(MenuWindow::ConfirmationDialog)] = DialogWindow(parts.confirmation);

  // The menu's shop buttons: shown outside the tutorial, badged with what is new.
  if (m.topbar) shop->menuShopBtn_InTopbar = m.topbar->shopBtnGO;
  if (m.storeBtn) {
    shop->menuShopPanel = &m.storeBtn->gameObject();
    shop->menuShopBtnImage = m.storeBtn->gameObject().GetComponent<engine::ui::Image>();
    shop->shopBtnFrameSprite_Regular = art::menu::Sprite("round_green");
    shop->shopBtnFrameSprite_Notification = art::menu::Sprite("round_yellow");
  }
}

}  // namespace scenes::menu_build
