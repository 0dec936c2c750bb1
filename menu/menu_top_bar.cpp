// The values the top bar shows and its home.
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "engine/core/game_object.h"
#include "menu/menu_controller.h"

// Fuel and price panels are refreshed outside the test for the bar, so a menu without one still
// updates its garage panels.
void MenuController::UpdateTopBarValues() {
  if (topbar) {
    if (topbar->coinsText) topbar->coinsText->text(TopBar::FormatAmount(BalanceManager::coins));
    if (topbar->gemsText) topbar->gemsText->text(TopBar::FormatAmount(BalanceManager::gems));
  }
  UpdateTopBarFuelValue();
  UpdatePriceTextColors();
}

// Shows the given amounts without storing them; the next UpdateTopBarValues puts the real ones
// back. The fuel needs the data manager for the tank's capacity and is otherwise left as it was.
void MenuController::ForceSetTopBarValues(int coins, int gems, int fuel) {
  if (!topbar) return;
  if (topbar->coinsText) topbar->coinsText->text(TopBar::FormatAmount(coins));
  if (topbar->gemsText) topbar->gemsText->text(TopBar::FormatAmount(gems));
  if (topbar->fuelText && GameDataManager::I) {
    topbar->fuelText->text(TopBar::FormatFuel(fuel, GameDataManager::I->GetTankCapacity()));
  }
}

void MenuController::UpdateTopBarFuelValue() {
  if (!topbar || !topbar->fuelText || !GameDataManager::I) return;
  topbar->fuelText->text(TopBar::FormatFuel(GameDataManager::I->CurrentFuel(), GameDataManager::I->GetTankCapacity()));
}

void MenuController::UpdatePriceTextColors() {
  if (garage.updatePanels) garage.updatePanels();
}

// Takes the bar back to its own place, without background and under the menu's container; if there
// is no container it keeps its parent.
void MenuController::TopBarHome() {
  if (!topbar) return;
  topbar->SetDefaultPosition();
  topbar->ToggleBackground(false);
  if (topbarContainer) topbar->MoveUnder(*topbarContainer);
}
