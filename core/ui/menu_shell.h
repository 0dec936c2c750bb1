#pragma once

#include "core/ui/top_bar.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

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

  /// False while the no-internet state shows (the purchase service failed to start).
  bool hasInternet = true;
  /// Read by the shop before it opens; the menu keeps it false.
  bool notEnougBalanceWindowVisible = false;

  /// The top bar. A window that shows it moves it under a container of its own
  /// while open and back under `topbarContainer` when it closes.
  engine::Ref<TopBar> topbar;
  engine::Ref<engine::ui::RectTransform> topbarContainer;

  /// Full-screen dimmers: `windowFader2` behind the upgrade window, the shop and
  /// the collection, `windowFader3` behind the quest items' dialogs, `windowFader4`
  /// behind the quest window; `topFader` darkens the whole menu, `menuFader` the
  /// garage-map swap, `windowFader` the menu's own windows.
  engine::Ref<engine::ui::Image> topFader, menuFader, windowFader, windowFader2, windowFader3, windowFader4;

  /// The coins, gems and fuel counters show the wallet and the tank again, then
  /// the prices are recoloured.
  virtual void UpdateTopBarValues() {}
  /// The counters show these values instead (a reward shown before it is claimed).
  virtual void ForceSetTopBarValues(int /*coins*/ = 0, int /*gems*/ = 0, int /*fuel*/ = 0) {}
  virtual void UpdateTopBarFuelValue() {}
  /// Prices turn white or red for the current coins.
  virtual void UpdatePriceTextColors() {}
  /// The no-internet banner (unless only the shop's screen should change) and
  /// the shop's no-internet screen follow `tgl`; `hasInternet` becomes !tgl.
  virtual void ToggleNoInternetWindows(bool /*tgl*/, bool /*onlyInShop*/ = false) {}
  /// The map button's colour and badge follow the claimable map chests.
  virtual void UpdateMapBtn() {}
  /// The upgrade window's dimmer.
  virtual void WindowFader2In() {}
  virtual void WindowFader2Out() {}
  /// The hanging Play and shop panels make room for a window, or come back.
  virtual void HangingPanelsIn(float /*delay*/) {}
  virtual void HangingPanelsOut(float /*delay*/) {}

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
  /// The cut-outs over the upgrade cards, which a shop dialog hides while it is open.
  virtual bool UpgradesInverseMasksShown() { return false; }
  virtual void ToggleUpgradesInverseMasks(bool /*tgl*/) {}

  /// The top bar's counters, where flying rewards land (null without a top bar).
  engine::ui::Text* coinsText() const { return topbar ? topbar->coinsText.get() : nullptr; }
  engine::ui::Text* gemsText() const { return topbar ? topbar->gemsText.get() : nullptr; }
  engine::ui::Text* fuelText() const { return topbar ? topbar->fuelText.get() : nullptr; }
};
