/*
 * Fills and styles a single shop card and routes its button to the right purchase path. SetUI
 * applies only the parts present in a setup and remembers the display flags, then has SetTypeTexts
 * write the texts for the card's kind from the value table. ResetUI sends the remembered flags
 * through SetUI again. Whether a price is in gems or money depends on static switches of the store
 * controller, so those must be set before the cards are filled. Parts a card does not have are
 * skipped by the small helpers.
 */
#include "store/shop/store_card.h"

#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "engine/core/game_object.h"
#include "store/shop/iap_manager.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_data.h"
#include "store/shop/store_dialog_controller.h"

namespace {

using engine::ui::TextAnchor;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
template <class C>
void ShowOf(const engine::Ref<C>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
void Write(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (t) t->text(s);
}
std::string Price(const std::string& id) { return IAPManager::I ? IAPManager::I->GetProductPriceString(id) : "N/A"; }
std::string GemPrice(int gems) { return TextManager::gemTMP + " " + CoinAnimator::FormatN0(gems); }

}  // namespace

void RibbonAndPriceLayout::ToggleRibbon(bool tgl) {
  // Without a ribbon the price is alone in the row and is centred; with one it starts at the left
  // to share the space.
  if (layoutGroup) layoutGroup->childAlignment = tgl ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
  Show(ribbon, tgl);
}

StoreCard& StoreCard::SetUI(const Setup& s) {
  // Comes first because the texts and looks below are worked out from the member productID, not
  // from the setup.
  if (s.productID) productID = *s.productID;
  if (s.showRibbon) {
    if (ribbonAndPriceLayout) ribbonAndPriceLayout->ToggleRibbon(*s.showRibbon);
    m_showRibbon = *s.showRibbon;
  }
  if (s.ribbonTextValue) Write(ribbonText, *s.ribbonTextValue);
  if (s.showValueHintText) {
    ShowOf(valueHintText, *s.showValueHintText);
    m_showHint = *s.showValueHintText;
  }
  if (s.valueHintTextValue) Write(valueHintText, *s.valueHintTextValue);
  if (s.isLimitedTimeOffer) {
    if (limitedTimeOfferPanel) {
      limitedTimeOfferPanel->ToggleAnimated(*s.isLimitedTimeOffer);
      // The countdown needs both the flag and an end date. ResetUI passes no date, so it shows the
      // panel again without restarting the count.
      if (*s.isLimitedTimeOffer && s.limitedOfferEndDate) limitedTimeOfferPanel->StartCounting(*s.limitedOfferEndDate);
    }
    Show(notifIcon, *s.isLimitedTimeOffer);
    m_isLimited = *s.isLimitedTimeOffer;
  }
  SetTypeTexts(s);
  bool packs = type == Type::Coins || type == Type::Gems || type == Type::Fuels;
  // On pack cards a ribbon or a running timed offer lights the glow, and a setup that mentions
  // neither leaves it alone. An explicit showGlow is handled afterwards and therefore wins.
  if (packs && (s.isLimitedTimeOffer || s.showRibbon)) {
    ShowOf(glow, s.isLimitedTimeOffer.value_or(false) || s.showRibbon.value_or(false));
  }
  if (s.showGlow && glow) {
    m_showGlow = *s.showGlow;
    ShowOf(glow, *s.showGlow);
    if (type == Type::Fuels && StoreController::I) glow->color = StoreController::I->glowColor_Green;
  }
  return *this;
}

// Leaves the product id out, so pack amounts and prices are not written again; only the flags and
// the parts that SetTypeTexts handles without an id are applied.
StoreCard& StoreCard::ResetUI() {
  Setup s;
  s.isLimitedTimeOffer = m_isLimited;
  s.showValueHintText = m_showHint;
  s.showRibbon = m_showRibbon;
  s.showGlow = m_showGlow;
  return SetUI(s);
}

void StoreCard::SetTypeTexts(const Setup& s) {
  const StoreData& data = StoreData::Shared();
  // Amounts and prices are written only when the setup names a product. What stands outside these
  // checks also runs for an empty setup, which is how a language change refreshes the titles.
  bool id = s.productID.has_value();
  switch (type) {
    case Type::Coins:
      if (id) {
        Write(valueText, CoinAnimator::FormatN0(data.GetPackValue(productID)));
        // The pack offered when coins run out is priced in money even while the other coin packs
        // cost gems.
        bool money = StoreController::coinsIAPEnabled || productID == IAPManager::NOT_ENOUGH_COINS;
        Write(priceText, money ? Price(productID) : GemPrice(data.GetCoinPackPriceInGems(productID)));
      }
      SetCoinsLook(s);
      break;
    case Type::Gems:
      if (id) {
        Write(valueText, CoinAnimator::FormatN0(data.GetPackValue(productID)));
        Write(priceText, Price(productID));
      }
      break;
    case Type::Fuels:
      if (id) {
        Write(valueText, CoinAnimator::FormatN0(data.GetPackValue(productID)));
        // The opposite switch from coins: fuel costs gems when the flag is on, except for the pack
        // offered when fuel runs out. Buy tests the same condition, and the two must agree or a
        // card would show one currency and charge another.
        bool gems = StoreController::FuelIsPricedForGems && productID != IAPManager::NOT_ENOUGH_FUEL;
        Write(priceText, gems ? GemPrice(data.GetFuelPackPriceInGems(productID)) : Price(productID));
      }
      break;
    case Type::Offers:
      if (id) {
        Write(valueText, TextManager::coinTMP + " " + CoinAnimator::FormatN0(data.GetItemValue(productID)));
        Write(priceText, Price(productID));
        if (productID.rfind("special_offer_", 0) == 0) Write(title, TextManager::SHOP_NEW_ITEM_1);
      }
      if (productID == IAPManager::PRODUCT_MEGA_BOX) Write(title, TextManager::MEGA_BOX);
      break;
    // The refill has no amount to show, so the hint takes the place of the value. All its texts
    // are rewritten on every SetUI, with or without a product id.
    case Type::FuelRefill:
      if (glow && StoreController::I) glow->color = StoreController::I->glowColor_Green;
      ShowOf(valueText, false);
      ShowOf(valueHintText, true);
      Write(valueHintText, TextManager::REFILL_YOUR_TANK);
      Write(title, TextManager::YOUR_TANK);
      Write(priceText, GemPrice(data.shopRemoteVariables.FuelRefillGemsPrice));
      break;
    case Type::Box:
      Write(title, productID == IAPManager::PRODUCT_MEGA_BOX ? TextManager::MEGA_BOX
                   : productID == IAPManager::BOX_BIG        ? TextManager::HEAVY_BOX
                                                             : TextManager::SMALL_BOX);
      Write(priceText, productID == IAPManager::PRODUCT_MEGA_BOX
                           ? Price(productID)
                           : "<sprite=1> " + std::to_string(data.GetItemCostInGems(productID)));
      break;
    case Type::Ads:
      break;
  }
}

void StoreCard::SetCoinsLook(const Setup& s) {
  StoreController* shop = StoreController::I.get();
  // A setup that leaves this flag out counts as not limited, so a timed coin card keeps its golden
  // look only if the flag is passed each time. ResetUI does so from the remembered value.
  bool limited = s.isLimitedTimeOffer.value_or(false);
  if (panel) panel->sprite = limited ? panelSprite_Golden : panelSprite_Blue;
  if (valueHintText) valueHintText->color = limited ? valueHintColor_Golden : valueHintColor;
  if (glow && shop) glow->color = limited ? shop->glowColor_Yellow : shop->glowColor_Blue;
  Show(particles, limited);
  hasParticles = limited;
  // While the coin offer runs, the huge pack shows the gigantic pack's amount. This must come
  // after SetTypeTexts has written the regular amount, or that would overwrite it.
  if (limited && productID == IAPManager::COINS_HUGE_PACK && shop && shop->CoinsOfferRunning()) {
    Write(valueText, CoinAnimator::FormatN0(StoreData::Shared().GetPackValue(IAPManager::COINS_GIGANTIC_PACK)));
  }
}

// Without a store controller the button does nothing. Purchases paid in gems from the fuel and
// refill cards go through the confirmation dialog, which is given this card; the other kinds go
// straight to the shop or to the ad handler.
void StoreCard::Buy() {
  StoreController* shop = StoreController::I.get();
  if (!shop) return;
  switch (type) {
    case Type::Coins:
      shop->BuyCoinsPack(*this);
      break;
    case Type::Gems:
      shop->BuyGemsPack(*this);
      break;
    case Type::Fuels:
      if (StoreController::FuelIsPricedForGems && productID != IAPManager::NOT_ENOUGH_FUEL) {
        if (StoreDialogController::I_Confirmation) StoreDialogController::I_Confirmation->ToggleDialog(true, this);
      } else {
        shop->BuyFuelPack(*this);
      }
      break;
    case Type::FuelRefill:
      if (StoreDialogController::I_Confirmation) StoreDialogController::I_Confirmation->ToggleDialog(true, this);
      break;
    case Type::Ads:
      if (StoreController::onAdCardClicked) StoreController::onAdCardClicked(*this);
      break;
    case Type::Offers:
      shop->BuySpecialOffer(*this);
      break;
    case Type::Box:
      shop->BuyBox(*this);
      break;
  }
}
