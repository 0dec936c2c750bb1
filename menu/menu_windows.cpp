// The back key and the windows it closes, the quit window, the shared dimmers,
// the hanging panels and the no-internet banner.
#include <fmt/format.h>

#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/startup/delayed_call.h"
#include "core/ui/coin_animator.h"
#include "core/ui/rate_us_window.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "menu/fuel/fuel_controller.h"
#include "menu/menu_controller.h"

namespace {

// Windows rest at the centre and wait 900 units above it.
constexpr engine::Vec2 kWindowIn{0, 0};
constexpr engine::Vec2 kWindowOut{0, 900};
constexpr float kHangingPanelOutY = 900;
constexpr float kShopPanelInY = 14;
constexpr float kNoInternetShownY = -200;
constexpr float kNoInternetHiddenY = 1550;

// How the back key treats an open window of each kind, in the order it looks.
enum class Rule {
  Normal,        // closes it unless it still moves; either way the search ends
  NoMovingTest,  // closes it even while it moves
  AlwaysStop,    // asks it to close (it decides) and ends the search
  RestingStops,  // at rest the search ends with nothing closed; moving, the search goes on
};
// The place in this table is the MenuWindow value, and it is also the order of the search: the
// first open window that ends it wins. A new window needs its rule at the same place in both.
constexpr Rule kRules[] = {
    Rule::NoMovingTest,  // cross-promotion
    Rule::Normal,        // welcome offer
    Rule::Normal,        // collection
    Rule::Normal,        // not-enough dialog
    Rule::Normal,        // confirmation dialog
    Rule::Normal,        // shop
    Rule::NoMovingTest,  // settings
    Rule::AlwaysStop,    // upgrade window
    Rule::RestingStops,  // rate-us
    Rule::NoMovingTest,  // quest dialog
    Rule::NoMovingTest,  // quest window
};
// Catches a missing or surplus rule, but not two rules in the wrong order.
static_assert(std::size(kRules) == static_cast<size_t>(MenuWindow::Count));

bool Shown(const engine::Ref<engine::ui::RectTransform>& rt) { return rt && rt->gameObject().activeSelf(); }

void Sounds(bool popUp) {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  if (popUp) MenuMusicController::I->PlayPopUpSound();
}

}  // namespace

// ---- the back key ----

bool MenuController::BackKeyHeld() const {
  // While input is blocked, the map is busy, coins fly or the rate-us window slides, the back key
  // is swallowed whole, so nothing closes halfway through such a step.
  if (engine::InputSystem::Get().blocked()) return true;
  if (map.busy && map.busy()) return true;
  if (CoinAnimator::IsAnyFlying()) return true;
  return RateUsWindow::I && RateUsWindow::I->window && UIAnimation::IsMoving(*RateUsWindow::I->window);
}

// Without the map the key goes to the menu's windows; with it, to the steel pass window and then
// the map. The tutorial and unfinished quest onboarding, while a quest button is visible, hold the
// key back before that.
void MenuController::BackButtonClicked() {
  if (ShowsTutorial()) return;
  const bool questsShown = (questsBtn && questsBtn->gameObject().activeInHierarchy()) ||
                           (questBtnOnboardingImpostor && questBtnOnboardingImpostor->activeInHierarchy());
  if (questsShown && GameDataManager::I && !GameDataManager::I->QuestsMenuOnboardingFinished()) return;
  if (BackKeyHeld()) return;
  const bool mapShown = map.isShown && map.isShown();
  if (!mapShown) CloseActualWindow();
  // An open steel pass window takes the key and the return spares the map, which needs a press of
  // its own.
  if (progression.steelPassWindowShown && progression.steelPassWindowShown()) {
    if (progression.hideSteelPassWindow) progression.hideSteelPassWindow();
    return;
  }
  if (mapShown && !(map.tutorialInProgress && map.tutorialInProgress()) && map.mapOut) map.mapOut();
}

// Goes through the windows in the table's order and lets the first one that ends the search
// decide. If none does, the key opens the quit window, or closes it when it is already open.
void MenuController::CloseActualWindow() {
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  for (size_t i = 0; i < std::size(kRules); ++i) {
    // A copy, so the functions filled in below serve this search and leave the registered entry
    // untouched.
    BackKeyWindow w = windows[i];
    switch (static_cast<MenuWindow>(i)) {
      case MenuWindow::Settings:
        w.shown = [this] { return Shown(settingsWindow); };
        w.close = [this] {
          // The reset question sits over the settings; it goes first.
          if (Shown(resetWindow)) {
            HideResetWindow();
          } else {
            SettingsWindowOut();
          }
        };
        break;
      case MenuWindow::UpgradeWindow:
        w.shown = garage.upgradeWindowOpen;
        w.close = [this] { HideUpgradeWindow(); };
        break;
      case MenuWindow::RateUs:
        w.shown = [] { return RateUsWindow::I && Shown(RateUsWindow::I->window); };
        // Reads the window without a test, which holds because moving is asked after shown has
        // found it there.
        w.moving = [] { return UIAnimation::IsMoving(*RateUsWindow::I->window); };
        break;
      default:
        break;
    }
    // A window whose shown function is not set counts as closed.
    if (!w.shown || !w.shown()) continue;
    const bool moving = w.moving && w.moving();
    switch (kRules[i]) {
      case Rule::Normal:
        // A shop still sliding in swallows the press: it is not closed, and neither is anything
        // under it.
        if (!moving && w.close) w.close();
        return;
      case Rule::NoMovingTest:
      case Rule::AlwaysStop:
        if (w.close) w.close();
        return;
      case Rule::RestingStops:
        if (!moving) return;
        // Leaves just the switch; the loop goes on, so a quest dialog can still be closed while
        // the rate-us window moves.
        break;
    }
  }
  // A direct call has not passed the test in BackButtonClicked, so the tutorial is checked here
  // before the quit window can appear.
  if (ShowsTutorial()) return;
  if (Shown(quitWindow)) {
    HideQuitWindow();
  } else {
    ShowQuitWindow();
  }
}

// ---- windows of the menu ----

void MenuController::WindowIn(engine::ui::RectTransform& window) {
  // A slide still running is stopped first, or it would go on pulling the window towards its old
  // goal. The dimmer starts from its present colour.
  engine::tween::Kill(UIAnimation::InstanceId(window));
  UIAnimation::MoveInRectTransform(window, kWindowIn);
  if (windowFader) UIAnimation::FadeInImage(*windowFader, windowFader->color);
}

void MenuController::WindowOut(engine::ui::RectTransform& window) {
  engine::tween::Kill(UIAnimation::InstanceId(window));
  UIAnimation::MoveOutRectTransform(kWindowOut, window);
  if (windowFader) UIAnimation::FadeOutImage(*windowFader, windowFader->color);
}

void MenuController::ShowQuitWindow() {
  // Both quit methods refuse while the window moves, so quick presses cannot turn it around
  // halfway.
  if (!quitWindow || UIAnimation::IsMoving(*quitWindow)) return;
  Sounds(true);
  WindowIn(*quitWindow);
}

void MenuController::HideQuitWindow() {
  if (!quitWindow || UIAnimation::IsMoving(*quitWindow)) return;
  Sounds(true);
  WindowOut(*quitWindow);
}

void MenuController::QuitGame() {
  if (MenuMusicController::I && MenuMusicController::I->musicSource) MenuMusicController::I->musicSource->Stop();
  // The music stops at once and the program ends 0.1 seconds later, not within the press itself.
  DelayedCall::Call(*this, 0.1f, [] { engine::Engine::Current().Quit(); });
}

void MenuController::CloseRateUs() {
  if (RateUsWindow::I && RateUsWindow::I->IsOpen()) RateUsWindow::I->HideRateUs(0);
}

void MenuController::HideUpgradeWindow() {
  if (garage.hideUpgradeWindow) garage.hideUpgradeWindow();
}

void MenuController::WindowFader2In() {
  if (windowFader2) UIAnimation::FadeInImage(*windowFader2, windowFader2->color);
}

void MenuController::WindowFader2Out() {
  if (windowFader2) UIAnimation::FadeOutImage(*windowFader2, windowFader2->color);
}

// The panels keep their x and come down to their own heights, 0 for Play and 14 for the shop.
// During the tutorial the shop's panel is not brought in.
void MenuController::HangingPanelsIn(float delay) {
  if (playBtnBg) UIAnimation::MoveInRectTransform(*playBtnBg, {playBtnBg->anchoredPosition().x, 0}, delay);
  if (!ShowsTutorial() && shop.hangingPanel) {
    if (auto* panel = shop.hangingPanel()) {
      UIAnimation::MoveInRectTransform(*panel, {panel->anchoredPosition().x, kShopPanelInY}, delay);
    }
  }
  if (shop.welcomeOfferSmallIn) shop.welcomeOfferSmallIn(delay);
}

// The shop's panel goes up during the tutorial as well; there it is the small welcome offer that
// is left out.
void MenuController::HangingPanelsOut(float delay) {
  auto up = [delay](engine::ui::RectTransform& panel) {
    UIAnimation::MoveOutRectTransform({panel.anchoredPosition().x, kHangingPanelOutY}, panel, delay);
  };
  if (playBtnBg) up(*playBtnBg);
  if (shop.hangingPanel) {
    if (auto* panel = shop.hangingPanel()) up(*panel);
  }
  if (!ShowsTutorial() && shop.welcomeOfferSmallOut) shop.welcomeOfferSmallOut(delay);
}

// True means the connection is missing, so hasInternet takes the opposite. With onlyInShop the
// banner stays where it is, but the shop is still told.
void MenuController::ToggleNoInternetWindows(bool tgl, bool onlyInShop) {
  engine::LogInfo(fmt::format("ToggleNoInternetWindows:{}", tgl ? "True" : "False"));
  hasInternet = !tgl;
  if (!onlyInShop && noInternetWindow) {
    // The banner overshoots its place at -200 when it comes and draws back a little before it
    // leaves for 1550.
    engine::tween::MoveAnchoredY(*noInternetWindow, tgl ? kNoInternetShownY : kNoInternetHiddenY,
                                 UIAnimation::kMoveSeconds)
        .SetEase(tgl ? engine::tween::Ease::OutBack : engine::tween::Ease::InBack);
  }
  if (shop.noInternetChanged) shop.noInternetChanged(tgl);
}

void MenuController::ToggleUpgradesInverseMasks(bool tgl) {
  if (garage.toggleUpgradesInverseMasks) garage.toggleUpgradesInverseMasks(tgl);
}

// Without the garage's hook the answer is no.
bool MenuController::UpgradesInverseMasksShown() {
  return garage.upgradesInverseMasksShown && garage.upgradesInverseMasksShown();
}

// ---- the shop's questions ----

bool MenuController::ShopMayOpen() {
  const bool questsShown = questsBtn && questsBtn->gameObject().activeInHierarchy();
  if (questsShown && GameDataManager::I && !GameDataManager::I->QuestsMenuOnboardingFinished()) return false;
  const bool upgradeOpen = garage.upgradeWindowOpen && garage.upgradeWindowOpen();
  // An open upgrade window keeps the shop closed unless the not-enough dialog is visible: open
  // without the dialog gives false, open with it true, and a closed window true.
  return !(upgradeOpen && !notEnougBalanceWindowVisible);
}

// Uses the functions registered for the quest window, and does nothing if they are unset or it is
// not shown.
void MenuController::CloseWindowsUnderShop() {
  const BackKeyWindow& quests = windows[static_cast<size_t>(MenuWindow::QuestWindow)];
  if (quests.shown && quests.shown() && quests.close) quests.close();
}

void MenuController::RefreshFuelDisplays() {
  if (FuelController::I) FuelController::I->UpdateUI();
}
