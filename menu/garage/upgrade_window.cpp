/*
 * Sells car upgrades one level at a time. SetUpgradeWindow stores the kind that SetBuyButton and
 * BuyUpgrade read later, and SetBuyButton rewires the button for one of three cases: maxed,
 * affordable or too expensive. A purchase takes the coins, raises the level, saves, refreshes the
 * card, preview and panels, then sets the button up again for the next level. Opening the window
 * clears the tally of purchases, BuyUpgrade adds to it, and closing hands it to the car's picture
 * once the window has moved out.
 */
#include "menu/garage/upgrade_window.h"

#include <algorithm>

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "core/ui/ui_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "menu/garage/car_ui_object.h"
#include "menu/garage/tutorial_manager.h"
#include "menu/garage/upgrade_panel_controller.h"
#include "menu/menu_controller.h"
#include "progression/quests/quest_manager.h"
#include "services/services.h"
#include "store/offers/cross_promo_controller.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_dialog_controller.h"

using Kind = GameDataManager::CarUpgrade;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(UpgradeWindow::I);

void UpgradeWindow::Awake() {
  // The first window keeps the slot; a later one leaves it alone.
  if (!I) I = this;
}

void UpgradeWindow::OnEnable() {
  MenuTextController::OnLanguageChange.Subscribe(*this, [this] { SetUpgradeWindowText(); });
}

void UpgradeWindow::OnDestroy() {
  MenuTextController::OnLanguageChange.UnsubscribeAll(*this);
  // Only the holder empties the slot, so destroying a duplicate does not drop the live window.
  if (I.get() == this) I = nullptr;
}

std::string UpgradeWindow::ButtonPrice(int price) { return std::to_string(price) + TextManager::coinTMP; }

// A repeated kind raises its own entry instead of adding one: Turbo, another kind, then Turbo
// again leaves two entries, Turbo first with 2.
void UpgradeWindow::Count(PurchasedUpgrades& purchases, Kind kind) {
  auto it = std::find_if(purchases.begin(), purchases.end(), [kind](const auto& p) { return p.first == kind; });
  if (it == purchases.end()) {
    purchases.emplace_back(kind, 1);
  } else {
    ++it->second;
  }
}

void UpgradeWindow::SetUpgradeWindow(Kind kind) {
  // Stored first, because SetBuyButton looks up level and price through it.
  carUpgrade = kind;
  SetUpgradeWindowText(kind);
  SetBuyButton();
}

void UpgradeWindow::SetUpgradeWindowText(Kind kind) {
  if (headerText) headerText->text(TextManager::GetUpgradeName(kind));
  if (upgradeInfoText) upgradeInfoText->text(TextManager::GetUpgradeInfo(kind));
}

void UpgradeWindow::SetUpgradeWindowText() {
  auto* panel = UpgradePanelController::I.get();
  // The panel's open card decides here, not carUpgrade, so a language change while no card is open
  // leaves the texts alone.
  if (panel && panel->activeUpgrade != Kind::None) SetUpgradeWindowText(panel->activeUpgrade);
}

void UpgradeWindow::SetBuyButton() {
  if (!buyButton || !GameDataManager::I) return;
  // Every refresh starts without listeners; one left over would let a single click run two
  // actions.
  buyButton->onClick.RemoveAllListeners();
  GameDataManager& gdm = *GameDataManager::I;
  const int car = gdm.CarID();
  auto* image = buyButton->gameObject().GetComponent<engine::ui::Image>();
  if (!gdm.CanUpgradeCar(car, carUpgrade)) {
    // Only the alpha goes to zero, so the button's object stays active and the maxed text can
    // still show. The upgradable path sets it back to 1.
    if (image) image->color.a = 0;
    if (buyButtonPulsingAlpha) buyButtonPulsingAlpha->gameObject().SetActive(false);
    if (buyButtonText) {
      buyButtonText->text(TextManager::maxedText);
      buyButtonText->color = maxColor;
    }
    buyButton->interactable(false);
    return;
  }
  if (image) image->color.a = 1;
  if (buyButtonPulsingAlpha) buyButtonPulsingAlpha->gameObject().SetActive(true);
  // The current level picks the price of the next one, so the maxed case has to return before this
  // lookup.
  const int price =
      gdm.gameData.GetUpgradePrice(car, static_cast<int>(carUpgrade), gdm.GetCarUpgradeLevel(car, carUpgrade));
  if (buyButtonText) buyButtonText->text(ButtonPrice(price));
  engine::Color text = normalColor;
  if (BalanceManager::IsEnoughCoins(price)) {
    buyButton->onClick.AddListener(*this, [this] { BuyUpgrade(); });
    text.a = 1;
  } else {
    // With too few coins the button still takes clicks, but opens the coin offer instead of
    // buying; the half-transparent price marks the difference.
    buyButton->onClick.AddListener(*this, [] {
      if (StoreDialogController::I_NotEnough) {
        StoreDialogController::I_NotEnough->ToggleDialog(
            true, StoreDialogController::GetUltraProduct(StoreCard::Type::Coins));
      }
    });
    text.a = 0.5f;
  }
  if (buyButtonText) buyButtonText->color = text;
  buyButton->interactable(true);
}

void UpgradeWindow::BuyUpgrade() {
  if (!GameDataManager::I) return;
  GameDataManager& gdm = *GameDataManager::I;
  const int car = gdm.CarID();
  const Kind kind = carUpgrade;
  // Level, price and coins are read again at the click, since they may have changed after
  // SetBuyButton added the listener.
  if (!gdm.CanUpgradeCar(car, kind)) return;
  const int price = gdm.gameData.GetUpgradePrice(car, static_cast<int>(kind), gdm.GetCarUpgradeLevel(car, kind));
  if (!BalanceManager::IsEnoughCoins(price)) return;
  // No further click can buy until SetBuyButton, near the end, adds a listener for the next level.
  if (buyButton) buyButton->onClick.RemoveAllListeners();
  if (MenuMusicController::I) MenuMusicController::I->PlayKatchingSound();
  // Taken before the spend, so the coin text can run from the old balance to the new one.
  const int before = BalanceManager::coins;
  BalanceManager::SpendCoins(price);
  if (StoreController::I && StoreController::I->coinAnimator && MenuShell::I && MenuShell::I->coinsText()) {
    StoreController::I->coinAnimator->AnimateCoinsTextNoDelay(*MenuShell::I->coinsText(), before,
                                                              BalanceManager::coins);
  }
  gdm.IncreaseCarUpdateLevel(car, kind, 1);
  // The payment and the level reach the disk in one write, before anything shows them.
  PlayerPrefsBridge::Save();
  if (setMapCarUIObject) setMapCarUIObject(car);
  if (setSteelPassItem) setSteelPassItem(car);
  SendAnalyticsEvent();
  auto* panel = UpgradePanelController::I.get();
  if (panel) {
    // The card goes first, since its Set also refreshes the preview, which then plays its own
    // feedback.
    if (UpgradeUIObject* card = panel->GetUpgradeUIObject(kind)) card->Set(true);
    if (panel->previewUIObject) panel->previewUIObject->BuyAnimation();
    panel->UpdatePanels();
  }
  // The key's presence is tested, not its value, so a later Turbo purchase does not overwrite what
  // is stored.
  if (kind == Kind::Turbo && !PlayerPrefsBridge::HasKey("showTurboTutorial")) {
    PlayerPrefsX::SetBool("showTurboTutorial", true);
  }
  // In the tutorial one purchase ends the shopping: play becomes available, the card is disabled
  // and closed, and the window leaves without a delay.
  if (GameDataManager::ShowTutorial) {
    MenuController* menu = MenuController::I.get();
    if (menu && menu->playBtn) menu->playBtn->interactable(true);
    if (menu) menu->HangingPanelsIn(0.45f);
    if (panel) {
      if (UpgradeUIObject* card = panel->GetUpgradeUIObject(kind)) {
        card->Disable();
        card->CloseUpgrade();
      }
    }
    HideUpgradeWindow(0);
    // HideUpgradeWindow does not fade this out during the tutorial, so it is told here to let
    // clicks through.
    if (menu && menu->windowFader2) menu->windowFader2->raycastTarget = false;
    if (TutorialManager::I) TutorialManager::I->Step_StartJumpingPlayButton();
  }
  Count(purchasedUpgrades, kind);
  // The level has risen by now, so this shows the next price or the maxed state.
  SetBuyButton();
  if (QuestManager::I) QuestManager::I->CheckForAllUpgradesQuest();
  if (MenuController::I && MenuController::I->progression.setSteelPassItems) {
    MenuController::I->progression.setSteelPassItems();
  }
}

// Runs after the spend and the raise, so it reports the coins left and the level reached. The
// upgrade number is the enum value plus one.
void UpgradeWindow::SendAnalyticsEvent() {
  if (!GameDataManager::I) return;
  const GameDataManager& gdm = *GameDataManager::I;
  services::Services::analytics().CustomEvent(
      "buy_event", {{"buy_event_coins", BalanceManager::coins},
                    {"buy_event_upgradenumber", static_cast<int>(carUpgrade) + 1},
                    {"buy_event_upgradelevel", gdm.GetCarUpgradeLevel(gdm.CarID(), carUpgrade)},
                    {"buy_event_levelnumber", gdm.LevelID()},
                    {"buy_event_sectionnumber", gdm.SectionID()}});
}

void UpgradeWindow::ShowUpgradeWindow(float delay) {
  if (_character) _character->Toggle(true);
  visible = true;
  // Each opening starts a new tally, so the closing animation covers this visit's purchases.
  purchasedUpgrades.clear();
  // Hidden in the tutorial, like the close button below, so that the purchase closes the window
  // instead.
  if (fullScreenButton) fullScreenButton->gameObject().SetActive(!GameDataManager::ShowTutorial);
  if (MenuMusicController::I) MenuMusicController::I->PlayPopUpSound();
  if (window) UIAnimation::MoveInRectTransform(*window, kOpenAt, delay);
  if (closeButton) closeButton->gameObject().SetActive(!GameDataManager::ShowTutorial);
  ToggleMaskAndFader(true);
  SetTopbarButtonsInteractable(false);
}

void UpgradeWindow::HideUpgradeWindow(float delay) {
  if (_character) _character->Toggle(false);
  visible = false;
  if (fullScreenButton) fullScreenButton->gameObject().SetActive(false);
  if (MenuMusicController::I) {
    MenuMusicController::I->PlayClickSound();
    MenuMusicController::I->PlayPopUpSound();
  }
  if (window) {
    // The Ref lets the callback notice that the window was destroyed during the move.
    engine::Ref<UpgradeWindow> self = this;
    // The purchases are read when the window has left, not copied now: the
    // tutorial's purchase closes the window before it counts itself.
    UIAnimation::MoveOutRectTransform(kClosedAt, *window, delay, [self] {
      if (self) self->AnimateCarUpgrades(self->purchasedUpgrades);
    });
  }
  MenuController* menu = MenuController::I.get();
  // An open store keeps the fader, so closing this window does not take it away from the store.
  const bool shopOpen = StoreController::I && StoreController::I->storeOpened;
  if (GameDataManager::ShowTutorial) {
    if (menu && menu->playBtnInverseMask) menu->playBtnInverseMask->SetActive(true);
  } else if (!shopOpen && menu) {
    menu->WindowFader2Out();
  }
  SetTopbarButtonsInteractable(true);
}

// Fades in only: false does nothing, because HideUpgradeWindow handles the fade out and has to
// check the store first.
void UpgradeWindow::ToggleMaskAndFader(bool on) {
  if (GameDataManager::ShowTutorial || !on) return;
  if (MenuController::I) MenuController::I->WindowFader2In();
}

void UpgradeWindow::SetTopbarButtonsInteractable(bool on) {
  if (MenuController::I && MenuController::I->storeBtn) MenuController::I->storeBtn->interactable(on);
  if (CrossPromoController::I) CrossPromoController::I->SetEnvelopeInteractable(on);
  if (setTopbarAdInteractable) setTopbarAdInteractable(on);
}

// Also runs with an empty list when the window closes without a purchase. Car ids index
// carUIObjects from zero.
void UpgradeWindow::AnimateCarUpgrades(const PurchasedUpgrades& purchases) {
  MenuController* menu = MenuController::I.get();
  if (!menu || !GameDataManager::I) return;
  const int car = GameDataManager::I->CarID();
  if (car < 0 || car >= static_cast<int>(menu->carUIObjects.size()) || !menu->carUIObjects[car]) return;
  if (auto* picture = menu->carUIObjects[car]->gameObject().GetComponentInChildren<CarUIObject>(true)) {
    picture->AnimatePurchasedUpgrades(purchases, car);
  }
}
