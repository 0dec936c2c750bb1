#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

/// What the menu scene offers the windows that other subsystems place in it (the
/// shop, the quest and pass windows, the map chests, the collection, the box
/// screen): the top bar they borrow and fly rewards to, the shared dimmers, the
/// purchase service's state and the refreshes they ask for. The menu controller
/// implements it and publishes itself in `I`; outside the menu `I` is empty, so
/// every user checks it. Windows below the menu in the build reach the menu only
/// through this.
class MenuShell : public engine::Component {
 public:
  static inline engine::Ref<MenuShell> I;

  /// Whether the purchase service is ready; false shows the no-internet states.
  bool hasInternet = false;

  /// The coins, gems and fuel counters show the wallet and the tank again.
  virtual void UpdateTopBarValues() = 0;
  /// Prices turn white or red for the current coins.
  virtual void UpdatePriceTextColors() = 0;
  /// The no-internet banner and shop screen follow `hasInternet`.
  virtual void ToggleNoInternetWindows() = 0;

  /// The top bar: a window that shows it moves it under a container of its own
  /// while open and back under `topbarContainer()` when it closes.
  virtual engine::ui::RectTransform* topbar() = 0;
  virtual engine::ui::RectTransform* topbarContainer() = 0;
  /// The top bar's counters, where flying rewards land.
  virtual engine::ui::Text* coinsText() = 0;
  virtual engine::ui::Text* gemsText() = 0;
  virtual engine::ui::Text* fuelText() = 0;

  /// The shared dimmers of the menu's windows.
  virtual engine::ui::Image* windowFader() = 0;
  virtual engine::ui::Image* menuFader() = 0;

  // What the shop asks of the menu; a menu without these parts keeps the defaults.
  /// False while the menu holds the shop back (the quests onboarding is pending, or
  /// the upgrade window is open without its not-enough-balance window).
  virtual bool ShopMayOpen() { return true; }
  /// The windows the shop replaces (the quest window) close.
  virtual void CloseWindowsUnderShop() {}
  /// The upgrade cards' prices after coins or gems came in.
  virtual void RefreshAfterCoinsAdded() {}
  /// The tank's displays after the fuel changed.
  virtual void RefreshFuelDisplays() {}
  /// The upgrade cards' inverse masks, which a shop dialog hides while it is open.
  virtual bool UpgradesInverseMasksShown() { return false; }
  virtual void ToggleUpgradesInverseMasks(bool /*show*/) {}
};
