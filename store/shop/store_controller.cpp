/*
 * Runs the shop window: it fills the cards at start-up, opens and closes the window, keeps the tab
 * bar in step with the scroll position and shows states such as no internet or a full tank. Init
 * must run before prices and badges mean anything, since it loads the remote values first and
 * fills the cards and offers from them. The tabs work through horizontalPositions, the scroll
 * position of each group; they are measured from the layout and must be refreshed whenever that
 * changes. Tweens and delayed calls hold checked references, because the controller or a widget
 * may be gone when they fire.
 */
#include "store/shop/store_controller.h"

#include <fmt/format.h>

#include <cmath>

#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/startup/delayed_call.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "services/services.h"
#include "store/offers/welcome_offer_controller.h"
#include "store/shop/shop_clock.h"
#include "store/shop/store_dialog_controller.h"

namespace tw = engine::tween;
using engine::Vec2;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    StoreController::I, StoreController::FuelIsPricedForGems, StoreController::coinsIAPEnabled,
    StoreController::initAdCards, StoreController::onAdCardClicked, StoreController::openBoxDialog,
    StoreController::isLevelUp, StoreController::openBoxScreen);

namespace {

void Sounds() {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  MenuMusicController::I->PlayPopUpSound();
}

// Height at which the closed window is parked; it slides in from here and out to here.
constexpr float kClosedY = 1350;

}  // namespace

void StoreController::Awake() {
  // The first instance stays the shared one, and OnDestroy clears the pointer only if it is this
  // object, so a second copy cannot unset it.
  if (!I) I = this;
  data = &StoreData::Shared();
  adCards.assign(card_Ads.begin(), card_Ads.end());
  offerCards.assign(card_SpecialOffers.begin(), card_SpecialOffers.end());
  offerCards.push_back(card_MegaBox);
  for (auto* row : {&coinCards, &gemCards, &fuelCards}) {
    // Starts at 1, so the first card of each row is not in allCards and is left out of the loops
    // over it. SetUpCards does fill that card.
    for (int i = 1; i < kPacks; ++i) allCards.push_back((*row)[i]);
  }
  allCards.push_back(card_SmallBox);
  allCards.push_back(card_BigBox);
  // The mega box and the special offers are in both offerCards and allCards, so a loop over both
  // lists meets them twice.
  allCards.push_back(card_MegaBox);
  for (auto& c : card_SpecialOffers) allCards.push_back(c);
  IAPManager::OnProductGranted.Subscribe(*this, [this](const ProductGrant& g) { OnGranted(g); });
  IAPManager::OnPurchaseBusyChanged.Subscribe(*this, [this](bool busy) { OnBusy(busy); });
  GameDataManager::OnFuelChanged.Subscribe(*this, [this] { UpdateFuelRefillAvailable(); });
  // Lets the coin animator ask about the dialog without knowing its class. OnDestroy takes the
  // hook away again.
  CoinAnimator::notEnoughDialogOpen = [] {
    return StoreDialogController::I_NotEnough && StoreDialogController::I_NotEnough->isOpened;
  };
}

void StoreController::Start() {
  UpdateHorizontalPositions();
  MoveCategoryBar(currentCategory);
  StartRoutine(Measure());
}

engine::Routine StoreController::Measure() {
  // The window must be on for its layout to be measured.
  if (!window) co_return;
  bool wasActive = window->gameObject().activeSelf();
  window->gameObject().SetActive(true);
  co_await engine::Seconds(0.1f);
  UpdateHorizontalPositions();
  MoveCategoryBar(currentCategory);
  // Hides the window only if it was off before and the player has not opened the shop during the
  // 0.1 s wait; otherwise an opening in that moment would be undone.
  if (!wasActive && window && !storeOpened) window->gameObject().SetActive(false);
}

void StoreController::Update() {
  if (!storeOpened) return;
  // Picks the tab from where the scroll stands, so dragging by hand and MoveToCategorySmoothly
  // both carry the bar along without moving it themselves.
  MoveCategoryBar(FindNearestConentPointIndex());
  UpdateHorizontalPositions();
}

void StoreController::OnEnable() {
  MenuTextController::OnLanguageChange.Subscribe(*this, [this] { LanguageChanged(); });
}

void StoreController::OnDisable() {
  // The handle is emptied together with the routines it belongs to, so a later Init does not try
  // to stop one that has already ended.
  notiIconRefreshTimer = {};
  StopAllRoutines();
}

void StoreController::OnDestroy() {
  if (I.get() == this) I = nullptr;
  CoinAnimator::notEnoughDialogOpen = nullptr;
}

// ---- Start-up ----

void StoreController::Init() {
  // The order matters: remote values change the table that the cards read, coinsIAPEnabled decides
  // whether coin packs show money or gems, and the offers must be set up before the badges are
  // counted at the end.
  data->ApplyRemoteValues();
  // Written only when missing, so later starts keep the date of the first one.
  if (!PlayerPrefsBridge::HasKey("firstRunDateTime")) ShopClock::WriteDate("firstRunDateTime", ShopClock::Now());
  coinsIAPEnabled = services::Services::remoteConfig().GetBool("coinsIAPEnabled", true);
  SetUpCards();
  if (initAdCards) initAdCards(*this);
  UpdateFuelRefillAvailable();
  InitOffers();
  EnableMenuShopButton(!GameDataManager::ShowTutorial);
  UpdateVykricnikNumber();
  UpdateCategoryNotifIcons();
  // Init can run more than once; without this each run would add another refresh timer.
  if (notiIconRefreshTimer) StopRoutine(notiIconRefreshTimer);
  notiIconRefreshTimer = StartRoutine(NotiIconRefreshTimerNumerator());
  if (MenuShell::I) MenuShell::I->UpdateTopBarValues();
}

void StoreController::SetUpCards() {
  auto plain = [](const engine::Ref<StoreCard>& card, const std::string& id) {
    if (!card) return;
    StoreCard::Setup s;
    s.productID = id;
    // The first call writes the texts for the id, the second puts the card's remembered flags back
    // on its widgets.
    card->SetUI(s).ResetUI();
  };
  for (int i = 0; i < kPacks; ++i) {
    plain(coinCards[i], StoreData::kCoinPacks[i]);
    plain(gemCards[i], StoreData::kGemPacks[i]);
    plain(fuelCards[i], StoreData::kFuelPacks[i]);
  }
  // Must follow the loop above, since the hinted cards take their product id from the card itself.
  SetUpHintedCards();
  plain(card_FuelTankRefill, IAPManager::FUEL_REFILL);
  // The cards count from 0 and the product ids from 1, so n = 0 gives special_offer_1.
  for (int n = 0; n < 4; ++n) plain(card_SpecialOffers[n], fmt::format("special_offer_{}", n + 1));
  plain(card_SmallBox, IAPManager::BOX_SMALL);
  plain(card_BigBox, IAPManager::BOX_BIG);
  plain(card_MegaBox, IAPManager::PRODUCT_MEGA_BOX);
}

void StoreController::SetUpHintedCards() {
  struct Hint {
    engine::Ref<StoreCard> card;
    const char* percent;
    const std::string* ribbon;
  };
  // Built on every call and pointing at the current texts, so running it again after a language
  // change gives the new wording. A null ribbon leaves the ribbon text and the glow flag
  // untouched.
  const Hint hints[] = {
      {coinCards[6], "50% ", &TextManager::BEST_OFFER},
      {gemCards[3], "25% ", &TextManager::POPULAR_OFFER},
      {gemCards[6], "75% ", &TextManager::BEST_OFFER},
      {fuelCards[2], "20% ", nullptr},
      {fuelCards[3], "40% ", &TextManager::POPULAR_OFFER},
      {fuelCards[4], "60% ", nullptr},
      {fuelCards[5], "80% ", nullptr},
      {fuelCards[6], "100% ", &TextManager::BEST_OFFER},
  };
  for (const Hint& h : hints) {
    if (!h.card) continue;
    StoreCard::Setup s;
    s.productID = h.card->productID;
    s.showValueHintText = true;
    // The percentage carries its own trailing space, so "50% " is followed directly by the
    // translated word.
    s.valueHintTextValue = std::string(h.percent) + TextManager::MORE;
    if (h.ribbon) {
      s.ribbonTextValue = *h.ribbon;
      s.showGlow = true;
    }
    h.card->SetUI(s).ResetUI();
  }
}

// ---- Opening and closing ----

void StoreController::ShowStore() {
  // The shop stays shut during the tutorial, when it is already open, or when the menu refuses.
  if (GameDataManager::ShowTutorial || storeOpened || !window) return;
  if (MenuShell::I && !MenuShell::I->ShopMayOpen()) return;
  if (MenuShell::I) MenuShell::I->CloseWindowsUnderShop();
  // Parked at the closed height before it is switched on, so the slide starts from there and the
  // window does not flash up in place.
  window->anchoredPosition({0, kClosedY});
  window->sizeDelta = {window->sizeDelta.x, 0};
  MoveToCategoryInstantly(0);
  if (MenuShell::I && MenuShell::I->topbar && topbarContainer) MenuShell::I->topbar->MoveUnder(*topbarContainer);
  if (backBtnCG) backBtnCG->alpha = 0;
  // Set before the window is activated: Update works only while this is true, and Measure checks
  // it before hiding the window.
  storeOpened = true;
  Sounds();
  window->gameObject().SetActive(true);
  for (auto& card : offerCards) {
    if (card) card->UpdateCardNotifText();
  }
  // The layout can be measured only while the window is active. It is done once now for the first
  // frame and again after 0.1 s, when sizes may have settled.
  UpdateWindowRect();
  engine::Ref<StoreController> self = this;
  UIAnimation::MoveInRectTransform(*window, {0, 0}, 0, [self] {
    if (!self) return;
    if (self->backBtnCG) {
      // The back button fades in only after the slide has ended; its alpha was set to 0 above.
      engine::Ref<engine::ui::CanvasGroup> cg = self->backBtnCG;
      tw::Float(0, 1, 0.5f, [cg](float a) {
        if (cg) cg->alpha = a;
      }).SetLink(*self);
    }
  });
  if (MenuShell::I && MenuShell::I->windowFader) {
    engine::ui::Image& fader = *MenuShell::I->windowFader;
    // Stops a fade-out left from a recent closing, which would work against the fade-in.
    tw::Kill(fader);
    UIAnimation::FadeInImage(fader, fader.color);
  }
  UpdateCategoryNotifIcons();
  DelayedCall::Call(
      *this,
      [self] {
        if (self) self->UpdateWindowRect();
      },
      0.1f);
}

void StoreController::HideStore() {
  // Ignored while the window is sliding, so a second press cannot start another closing and a
  // press during the opening has no effect.
  if (!window || UIAnimation::IsMoving(*window)) return;
  storeOpened = false;
  Sounds();
  if (coinAnimator) coinAnimator->StopCoinAnimation();
  // The shared top bar goes back to the menu only when the slide has ended, so it leaves the
  // screen together with the window.
  UIAnimation::MoveOutRectTransform({0, kClosedY}, *window, 0, [] {
    if (MenuShell::I && MenuShell::I->topbar && MenuShell::I->topbarContainer) {
      MenuShell::I->topbar->MoveUnder(*MenuShell::I->topbarContainer);
    }
  });
  if (MenuShell::I && MenuShell::I->windowFader) {
    UIAnimation::FadeOutImage(*MenuShell::I->windowFader, MenuShell::I->windowFader->color);
  }
  MarkOffersSeen();
  RememberClosing();
}

// ---- Tabs ----

void StoreController::UpdateHorizontalPositions() {
  // Works out the scroll value, from 0 to 1, that centres each group. These values are both the
  // targets for moving to a tab and the points compared when looking for the nearest one.
  if (!scrollRect) return;
  auto centre = [&](int g) { return groups[g] ? UIExtensions::ScrollToCenter(*scrollRect, *groups[g]) : 0.f; };
  bool offers = categoryTexts[0] && categoryTexts[0]->gameObject().activeSelf();
  if (offers) {
    horizontalPositions[0] = 0;
    // The offers tab already holds 0. If the second group also came out at 0, the nearest search
    // would always prefer the offers, so it is moved slightly to 0.1.
    horizontalPositions[1] = centre(1) == 0 ? 0.1f : centre(1);
  } else {
    horizontalPositions[0] = -100;  // out of reach: the hidden tab is never the nearest
    horizontalPositions[1] = 0;
  }
  horizontalPositions[2] = centre(2);
  horizontalPositions[3] = centre(3);
  // On screens with an aspect up to 1.5 the fifth position equals the fourth, and since ties go to
  // the lower index it is never chosen. On wider ones it is the far right end.
  horizontalPositions[4] = screenAspect <= 1.5f ? horizontalPositions[3] : 1;
}

void StoreController::MoveCategoryBar(int cat) {
  // Keeps the index as it was asked for, before clamping, so UpdateWindowRect can pass the same
  // one in again. An index past the last tab lights the last tab.
  lastCategory = cat;
  cat = std::clamp(cat, 0, kTabs - 1);
  if (categoryBar) {
    // This runs every frame while the shop is open, so the previous slide is stopped before a new
    // one starts from the current place.
    tw::Kill(*categoryBar);
    // A title fills its tab's button, which sits beside the bar.
    engine::Transform* tab = categoryTexts[cat] ? categoryTexts[cat]->transform().parent() : nullptr;
    if (auto* rt = tab ? tab->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr) {
      tw::MoveAnchoredX(*categoryBar, rt->anchoredPosition().x, 0.3f);
    }
  }
  for (int i = 0; i < kTabs; ++i) {
    if (!categoryTexts[i]) continue;
    categoryTexts[i]->color = i == cat ? categoryTitleColorON : categoryTitleColorOFF;
  }
}

int StoreController::FindNearestConentPointIndex() const {
  if (!scrollRect) return 0;
  float at = scrollRect->horizontalNormalizedPosition();
  int best = 0;
  for (int i = 1; i < 5; ++i) {
    // With positions 0, 0.3, 0.6, 0.9 and 1 and the scroll at 0.5, the distances are 0.5, 0.2,
    // 0.1, 0.4 and 0.5, so index 2 wins. The strict comparison keeps the lower index on a tie.
    if (std::abs(horizontalPositions[i] - at) < std::abs(horizontalPositions[best] - at)) best = i;
  }
  return best;
}

void StoreController::MoveToCategorySmoothly(int c, float duration) {
  currentCategory = c;
  if (!scrollRect) return;
  tw::Kill(*scrollRect);  // one move at a time: the last asked wins
  engine::Ref<engine::ui::ScrollRect> scroll = scrollRect;
  // The value may lie outside the scroll range, as the -100 of the hidden offers tab does;
  // clamped, it becomes 0.
  float to = std::clamp(horizontalPositions[std::clamp(c, 0, 4)], 0.f, 1.f);
  tw::Float(scroll->horizontalNormalizedPosition(), to, duration, [scroll](float v) {
    if (scroll) scroll->horizontalNormalizedPosition(v);
  }).SetTarget(*scrollRect);
}

void StoreController::MoveToCategoryInstantly(int c) {
  currentCategory = c;
  // Moves the bar itself, because the shop may not be open yet and Update would then not do it.
  MoveCategoryBar(c);
  if (!scrollRect) return;
  tw::Kill(*scrollRect);
  scrollRect->horizontalNormalizedPosition(std::clamp(horizontalPositions[std::clamp(c, 0, 4)], 0.f, 1.f));
}

void StoreController::UpdateWindowRect() {
  // The scrolled content is made as wide as the row of groups, then rebuilt, and only then are the
  // positions measured; in another order they would belong to the old width.
  if (content && groupsRect) content->sizeDelta = {groupsRect->rect().width, content->sizeDelta.y};
  if (content) engine::ui::ForceRebuildLayout(*content);
  UpdateHorizontalPositions();
  MoveCategoryBar(lastCategory);
}

void StoreController::ToggleOffersCategory(bool tgl) {
  // UpdateHorizontalPositions reads this title's active state to decide whether the offers tab
  // exists, so it has to be switched before the positions are refreshed.
  if (categoryTexts[0]) categoryTexts[0]->gameObject().SetActive(tgl);
  if (groups[0]) groups[0]->gameObject().SetActive(tgl);
  if (content) engine::ui::ForceRebuildLayout(*content);
  UpdateHorizontalPositions();
  // With the offers gone the view would rest on a hidden group, so it glides to the next tab
  // within a second.
  if (!tgl) MoveToCategorySmoothly(1, 1);
}

// ---- States ----

void StoreController::TogleNoInternetScreen(bool tgl) {
  if (tgl && txtStoreNoInternet) txtStoreNoInternet->text(TextManager::NO_INTERNET_CONNECTION);
  if (storeNoInternetScreen) storeNoInternetScreen->SetActive(tgl);
  for (auto& card : allCards) {
    // Only cards marked as having particles are touched, so when the connection returns, a regular
    // card does not gain the effect of a timed one.
    if (card && card->particles && card->hasParticles) card->particles->SetActive(!tgl);
  }
  if (WelcomeOfferController* welcome = WelcomeOfferController::I.get()) {
    if (!tgl) {
      welcome->SmallWindowIn(0);
    } else if (welcome->timerRunning || welcome->smallWindowShown()) {
      welcome->SmallWindowOut(0);
    }
  }
}

void StoreController::ToggleParticlesOnItemsWithParticles(bool tgl) {
  auto toggle = [tgl](StoreCard* card) {
    if (card && card->particles && card->hasParticles) card->particles->SetActive(tgl);
  };
  for (auto& card : allCards) toggle(card.get());
  for (auto& card : offerCards) toggle(card.get());
}

void StoreController::UpdateFuelRefillAvailable() {
  if (!GameDataManager::I) return;
  // A full tank makes the refill impossible: at 50 of 50 the card is faded and not clickable and
  // the "full" text replaces the refill time; at 49 of 50 it is the reverse.
  bool possible = GameDataManager::I->CurrentFuel() < GameDataManager::I->GetTankCapacity();
  if (StoreCard* card = card_FuelTankRefill.get()) {
    if (card->adCard_Fade) card->adCard_Fade->SetActive(!possible);
    if (card->cg) card->cg->interactable = possible;
  }
  for (auto& t : fuelTankDisplayRefillTimeTexts) {
    if (t) t->SetActive(possible);
  }
  if (auto* full = fuelTankDisplayRefillTimeTextWhenFullFuel.get()) {
    full->gameObject().SetActive(!possible);
    full->text(TextManager::FULL);
  }
}

// Starts offer 3, fades the popup in over 0.31 s, holds it for 0.7 and fades it out over 0.3. The
// shop starts scrolling to tab 3 about 0.4 s after the popup is fully visible, while it is still
// being held.
void StoreController::ShowNotEnoughGemsPopupAndScrollToGems() {
  StartSpecialOffer3();
  if (!NotEnoughGemsPopup) return;
  engine::Ref<engine::ui::CanvasGroup> popup = NotEnoughGemsPopup;
  engine::Ref<StoreController> self = this;
  tw::Kill(*popup);
  popup->gameObject().SetActive(true);
  // Shared because the follow-up is copied into both the completion and the delayed call; a plain
  // bool would be copied too, and both would run.
  auto once = std::make_shared<bool>(false);
  auto followUp = [popup, self, once] {
    if (*once) return;
    *once = true;
    if (StoreDialogController::I_Confirmation && StoreDialogController::I_Confirmation->isOpened) {
      StoreDialogController::I_Confirmation->ToggleDialog(false);
    }
    if (popup) {
      tw::Float(1, 0, 0.3f,
                [popup](float a) {
                  if (popup) popup->alpha = a;
                })
          .SetDelay(0.7f)
          .SetTarget(*popup)
          .OnComplete([popup] {
            if (popup) popup->gameObject().SetActive(false);
          });
    }
    if (self) {
      DelayedCall::Call(
          *self,
          [self] {
            if (self) self->MoveToCategorySmoothly(3, 1.5f);
          },
          0.4f);
    }
  };
  // Starts from the current alpha, so a second call during a fade continues from there without a
  // jump.
  tw::Float(popup->alpha, 1, 0.31f,
            [popup](float a) {
              if (popup) popup->alpha = a;
            })
      .SetTarget(*popup)
      .OnComplete(followUp);
  // Also when the fade is cut short (a kill runs no completion): the follow-up runs once either way.
  tw::DelayedCall(*this, 0.32f, followUp);
}

void StoreController::EnableMenuShopButton(bool enable) {
  if (menuShopBtn_InTopbar) menuShopBtn_InTopbar->SetActive(enable);
  if (menuShopPanel) menuShopPanel->SetActive(enable);
}

void StoreController::LanguageChanged() {
  // An empty setup is enough here, as the refill card rewrites its texts without a product id.
  // Pack cards with hints need SetUpHintedCards, since their wording comes from the setup.
  if (StoreCard* refill = card_FuelTankRefill.get()) refill->SetUI();
  SetUpHintedCards();
  for (auto& c : offerCards) {
    if (!c) continue;
    // Refreshes the translated titles that do not depend on an id in the setup, such as the mega
    // box's; the badge text is then updated separately.
    c->SetUI();
    c->UpdateCardNotifText();
  }
  for (auto* c : {card_SmallBox.get(), card_BigBox.get()}) {
    if (c) c->SetUI();
  }
}

void StoreController::StopCoinAnimation() {
  if (coinAnimator) coinAnimator->StopCoinAnimation();
}

// Goes by the product id alone, with no card involved, unlike the purchases that StoreCard starts.
void StoreController::BuySteelPass() { StartShopPurchase(IAPManager::PRODUCT_STEEL_PASS); }
