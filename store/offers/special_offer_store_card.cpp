/*
 * Draws, stores, shows and prices the reward of a timed offer's card. ConditionMet picks a reward
 * index, saves it and starts the run, then UpdateCard redraws the card from what is stored.
 * Running needs both the timing in specialOffer and a usable index, and Buyable adds a price known
 * to the store. SetStoreOffer has to come first, since a card without a specialOffer starts and
 * shows nothing. Through the shop a draw also looks at the rewards of the other cards, so that two
 * offers don't share a pattern of coins, gems and fuel.
 */
#include "store/offers/special_offer_store_card.h"

#include <fmt/format.h>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/startup/delayed_call.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "services/services.h"
#include "store/shop/store_controller.h"

namespace {

int UnlockedLevels() { return GameDataManager::I ? GameDataManager::I->UnlockedLevelsCount() : 1; }

void ShowText(const engine::Ref<engine::ui::Text>& t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

std::string Line(const std::string& icon, int amount) { return icon + "<alpha=#CC> " + CoinAnimator::FormatN0(amount); }

}  // namespace

int SpecialOfferStoreCard::rewardIndex() const {
  return PlayerPrefsBridge::GetInt("specialOfferRewardIndex_" + productID, -1);
}

void SpecialOfferStoreCard::rewardIndex(int value) const {
  PlayerPrefsBridge::SetInt("specialOfferRewardIndex_" + productID, value);
}

bool SpecialOfferStoreCard::IsMegaBox() const { return productID == IAPManager::PRODUCT_MEGA_BOX; }

void SpecialOfferStoreCard::SetStoreOffer(SpecialOffer offer) {
  specialOffer = std::move(offer);
  // The draw of another card must see what this one holds from an earlier visit.
  if (auto stored = StoredReward()) reward = *stored;
}

std::optional<SpecialOfferReward> SpecialOfferStoreCard::StoredReward() const {
  // The mega box's index 0 only marks that it holds something; it is no position in the table.
  if (IsMegaBox()) return std::nullopt;
  int index = rewardIndex();
  const auto& table = StoreData::Shared().specialOfferRewards;
  // The saved index may come from a table that has changed since. The range is tested before the
  // entry is read: with 4 entries, index 4 stops here, and index 2 passes only if that entry is
  // for this product.
  if (index < 0 || index >= static_cast<int>(table.size()) || table[index].productID != productID) return std::nullopt;
  return table[index];
}

bool SpecialOfferStoreCard::Running() const {
  if (!specialOffer || !specialOffer->OfferActive()) return false;
  return IsMegaBox() ? rewardIndex() != -1 : StoredReward().has_value();
}

bool SpecialOfferStoreCard::Buyable(std::string* why) const {
  auto fail = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (!Running()) return fail("the offer doesn't run (ended, bought, or no reward)");
  if (!services::Services::purchases().FindProduct(productID)) return fail("the store doesn't know its price");
  return true;
}

void SpecialOfferStoreCard::ConditionMet() {
  if (!specialOffer) return;
  if (UnlockedLevels() <= 1 || specialOffer->OfferActive() || !specialOffer->DidntBuyThisOfferYet()) return;
  int index = IsMegaBox() ? 0 : FindReward();
  // Saved even when it is -1: a failed draw wipes the old index, and the return below leaves the
  // end date alone, so no run starts without a reward.
  rewardIndex(index);
  if (index == -1) {
    Log::Error("couldn't find special offer reward :/ ");
    return;
  }
  specialOffer->ConditionMet();
  UpdateCard();
  if (StoreController::I) StoreController::I->UpdateVykricnikNumber();
}

int SpecialOfferStoreCard::FindReward() const {
  std::vector<Combination> taken;
  if (StoreController* shop = StoreController::I.get()) {
    for (auto& card : shop->offerCards) {
      // An index left from this card's own last, unbought run counts too, so the next draw brings
      // another pattern. The mega box's reward stays zero, and its empty pattern rules out no
      // entry that pays something.
      if (card && card->rewardIndex() != -1) taken.push_back(card->reward.Combination());
    }
  }
  return FindReward(StoreData::Shared().specialOfferRewards, productID, taken, engine::Random::Global());
}

int SpecialOfferStoreCard::FindReward(const std::vector<SpecialOfferReward>& table, const std::string& productID,
                                      std::span<const Combination> taken, engine::Random& random) {
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    if (table[i].productID != productID) continue;
    if (std::find(taken.begin(), taken.end(), table[i].Combination()) != taken.end()) continue;
    candidates.push_back(i);
  }
  // Has to come before the draw, which needs at least one position to choose from. If entries 1
  // and 3 qualify, the draw picks position 0 or 1 in the list and the result is 1 or 3, an index
  // into the table.
  if (candidates.empty()) return -1;
  return candidates[random.Range(0, static_cast<int>(candidates.size()))];
}

void SpecialOfferStoreCard::UpdateCardNotifText() {
  if (notifIconText) notifIconText->text(TextManager::NEW);
}

void SpecialOfferStoreCard::UpdateCard() {
  UpdateCardNotifText();
  StoreController* shop = StoreController::I.get();
  engine::Transform* slot = transform().parent();
  auto showSlot = [slot](bool on) {
    if (slot) slot->gameObject().SetActive(on);
  };
  // The countdown is armed only on the change from off to on and stopped on the change back, so
  // the many refreshes during a run don't register it again.
  bool wasActive = offerActive;
  offerActive = specialOffer && specialOffer->OfferActive();
  int index = rewardIndex();
  if (offerActive && !IsMegaBox() && index != -1 && !StoredReward()) {
    // A card that shows an offer must be able to pay it: an index the table can't
    // serve (a shorter remote table, another product's entry) is no offer.
    Log::Error(fmt::format("SpecialOffer: {} holds reward {}, which the table ({} entries) can't pay; no offer",
                           productID, index, StoreData::Shared().specialOfferRewards.size()));
    offerActive = false;
  }
  showSlot(offerActive);
  if (index == -1) {
    showSlot(false);
    offerActive = false;
  }
  // A single card may only switch the tab on. Switching it off takes a look at all the cards,
  // which UpdateSpecialOffersVisibility does.
  if (offerActive && shop) shop->ToggleOffersCategory(true);
  if (auto stored = StoredReward()) reward = *stored;
  if (offerActive && !wasActive && limitedTimeOfferPanel && specialOffer) {
    // The callback tests this reference when it fires, because the shop may be gone by then.
    engine::Ref<StoreController> owner = shop;
    limitedTimeOfferPanel->AddTimerEnded("specialOffers", [owner] {
      if (owner) owner->UpdateSpecialOffersVisibility();
    });
    Setup s;
    s.isLimitedTimeOffer = true;
    s.limitedOfferEndDate = specialOffer->offerEndTime();
    SetUI(s);
  } else if (!offerActive && wasActive && limitedTimeOfferPanel) {
    limitedTimeOfferPanel->StopTimerCoroutine();
  }
  if (shop) {
    shop->UpdateVykricnikNumber();
    shop->UpdateCategoryNotifIcons();
  }
  if (cg) cg->interactable = Buyable();
  ShowPrice();
  if (!IsMegaBox()) ShowReward();
  if (!shop) return;
  shop->UpdateWindowRect();
  engine::Ref<StoreController> owner = shop;
  DelayedCall::Call(
      *this,
      [owner] {
        if (owner) owner->UpdateWindowRect();
      },
      0.15f);
  shop->UpdateHorizontalPositions();
}

void SpecialOfferStoreCard::ShowPrice() {
  IAPManager* iap = IAPManager::I.get();
  if (priceText) priceText->text(iap ? iap->GetProductPriceString(productID) : "N/A");
  if (oldPriceText) {
    // Twice the store's price, as a plain number: the bundle's worth at pack prices.
    float old = static_cast<float>(2 * (iap ? iap->GetProductPrice(productID) : 0.0));
    // Printed in the shortest form, without padding: 2 * 9.99 gives 19.98 and 2 * 5.25 gives 10.5.
    oldPriceText->text(fmt::format("{}", old));
  }
}

void SpecialOfferStoreCard::ShowReward() {
  if (valueText) valueText->gameObject().SetActive(false);
  const int coins = reward.GetCoinsMultipliedByLevel();
  const bool c = coins != 0, g = reward.gems != 0, f = reward.fuel != 0;
  // Only the exact pairs have a picture of their own; all three together, a single kind or nothing
  // fall through to the last one.
  if (_specialOfferImage) {
    _specialOfferImage->sprite = f && c && !g   ? _specialOfferSpriteFuelCoins
                                 : f && g && !c ? _specialOfferSpriteFuelGems
                                 : c && g && !f ? _specialOfferSpriteCoinsGems
                                                : _specialOfferSpriteEverything;
  }
  ShowText(rewardText_Coins, c);
  ShowText(rewardText_Gems, g);
  ShowText(rewardText_Fuel, f);
  int shown = int(c) + int(g) + int(f);
  // The picture moves up to make room for the lines: 45 for three, 20 for two, 0 for one. With no
  // line it stays where it was.
  if (productImage && shown > 0) {
    auto* rt = productImage->GetComponent<engine::ui::RectTransform>();
    if (rt) rt->anchoredPosition({rt->anchoredPosition().x, shown == 3 ? 45.f : shown == 2 ? 20.f : 0.f});
  }
  if (StoreController* shop = StoreController::I.get(); shop && productImage) {
    const auto& sprites = shop->specialOfferSprites;
    // An index outside the shop's list leaves the picture as it is.
    if (reward.spriteIndex >= 0 && reward.spriteIndex < static_cast<int>(sprites.size())) {
      productImage->sprite = sprites[reward.spriteIndex];
    }
  }
  if (rewardText_Coins) rewardText_Coins->text(Line(TextManager::coinTMP, coins));
  if (rewardText_Gems) rewardText_Gems->text(Line(TextManager::gemTMP, reward.gems));
  if (rewardText_Fuel) rewardText_Fuel->text(Line(TextManager::fuelTMP, reward.fuel));
}
