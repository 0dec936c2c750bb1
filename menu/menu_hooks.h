#pragma once

#include <array>
#include <functional>

#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"

// The places where the menu controller reaches the parts of the menu scene
// that other areas build: the garage's upgrade panel, window, tutorial and car
// pictures, the stage map, the progression windows, the shop and its offers,
// and the survivors' timers. The scene file of each area sets its hooks; an
// unset hook is skipped, so the menu runs with any of those parts absent (an
// absent upgrade panel or map counts as ready at once).

/// The garage's upgrade panel, upgrade window, first-visit tutorial and car pictures.
struct GarageHooks {
  /// Lays the upgrade cards out and calls `ready` once they stand.
  std::function<void(std::function<void()> ready)> initUpgradePanel;
  /// The cards' prices recoloured for the wallet (and the window's preview with them).
  std::function<void()> updatePanels;
  /// The cards rebuilt for the selected car.
  std::function<void()> setUpgradeUIObjects;
  /// The picture of a car set with its bought parts (the other pictures are hidden by the menu).
  std::function<void(int carID)> setCar;
  /// The upgrade window counts as open for the back key.
  std::function<bool()> upgradeWindowOpen;
  /// Closes the upgrade window, when its own conditions allow.
  std::function<void()> hideUpgradeWindow;
  /// The cut-outs over the upgrade cards shown or hidden, and whether they show.
  std::function<void(bool shown)> toggleUpgradesInverseMasks;
  std::function<bool()> upgradesInverseMasksShown;
  /// The first-visit tutorial's first step.
  std::function<void()> startTutorial;
};

/// The stage map and the car that drops into the garage.
struct MapHooks {
  /// Builds the map and calls `ready` once it stands.
  std::function<void(std::function<void()> ready)> init;
  std::function<void(bool shown)> showMap;
  std::function<bool()> isShown;
  /// The map as it was before the last run's unlock, for the level-up to play on.
  std::function<void()> setMapBeforeAnimation;
  /// The level-up animation.
  std::function<void()> animateMap;
  /// A map chest that can be collected is collected first, then `action` runs.
  std::function<void(std::function<void()> action)> startChestOnboardingOrInvokeAction;
  std::function<bool()> isAnyChestPanelClaimable;
  std::function<int()> claimableChestCount;
  std::function<void()> resetMap;
  /// Garage to map and back, behind the menu's fader.
  std::function<void()> mapIn;
  std::function<void()> mapOut;
  /// The map tutorial has started and is under way: the back key keeps the map.
  std::function<bool()> tutorialInProgress;
  /// Something on the map the back key must not cut short (the level-up, the
  /// chest onboarding, the map tutorial).
  std::function<bool()> busy;
  /// The selected car is lifted above the garage and dropped in.
  std::function<void()> prepareForCarDrop;
  std::function<void()> dropCar;
};

/// The quest window and dialog, the steel pass and the chest label.
struct ProgressionHooks {
  /// The quest window's set-up, run to its end inside the menu's start-up.
  std::function<engine::Routine()> initQuestWindow;
  /// The garage's quests button opens the quest window.
  std::function<void()> openQuestWindow;
  std::function<void()> loadQuestTitles;
  std::function<void()> updateQuestItems;
  /// The chests label of the current stage.
  std::function<void()> updateChestsUI;
  std::function<bool()> steelPassWindowShown;
  std::function<void()> hideSteelPassWindow;
  std::function<void()> setSteelPassItems;
  std::function<void()> setActivateButtonPosition;
};

/// The shop, its dialogs and offers, the top bar's video button.
struct ShopHooks {
  /// The purchase service's start-up in the menu (it calls ToggleNoInternetWindows).
  std::function<void()> iapInit;
  /// The shop window opens (the top bar's plus and the garage's shop button).
  std::function<void()> openShop;
  std::function<void()> topbarAdSetUI;
  /// The shop's not-enough dialog on its fuel offer.
  std::function<void()> openNotEnoughFuel;
  /// The shop's no-internet screen and badges follow the purchase service.
  std::function<void(bool noInternet)> noInternetChanged;
  /// The shop's hanging panel in the garage.
  std::function<engine::ui::RectTransform*()> hangingPanel;
  /// The welcome offer's small window; Out acts only while the offer runs and the window shows.
  std::function<void(float delay)> welcomeOfferSmallIn;
  std::function<void(float delay)> welcomeOfferSmallOut;
  /// The shop's tank-refill card after a refill period.
  std::function<void()> updateFuelRefillAvailable;
};

/// The per-section survivor state and wait timer (states as the survivors
/// store them: NotLocatedYet 0, Waiting 1, Rescued 2, EatenAlive 3).
struct SurvivorsHooks {
  std::function<int(int levelID, int sectionID)> getState;
  /// Seconds left; negative once the wait is over.
  std::function<double(int levelID, int sectionID)> remainingSeconds;
  std::function<void(int levelID, int sectionID, int state)> setState;
  std::function<bool()> hasSeenPopup;
};

/// The windows the back key closes, in the order it looks for an open one.
enum class MenuWindow : int {
  CrossPromo,
  WelcomeOffer,
  Collection,
  NotEnoughDialog,
  ConfirmationDialog,
  Shop,
  Settings,
  UpgradeWindow,
  RateUs,
  QuestDialog,
  QuestWindow,
  Count
};

/// One window the back key may close; a window without `shown` is absent.
struct BackKeyWindow {
  std::function<bool()> shown;
  /// Still sliding (the back key leaves it alone); absent: never.
  std::function<bool()> moving;
  std::function<void()> close;
};

using BackKeyWindows = std::array<BackKeyWindow, static_cast<size_t>(MenuWindow::Count)>;
