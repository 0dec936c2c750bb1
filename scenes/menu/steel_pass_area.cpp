// The steel pass's part of the menu: the manager with the offer window, its
// purchases and prices through the shop, a completed pass purchase announced to
// it, and the back key closing the window.
#include "engine/core/game_object.h"
#include "menu/garage/upgrade_panel_controller.h"
#include "menu/garage/upgrade_sprites_manager.h"
#include "menu/menu_controller.h"
#include "progression/passes/steel_pass_manager.h"
#include "progression/passes/steel_pass_window.h"
#include "scenes/menu/menu_build.h"
#include "scenes/menu/steel_pass_build.h"
#include "store/shop/iap_manager.h"

namespace scenes::menu_build {

void BuildSteelPassArea(MenuBuild& b) {
  SteelPassManager::hooks.startPurchase = [](const std::string& id) { IAPManager::StartPurchase(id); };
  SteelPassManager::hooks.priceText = [](const std::string& id) {
    return IAPManager::I ? IAPManager::I->GetProductPriceString(id) : std::string();
  };
  // The garage shows what a claim added: its cards, its car and the pass's full parts.
  SteelPassManager::hooks.refreshUpgradeCard = [](GameDataManager::CarUpgrade kind) {
    if (UpgradePanelController::I) UpgradePanelController::I->SetUpgradeUIObject(kind);
  };
  SteelPassManager::hooks.setGarageCar = [] {
    if (MenuController::I) MenuController::I->SetCar();
  };
  SteelPassManager::hooks.steelPassSprite = [](int carID, GameDataManager::CarUpgrade kind) {
    return UpgradeSpritesManager::I ? UpgradeSpritesManager::I->GetSteelPassSprite(kind, carID)
                                    : engine::render::SpritePtr();
  };
  SteelPassWindow& window = menu::BuildSteelPassWindow(b.windowCanvas, b.menu.windowFader.get());
  auto& manager = b.scene.CreateGameObject("SteelPassManager").AddComponent<SteelPassManager>();
  manager.steelPassWindow = window;
  engine::Ref<SteelPassManager> m = manager;
  // The grant has written the tiers and saved them; the menu's panels and button follow.
  IAPManager::OnProductGranted.Subscribe(manager, [](const ProductGrant& g) {
    if (g.normalPass) SteelPassState::OnNormalPurchased.Invoke();
    if (g.premiumPass) SteelPassState::OnPremiumPurchased.Invoke();
  });
  engine::Ref<SteelPassWindow> w = window;
  b.menu.progression.steelPassWindowShown = [w] { return w && w->Shown(); };
  b.menu.progression.hideSteelPassWindow = [w] {
    if (w) w->HideWindow();
  };
  b.menu.progression.setSteelPassItems = [m] {
    if (m) m->SetSteelPassItems();
  };
  b.menu.progression.setActivateButtonPosition = [m] {
    if (m) m->SetActivateButtonPosition();
  };
}

}  // namespace scenes::menu_build
