// The shop's buying: the cards' taps, the gem-paid packs and the flights of what
// was bought to the top bar.
#include <fmt/format.h>

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/text/lstring.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "services/services.h"
#include "store/shop/purchase_message.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_dialog_controller.h"

namespace {

void Click() {
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
}

// Call it once the gems are spent, because the balance it reports is read at that moment and is
// meant to be what the player has left. With no GameDataManager the level falls back to "1-1".
void GemPurchaseEvent(const std::string& productID) {
  std::string last = GameDataManager::I ? GameDataManager::I->LastFinishedLevel() : "1-1";
  services::Services::analytics().CustomEvent(
      "gempurchase",
      {{"productID", productID}, {"currentGemsBalance", BalanceManager::gems}, {"lastFinishedLevel", last}});
}

// Rolls the top bar's gem number from the old balance to the current one. The end value is read
// from BalanceManager here, so SpendGems has to run first: 500 gems and a price of 120 count from
// 500 down to 380.
void CountGems(StoreController& shop, int from) {
  if (shop.gemAnimator && MenuShell::I && MenuShell::I->gemsText()) {
    shop.gemAnimator->AnimateCoinsTextNoDelay(*MenuShell::I->gemsText(), from, BalanceManager::gems);
  }
}

}  // namespace

// When coin packs sell for gems, a tap only opens the confirmation dialog and spends nothing. The
// NOT_ENOUGH_COINS pack is the exception and goes to a store purchase in both modes.
void StoreController::BuyCoinsPack(StoreCard& card) {
  if (!coinsIAPEnabled && card.productID != IAPManager::NOT_ENOUGH_COINS) {
    if (StoreDialogController::I_Confirmation) StoreDialogController::I_Confirmation->ToggleDialog(true, &card);
    return;
  }
  Click();
  StartShopPurchase(card.productID);
}

void StoreController::BuyGemsPack(StoreCard& card) {
  Click();
  StartShopPurchase(card.productID);
}

void StoreController::BuyFuelPack(StoreCard& card) {
  Click();
  StartShopPurchase(card.productID);
}

// The dialog comes from a hook set by another subsystem. Until it is set, a tap does nothing
// beyond the click sound.
void StoreController::BuyBox(StoreCard& card) {
  Click();
  if (openBoxDialog) openBoxDialog(card.productID);
}

void StoreController::BuySpecialOffer(StoreCard& card) {
  auto* offer = dynamic_cast<SpecialOfferStoreCard*>(&card);
  if (!offer) return;
  std::string why;
  // Checked again at the tap, since the offer can run out while its card is still on screen.
  if (!offer->Buyable(&why)) {
    // Shown a moment too long (it ended or was bought meanwhile): nothing to sell.
    Log::Warning("Shop: '" + card.productID + "' can't be bought: " + why);
    ShowPurchaseMessage(TextManager::GetTextOriginalCasing(LString::OFFER_ENDED));
    UpdateSpecialOffersVisibility();
    return;
  }
  Click();
  StartShopPurchase(card.productID);
}

// Only the failure is handled in the callback. The visible result of a completed purchase, such as
// flights, price refreshes and closing dialogs, is played by OnGranted.
void StoreController::StartShopPurchase(const std::string& productID) {
  engine::Ref<StoreController> self = this;
  IAPManager::StartPurchase(productID, [self](const PurchaseOutcome& o) {
    if (self && !o.completed()) self->ShowPurchaseMessage(o.Message());
  });
}

void StoreController::ShowPurchaseMessage(const std::string& text) {
  if (purchaseMessage) PurchaseMessage::Show(*purchaseMessage, text);
}

void StoreController::OnBusy(bool busy) {
  // One purchase at a time: the cards wait until the store has answered (or the time limit).
  if (cardsCG) cardsCG->interactable = !busy;
}

// Returns true only when the gems were spent and the coins paid; a refusal leaves both balances
// untouched. A balance exactly equal to the price is enough.
bool StoreController::BuyCoinsForGemsConfirm(const std::string& productID) {
  int price = data->GetCoinPackPriceInGems(productID);
  if (BalanceManager::gems < price) {
    ShowNotEnoughGemsPopupAndScrollToGems();
    return false;
  }
  // Taken before SpendGems, as CountGems needs the old balance for its starting number.
  int before = BalanceManager::gems;
  BalanceManager::SpendGems(price);
  CountGems(*this, before);
  Log::Message("Bought '" + productID + "'");
  std::string reported = productID;
  // During the offer the player pays the huge pack's gem price, looked up above from productID,
  // but receives the gigantic pack's coins.
  if (productID == IAPManager::COINS_HUGE_PACK && CoinsOfferRunning()) {
    BalanceManager::AddCoins(data->GetPackValue(IAPManager::COINS_GIGANTIC_PACK));
    AnimateCoinsGemsFuel(productID, 0);
    CoinsOfferBought();
    // The suffix lets analytics tell an offer sale from an ordinary sale of the same pack.
    reported += "_OFFER";
  } else {
    BalanceManager::AddCoins(data->GetPackValue(productID));
    AnimateCoinsGemsFuel(productID, 0);
  }
  GemPurchaseEvent(reported);
  if (MenuShell::I) MenuShell::I->RefreshAfterCoinsAdded();
  return true;
}

bool StoreController::BuyFuelForGemsConfirm(const std::string& productID) {
  int price = data->GetFuelPackPriceInGems(productID);
  // A missing GameDataManager is refused before any gems are spent, because the fuel can only be
  // added through it.
  if (BalanceManager::gems < price || !GameDataManager::I) {
    ShowNotEnoughGemsPopupAndScrollToGems();
    return false;
  }
  int before = BalanceManager::gems;
  BalanceManager::SpendGems(price);
  CountGems(*this, before);
  Log::Message("Bought '" + productID + "'");
  GameDataManager::I->AddFuel(data->GetPackValue(productID), true);
  AnimateCoinsGemsFuel(productID, 0);
  GemPurchaseEvent(productID);
  return true;
}

// Searches the coin, gem and fuel rows only, so boxes, special offers and the tank refill give
// null. OnGranted relies on that null to reach its mega-box and offer branches.
StoreCard* StoreController::CardOf(const std::string& productID) const {
  for (auto* row : {&coinCards, &gemCards, &fuelCards}) {
    for (auto& c : *row) {
      if (c && c->productID == productID) return c.get();
    }
  }
  return nullptr;
}

// Purely visual: the balance must already be paid, because the flights receive the current totals
// as they stand. Cards of types other than fuel, gems and coins fly nothing.
void StoreController::AnimateCoinsGemsFuel(const std::string& productID, int valueAdded) {
  if (valueAdded == 0) valueAdded = data->GetItemValue(productID);
  // A pack's own value wins over whatever was passed or looked up, and -1 means the product is not
  // a pack. Passing 300 keeps 300 for a non-pack, but becomes 5000 for a pack worth 5000.
  if (int pack = data->GetPackValue(productID); pack != -1) valueAdded = pack;
  MenuShell* menu = MenuShell::I.get();
  if (!menu) return;
  for (auto& card : allCards) {
    if (!card || card->productID != productID || !card->productImage) continue;
    engine::Vec2 from = card->productImage->GetComponent<engine::ui::RectTransform>()->screenBounds().center();
    switch (card->type) {
      case StoreCard::Type::Fuels:
        if (fuelAnimator && menu->fuelText() && GameDataManager::I) {
          fuelAnimator->AnimateFromPositionToPosition(
              from, CoinAnimator::GetFirstCharPosition(*menu->fuelText()), *menu->fuelText(), 160, 74.2f, valueAdded,
              GameDataManager::I->CurrentFuel(),
              [] {
                // Looks the menu up afresh instead of capturing the raw pointer above, which could
                // dangle if the menu went away before this runs.
                if (MenuShell::I) {
                  MenuShell::I->UpdateTopBarValues();
                  MenuShell::I->RefreshFuelDisplays();
                }
              },
              true);
        }
        break;
      case StoreCard::Type::Gems:
        if (gemAnimator && menu->gemsText()) {
          gemAnimator->AnimateFromPositionToPosition(from, CoinAnimator::GetFirstCharPosition(*menu->gemsText()),
                                                     *menu->gemsText(), 160, 74.2f, valueAdded, BalanceManager::gems);
        }
        break;
      case StoreCard::Type::Coins:
        if (coinAnimator && menu->coinsText()) {
          coinAnimator->AnimateFromPositionToPosition(from, CoinAnimator::GetFirstCharPosition(*menu->coinsText()),
                                                      *menu->coinsText(), 160, 71.2f, valueAdded,
                                                      BalanceManager::coins);
        }
        break;
      default:
        break;
    }
  }
}

// Brings the screen in line with a grant and adds nothing to the balances itself. The tests run
// from specific to general and at most one branch handles a grant, so their order matters.
void StoreController::OnGranted(const ProductGrant& g) {
  const std::string& id = g.productId;
  MenuShell* menu = MenuShell::I.get();
  bool ultra =
      id == IAPManager::NOT_ENOUGH_GEMS || id == IAPManager::NOT_ENOUGH_COINS || id == IAPManager::NOT_ENOUGH_FUEL;
  // The ultra packs are sold from the not-enough dialog, so the top bar is updated directly and
  // the dialog closed. Returning here keeps them from matching a pack row below and starting a
  // card flight.
  if (ultra) {
    if (menu) {
      if (id == IAPManager::NOT_ENOUGH_GEMS) menu->RefreshAfterCoinsAdded();
      menu->UpdateTopBarValues();
    }
    if (StoreDialogController::I_NotEnough) StoreDialogController::I_NotEnough->ToggleDialog(false);
    return;
  }
  int index;
  if (g.gems > 0 &&
      StoreData::kGemPacks.end() != std::find(StoreData::kGemPacks.begin(), StoreData::kGemPacks.end(), id)) {
    // The two largest gem packs leave the upgrade prices alone.
    index = static_cast<int>(std::find(StoreData::kGemPacks.begin(), StoreData::kGemPacks.end(), id) -
                             StoreData::kGemPacks.begin());
    // The index is the position in kGemPacks: 0 to 4 refresh the prices, 5 and up skip it. The
    // flight plays either way.
    if (index <= 4 && menu) menu->RefreshAfterCoinsAdded();
    AnimateCoinsGemsFuel(id, 0);
  } else if (CardOf(id)) {
    // This branch also takes fuel packs, which bring no coins and so need no price refresh.
    if (g.coins > 0 && menu) menu->RefreshAfterCoinsAdded();
    AnimateCoinsGemsFuel(id, 0);
  } else if (id == IAPManager::PRODUCT_MEGA_BOX) {
    if (menu) menu->RefreshAfterCoinsAdded();
    // The mega-box card is held apart from card_SpecialOffers, so the loop in the last branch
    // would not find it.
    MegaBoxBought();
  } else if (!g.offerName.empty()) {
    if (menu) menu->RefreshAfterCoinsAdded();
    for (auto& card : card_SpecialOffers) {
      if (card && card->productID == id) SpecialOfferBought(*card, g);
    }
  }
}
