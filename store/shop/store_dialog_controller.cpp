/*
 * Runs the shop's two popups, the purchase confirmation and the not-enough offer, from opening to
 * payment. ToggleDialog notes the balances, hides the upgrade masks and has FillCard copy the
 * chosen card into the popup. ConfirmClicked then buys at once in the not-enough popup, or after a
 * delay in the confirmation. The mask state is shared by both popups through statics, and the one
 * opened first puts it back. Purchases close the popup through HideDialog directly, so
 * RestoreAfterConfirm does the tidying that ToggleDialog does on a plain close.
 */
#include "store/shop/store_dialog_controller.h"

#include <fmt/format.h>

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/startup/delayed_call.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "core/ui/menu_shell.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/static_resets.h"
#include "services/services.h"
#include "store/shop/iap_manager.h"
#include "store/shop/store_controller.h"

// Nothing reads this constant; it exists so that the Keep call in its initialiser runs at
// start-up.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    StoreDialogController::I_Confirmation, StoreDialogController::I_NotEnough, StoreDialogController::OPENED_ANY_DIALOG,
    StoreDialogController::wereUpgradesInverseEnabledBeforeOpening, StoreDialogController::firstDialogOpened);

namespace {

using Type = StoreCard::Type;

void Sounds() {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  MenuMusicController::I->PlayPopUpSound();
}

int Fuel() { return GameDataManager::I ? GameDataManager::I->CurrentFuel() : 0; }

}  // namespace

// There is one slot for each dialog type, and a later dialog of the same type takes it over.
void StoreDialogController::Awake() { (dialogType == DialogType::Confirmation ? I_Confirmation : I_NotEnough) = this; }

void StoreDialogController::OnDestroy() {
  auto& slot = dialogType == DialogType::Confirmation ? I_Confirmation : I_NotEnough;
  // Clears the slot only while it still points here, so a dialog that has since taken it over is
  // not lost.
  if (slot.get() == this) slot = nullptr;
}

// Gives null, with a log line, when there is no shop or when the type is none of the three
// currencies, such as a fuel refill.
StoreCard* StoreDialogController::GetUltraProduct(Type productType) {
  StoreController* shop = StoreController::I.get();
  if (shop && productType == Type::Coins) return shop->card_CoinsUltraPack();
  if (shop && productType == Type::Gems) return shop->card_GemsUltraPack();
  if (shop && productType == Type::Fuels) return shop->card_FuelUltraPack();
  Log::Error("Couldn't find a suitable product");
  return nullptr;
}

void StoreDialogController::ToggleDialog(bool tgl, StoreCard* card) {
  MenuShell* menu = MenuShell::I.get();
  // Only the first popup saves the mask state. A not-enough popup opened over a confirmation finds
  // the flag set, skips both branches and leaves the saved state to the confirmation.
  if (tgl && !OPENED_ANY_DIALOG) {
    wereUpgradesInverseEnabledBeforeOpening = menu ? menu->UpgradesInverseMasksShown() : false;
    firstDialogOpened = dialogType;
    OPENED_ANY_DIALOG = true;
    if (menu) menu->ToggleUpgradesInverseMasks(false);
  } else if (firstDialogOpened == dialogType && wereUpgradesInverseEnabledBeforeOpening) {
    if (menu) menu->ToggleUpgradesInverseMasks(*wereUpgradesInverseEnabledBeforeOpening);
    wereUpgradesInverseEnabledBeforeOpening.reset();
    OPENED_ANY_DIALOG = false;
  }
  // These are the starting points for deciding, on close, whether the player gained anything while
  // the popup was up.
  if (tgl) {
    balanceOnOpenedDialog_Gems = BalanceManager::gems;
    balanceOnOpenedDialog_Fuel = Fuel();
    balanceOnOpenedDialog_Coins = BalanceManager::coins;
  }
  // Reached when the popup is dismissed. A confirmed purchase closes through HideDialog and does
  // not trigger the special offer here.
  if (!tgl && dialogType == DialogType::NotEnough && currentCard && StoreController::I) {
    bool nothingGained = false;
    switch (currentCard->type) {
      case Type::Gems:
        nothingGained = BalanceManager::gems <= balanceOnOpenedDialog_Gems;
        break;
      case Type::Fuels:
        // A gain of up to 2 fuel still counts as nothing: opened at 10, a close at 12 brings the
        // offer and a close at 13 does not.
        nothingGained = Fuel() <= balanceOnOpenedDialog_Fuel + 2;
        break;
      case Type::Coins:
        nothingGained = BalanceManager::coins <= balanceOnOpenedDialog_Coins;
        break;
      default:
        break;
    }
    if (nothingGained && StoreController::I) StoreController::I->StartSpecialOffer3();
  }
  // The particles are off while the confirmation is open and come back when it closes.
  if (dialogType == DialogType::Confirmation && StoreController::I) {
    StoreController::I->ToggleParticlesOnItemsWithParticles(!tgl);
  }
  if (!tgl) {
    HideDialog();
    return;
  }
  if (!card) return;
  currentCard = card;
  // Arms the confirm button again after an earlier purchase.
  confirmed_ = false;
  ShowDialog();
  FillCard(*card);
}

// Copies the look of a shop card onto the popup's own card. Parts missing on either side are
// skipped, so the two need not be built alike.
void StoreDialogController::FillCard(StoreCard& card) {
  StoreCard* d = dialogCard.get();
  if (!d) return;
  bool confirmation = dialogType == DialogType::Confirmation;
  std::string title;
  switch (card.type) {
    case Type::Coins:
      title = confirmation ? TextManager::GET_MORE_COINS : TextManager::NOT_ENOUGH_COINS;
      break;
    case Type::Gems:
      title = TextManager::NOT_ENOUGH_GEMS;
      break;
    case Type::Fuels:
      title = TextManager::NOT_ENOUGH_FUEL;
      break;
    case Type::FuelRefill:
      title = TextManager::REFILL_YOUR_TANK;
      break;
    default:
      break;
  }
  if (d->title) {
    d->title->text(title);
    // Russian titles run to two lines more often, so they keep more room between them.
    d->title->lineSpacing = TextManager::languageIdx == 6 ? 0 : -4;
  }
  // These are needed for more than display: in the not-enough popup ConfirmClicked buys from this
  // card and not from currentCard.
  d->productID = card.productID;
  d->type = card.type;
  if (d->priceText && card.priceText) d->priceText->text(card.priceText->text());
  // The confirmation repeats the text on the shop card, while the not-enough popup works the
  // amount out anew and shows it with a plus, such as +900.
  if (d->valueText) {
    std::string value =
        confirmation && card.valueText
            ? card.valueText->text()
            : fmt::format("+{}", CoinAnimator::FormatN0(StoreData::Shared().GetPackValue(card.productID)));
    d->valueText->text(value);
    d->valueText->gameObject().SetActive(true);
  }
  if (d->valueHintText) {
    bool hint = card.valueHintText && card.valueHintText->gameObject().activeSelf();
    d->valueHintText->gameObject().SetActive(hint);
    if (hint) {
      d->valueHintText->text(card.valueHintText->text());
      d->valueHintText->color = card.valueHintText->color;
    }
  }
  // The popup is reused for every product, so the icon of the previous one must go before the
  // right one is shown.
  for (auto* icon : {&image_Coin, &image_Gem, &image_Fuel, &image_FuelTank}) {
    if (*icon) (*icon)->SetActive(false);
  }
  auto show = [](engine::Ref<engine::GameObject>& go) {
    if (go) go->SetActive(true);
  };
  if (card.type == Type::Coins) show(image_Coin);
  if (card.type == Type::Gems) show(image_Gem);
  if (card.type == Type::Fuels) show(image_Fuel);
  // Must come after the value and hint have been set, because it hides both again: a refill fills
  // the tank and has no fixed amount.
  if (card.type == Type::FuelRefill) {
    show(image_FuelTank);
    if (d->valueText) d->valueText->gameObject().SetActive(false);
    if (d->valueHintText) d->valueHintText->gameObject().SetActive(false);
  }
  if (d->glow) {
    d->glow->gameObject().SetActive(true);
    if (card.glow) d->glow->color = card.glow->color;
  }
  if (d->ribbonAndPriceLayout) {
    bool ribbon = card.ribbonAndPriceLayout && card.ribbonAndPriceLayout->ribbon &&
                  card.ribbonAndPriceLayout->ribbon->activeSelf();
    d->ribbonAndPriceLayout->ToggleRibbon(ribbon);
    if (ribbon && d->ribbonText && card.ribbonText) d->ribbonText->text(card.ribbonText->text());
  }
  // Taken from whether the panel is showing on the shop card. The popup then counts down to the
  // same end date.
  bool limited = card.limitedTimeOfferPanel && card.limitedTimeOfferPanel->gameObject().activeSelf();
  if (d->limitedTimeOfferPanel) {
    d->limitedTimeOfferPanel->ToggleAnimated(limited);
    if (limited) d->limitedTimeOfferPanel->StartCounting(card.limitedTimeOfferPanel->offerEndDate);
  }
  if (d->panel) {
    // Checked first, so a limited offer is golden whatever its currency.
    if (limited) {
      d->panel->sprite = d->panelSprite_Golden;
    } else if (card.type == Type::Coins || card.type == Type::Gems) {
      d->panel->sprite = d->panelSprite_Blue;
    } else if (card.type == Type::Fuels || card.type == Type::FuelRefill) {
      d->panel->sprite = d->panelSprite_Green;
    }
  }
  if (d->productImage && card.productImage) d->productImage->sprite = card.productImage->sprite;
}

// Ignored while the window is still moving. isOpened is set as the slide starts, so the confirm
// button works before it ends.
void StoreDialogController::ShowDialog() {
  if (!window || UIAnimation::IsMoving(*window)) return;
  isOpened = true;
  Sounds();
  UIAnimation::MoveInRectTransform(*window, {0, 0});
  if (cg_Fader) UIAnimation::FadeInImage(*cg_Fader, cg_Fader->color, 0, 242.f / 255.f);
}

// isOpened turns false only when the slide out has finished, so until then confirmed_ is what
// stops a second purchase.
void StoreDialogController::HideDialog() {
  if (!window || UIAnimation::IsMoving(*window)) return;
  Sounds();
  // The dialog may be gone by the time the slide ends, and the Ref lets the callback test for
  // that.
  engine::Ref<StoreDialogController> self = this;
  UIAnimation::MoveOutRectTransform({0, 1500}, *window, 0, [self] {
    if (self) self->isOpened = false;
  });
  if (cg_Fader) UIAnimation::FadeOutImage(*cg_Fader, cg_Fader->color);
}

// Repeats the particle and mask steps of a closing ToggleDialog, since the confirm path calls
// HideDialog directly. The not-enough popup has nothing to do here.
void StoreDialogController::RestoreAfterConfirm() {
  if (dialogType != DialogType::Confirmation) return;
  if (StoreController::I) StoreController::I->ToggleParticlesOnItemsWithParticles(true);
  if (firstDialogOpened == dialogType && wereUpgradesInverseEnabledBeforeOpening) {
    if (MenuShell::I) MenuShell::I->ToggleUpgradesInverseMasks(*wereUpgradesInverseEnabledBeforeOpening);
    wereUpgradesInverseEnabledBeforeOpening.reset();
    OPENED_ANY_DIALOG = false;
  }
}

void StoreDialogController::ConfirmClicked() {
  if (confirmed_ || !isOpened) return;
  StoreController* shop = StoreController::I.get();
  if (dialogType == DialogType::NotEnough) {
    // Set before the purchase is started, so a second tap during it is turned away above.
    confirmed_ = true;
    StoreCard* card = dialogCard.get();
    if (card && shop) {
      if (card->type == Type::Coins) shop->BuyCoinsPack(*card);
      if (card->type == Type::Gems) {
        std::string scene = engine::Engine::Current().scenes().active().name();
        std::transform(scene.begin(), scene.end(), scene.begin(), ::tolower);
        // The name was put in lower case so that its spelling does not matter. In the menu the
        // purchase goes through the shop; in other scenes it goes straight to IAPManager.
        if (scene == "menu") {
          shop->BuyGemsPack(*card);
        } else {
          IAPManager::StartPurchase(card->productID);
        }
      }
      if (card->type == Type::Fuels || card->type == Type::FuelRefill) shop->BuyFuelPack(*card);
    }
    HideDialog();
    return;
  }
  StoreCard* card = currentCard.get();
  if (!card || !shop) {
    HideDialog();
    return;
  }
  const StoreData& data = StoreData::Shared();
  // Copied because the purchase runs later, when the card may show something else or be gone. The
  // shop and the dialog are held as Refs and tested again for the same reason.
  std::string id = card->productID;
  engine::Ref<StoreController> shopRef = shop;
  engine::Ref<StoreDialogController> self = this;
  switch (card->type) {
    case Type::Coins:
      // Returns with confirmed_ still false, so the dialog stays open and can be confirmed again
      // once there are enough gems.
      if (BalanceManager::gems < data.GetCoinPackPriceInGems(id)) {
        shop->ShowNotEnoughGemsPopupAndScrollToGems();
        return;
      }
      confirmed_ = true;
      DelayedCall::Call(
          *shop,
          [shopRef, id] {
            if (shopRef) shopRef->BuyCoinsForGemsConfirm(id);
          },
          purchaseDelay);
      break;
    case Type::FuelRefill:
      if (BalanceManager::gems < data.shopRemoteVariables.FuelRefillGemsPrice) {
        // Offers the largest gem pack on top, while this dialog stays open beneath it.
        if (I_NotEnough) I_NotEnough->ToggleDialog(true, GetUltraProduct(Type::Gems));
        return;
      }
      confirmed_ = true;
      DelayedCall::Call(
          *shop,
          [self] {
            if (self) self->BuyFuelRefill();
          },
          purchaseDelay);
      break;
    case Type::Fuels:
      if (BalanceManager::gems < data.GetFuelPackPriceInGems(id)) {
        // Unlike the coin case this one goes on to the end of the switch, so the dialog also
        // closes.
        shop->ShowNotEnoughGemsPopupAndScrollToGems();
      } else {
        confirmed_ = true;
        DelayedCall::Call(
            *shop,
            [shopRef, id] {
              if (shopRef) shopRef->BuyFuelForGemsConfirm(id);
            },
            purchaseDelay);
      }
      break;
    default:
      break;
  }
  RestoreAfterConfirm();
  HideDialog();
}

// Runs after purchaseDelay and is where the gems are really spent. The price is flat: a nearly
// full tank costs as much to fill as an empty one.
void StoreDialogController::BuyFuelRefill() {
  if (!GameDataManager::I || !StoreController::I) return;
  GameDataManager& gd = *GameDataManager::I;
  int price = StoreData::Shared().shopRemoteVariables.FuelRefillGemsPrice;
  // Checked again now: the balance or the tank may have changed since the confirm.
  if (gd.CurrentFuel() >= gd.GetTankCapacity()) {
    Log::Message("Fuel refill: the tank is already full; nothing spent");
    return;
  }
  if (BalanceManager::gems < price) {
    StoreController::I->ShowNotEnoughGemsPopupAndScrollToGems();
    return;
  }
  // Taken before the spending so that the gem counter can run from the old balance to the new.
  int before = BalanceManager::gems;
  BalanceManager::SpendGems(price);
  gd.SetCurrentFuel(gd.GetTankCapacity(), false);
  StoreController& shop = *StoreController::I;
  // Only the animation depends on these; the gems are spent and the tank is full by now.
  if (shop.gemAnimator && MenuShell::I && MenuShell::I->gemsText()) {
    shop.gemAnimator->AnimateCoinsTextNoDelay(*MenuShell::I->gemsText(), before, BalanceManager::gems);
  }
  services::Services::analytics().CustomEvent(
      "fuel_refill",
      {{"priceInGems", std::to_string(price)}, {"levelNumber", gd.LevelID()}, {"sectionNumber", gd.SectionID()}});
  // Comes after the tank was filled, so the displays and the refill card show the new level.
  if (MenuShell::I) MenuShell::I->RefreshFuelDisplays();
  shop.UpdateFuelRefillAvailable();
}
