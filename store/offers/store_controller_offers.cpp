// The shop's timed offers: their start-up, the offers tab, the coin-pack offer on
// the huge coin card, what a purchase of an offer flies and how its card goes.
#include <fmt/format.h>

#include <memory>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/startup/delayed_call.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "services/services.h"
#include "store/shop/product_grants.h"
#include "store/shop/store_controller.h"

namespace tw = engine::tween;
using namespace std::chrono;

namespace {

const std::string kLastGameLaunchKey = "lastGameLaunch";

bool SlotShown(const SpecialOfferStoreCard& card) {
  const engine::Transform* slot = card.transform().parent();
  return slot && slot->gameObject().activeSelf();
}

}  // namespace

void StoreController::InitOffers() {
  struct Offer {
    SpecialOfferStoreCard* card;
    const char* name;
    int hours;
  };
  const Offer offers[] = {{card_SpecialOffer(1), "storeOfferSpecial_1", 24},
                          {card_SpecialOffer(2), "storeOfferSpecial_2", 12},
                          {card_SpecialOffer(3), "storeOfferSpecial_3", 6},
                          {card_SpecialOffer(4), "storeOfferSpecial_4", 3},
                          {card_MegaBox.get(), "storeOfferSpecial_MegaBox", 8}};
  // Every card gets its timing before the first ConditionMet below: SetStoreOffer also loads the
  // stored reward, and a draw must see what the other cards hold.
  for (const Offer& o : offers) {
    if (o.card) o.card->SetStoreOffer(SpecialOffer(o.name, o.hours));
  }
  SpecialOfferStoreCard* first = card_SpecialOffer(1);
  SpecialOfferStoreCard* second = card_SpecialOffer(2);
  SpecialOfferStoreCard* fourth = card_SpecialOffer(4);

  // A new level reached: the run unlocked section 1 of the next one.
  if (fourth && isLevelUp && isLevelUp() && GameDataManager::I && GameDataManager::I->SectionID() == 1) {
    fourth->ConditionMet();
  }
  // Offer 1 needs no event: it starts again at any start-up that finds it ended and its last
  // purchase more than 24 hours away. A purchase dated in the future passes this test, but
  // ConditionMet still refuses it.
  if (first && !first->specialOffer->OfferActive() && first->specialOffer->PassedDurationSinceLastBuy()) {
    first->ConditionMet();
  }
  // Back after more than a day. Only forward: a clock set back is no day away.
  const ShopClock::TimePoint now = ShopClock::Now();
  // With no stored launch the gap is 0 hours, so a first launch doesn't count as a return.
  ShopClock::TimePoint last = ShopClock::ReadDate(kLastGameLaunchKey).value_or(now);
  // The comparison is strict: exactly 24 hours away starts nothing, 30 hours does.
  if (second && duration<float, std::ratio<3600>>(now - last).count() > 24) second->ConditionMet();
  // Written only after the gap has been measured; before it, the gap would come out as 0 each
  // time.
  ShopClock::WriteDate(kLastGameLaunchKey, now);

  auto& remote = services::Services::remoteConfig();
  storeOffer_Coins.emplace(
      "storeOfferCoins", remote.GetInt("OFFER_coinPackDurationInHours", CoinPackOffer::kDefaultDurationInHours),
      remote.GetInt("OFFER_coinPackShowFrequencyInHours", CoinPackOffer::kDefaultShowFrequencyInHours));
  UpdateSpecialOffersVisibility();
  UpdateCoinsOfferVisibility();
}

void StoreController::UpdateSpecialOffersVisibility() {
  bool any = false;
  for (auto& card : offerCards) {
    if (!card) continue;
    // Refreshed outside the test below, so that the cards after the first visible one get their
    // update too. The slot is read afterwards because UpdateCard decides whether it shows.
    card->UpdateCard();
    any = any || SlotShown(*card);
  }
  ToggleOffersCategory(any);
}

void StoreController::UpdateOffersIcons() {
  for (auto& card : offerCards) {
    if (!card || !card->notifIcon) continue;
    card->notifIcon->SetActive(card->offerActive && card->specialOffer && !card->specialOffer->HasSeen());
  }
}

void StoreController::StartSpecialOffer3() {
  if (SpecialOfferStoreCard* card = card_SpecialOffer(3)) card->ConditionMet();
}

void StoreController::StartMegaBoxOfferAfterPassClaim() {
  SpecialOfferStoreCard* card = card_MegaBox.get();
  if (!card || !card->specialOffer) return;
  if (!card->specialOffer->OfferActive() && card->specialOffer->PassedDurationSinceLastBuy()) card->ConditionMet();
}

void StoreController::MarkOffersSeen() {
  for (auto& card : card_SpecialOffers) {
    // An offer bought within its duration is not on display, so its flag is left alone.
    if (card && card->specialOffer && card->specialOffer->DidntBuyThisOfferYet()) card->specialOffer->HasSeen(true);
  }
  if (storeOffer_Coins && storeOffer_Coins->DidntBuyThisOfferYet()) storeOffer_Coins->HasSeen(true);
}

// ---- Bought ----

void StoreController::SpecialOfferBought(SpecialOfferStoreCard& card, const ProductGrant& grant) {
  // The purchase is recorded first, because the badges count running offers and this one must no
  // longer be among them. The card itself is not refreshed here: that would hide its slot before
  // the reward has flown out of it.
  if (card.specialOffer) card.specialOffer->OfferBought();
  if (card.limitedTimeOfferPanel) card.limitedTimeOfferPanel->StopTimerCoroutine();
  UpdateVykricnikNumber();
  UpdateCategoryNotifIcons();
  FlyOfferReward(card, grant);
}

void StoreController::FlyOfferReward(SpecialOfferStoreCard& card, const ProductGrant& grant) {
  // What flies is what the grant paid (the coins at the grant's level count).
  struct Flight {
    int amount;
    engine::Ref<CoinAnimator> animator;
    engine::Ref<engine::ui::Text> from;
    engine::ui::Text* to;
    int finalValue;
    float endSize;
    bool fuel;
  };
  MenuShell* menu = MenuShell::I.get();
  std::vector<Flight> flights;
  // With no menu, or with the not-enough dialog open, the list stays empty and the card shrinks at
  // once.
  if (menu && !(CoinAnimator::notEnoughDialogOpen && CoinAnimator::notEnoughDialogOpen())) {
    int fuelNow = GameDataManager::I ? GameDataManager::I->CurrentFuel() : 0;
    // The grant has already been paid, so the balances read here are the final values the counters
    // should arrive at.
    Flight all[] = {
        {grant.coins, coinAnimator, card.rewardText_Coins, menu->coinsText(), BalanceManager::coins, 71.2f, false},
        {grant.gems, gemAnimator, card.rewardText_Gems, menu->gemsText(), BalanceManager::gems, 74.2f, false},
        {grant.fuel, fuelAnimator, card.rewardText_Fuel, menu->fuelText(), fuelNow, 74.2f, true},
    };
    for (const Flight& f : all) {
      // A flight needs an amount, an animator and both texts. A grant of coins and fuel without
      // gems gives at most two flights.
      if (f.amount != 0 && f.animator && f.from && f.to) flights.push_back(f);
    }
  }
  engine::Ref<StoreController> self = this;
  engine::Ref<SpecialOfferStoreCard> ref = card;
  if (flights.empty()) {
    ShrinkAway(card);
    return;
  }
  // The callbacks share this count, which has to outlive the method. With two flights the first
  // landing brings it to 1 and returns; the second brings it to 0 and shrinks the card, so that
  // happens once and after the last landing.
  auto left = std::make_shared<int>(static_cast<int>(flights.size()));
  for (const Flight& f : flights) {
    engine::ui::Text& from = *f.from;
    f.animator->AnimateFromPositionToPosition(
        CoinAnimator::GetFirstCharPosition(from), CoinAnimator::GetFirstCharPosition(*f.to), *f.to, from.fontSize,
        f.endSize, f.amount, f.finalValue,
        [self, ref, left] {
          if (--*left > 0 || !self || !ref) return;
          self->ShrinkAway(*ref);
        },
        f.fuel);
  }
}

void StoreController::ShrinkAway(SpecialOfferStoreCard& card) {
  // Cleared before the animation, not after it: if the menu goes away during the shrink, no stale
  // reward stays in the save. It also frees the pattern for the draws of other cards.
  card.rewardIndex(-1);
  engine::Ref<StoreController> self = this;
  engine::Ref<SpecialOfferStoreCard> ref = card;
  tw::Scale(card.transform(), 0.f, 0.8f).SetEase(tw::Ease::InBack).OnComplete([self, ref] {
    if (!self) return;
    // This hides the slot, so it comes before the layout is rebuilt, and the positions and window
    // size are worked out last, from a layout that no longer has the card.
    self->UpdateSpecialOffersVisibility();
    if (self->content) engine::ui::ForceRebuildLayout(*self->content);
    self->UpdateHorizontalPositions();
    self->UpdateWindowRect();
    DelayedCall::Call(
        *self,
        [self] {
          if (self) self->UpdateWindowRect();
        },
        0.1f);
    // Only now that the slot is hidden may the scale return to 1; earlier the card would flash up
    // at full size, and without it the next run would be invisible.
    if (ref) ref->transform().localScale({1, 1});
  });
}

void StoreController::MegaBoxBought() {
  SpecialOfferStoreCard* card = card_MegaBox.get();
  if (!card) return;
  // Has to precede UpdateCard below: the index stays at 0, so the purchase date alone ends the run
  // and hides the slot.
  if (card->specialOffer) card->specialOffer->OfferBought();
  if (card->limitedTimeOfferPanel) card->limitedTimeOfferPanel->StopTimerCoroutine();
  UpdateVykricnikNumber();
  UpdateCategoryNotifIcons();
  card->UpdateCard();
  // The grant drew and paid the box; its screen shows what came out.
  if (auto box = ProductGrants::BoxToShow(); box && openBoxScreen) openBoxScreen(*box);
}

// ---- The coin-pack offer ----

void StoreController::UpdateCoinsOfferVisibility() {
  if (!storeOffer_Coins) return;
  // What follows depends on the change since the last call. Off to on sets up the timer and the
  // card, on to off gives the card its normal look back, and on to on acts only when the countdown
  // has stopped.
  bool was = showCoinsOffer;
  showCoinsOffer = CoinsOfferRunning();
  StoreCard* huge = card_CoinsHugePack();
  if (showCoinsOffer && was && huge && huge->limitedTimeOfferPanel && !huge->limitedTimeOfferPanel->counting()) {
    // Its countdown ran out with the offer still on: it counts to the next end.
    storeOffer_Coins->WarpOfferEndTimeToPresent();
    // Reads the end that the call above has just moved, so the two can't change places.
    huge->limitedTimeOfferPanel->StartCounting(storeOffer_Coins->offerEndTime());
  } else if (showCoinsOffer && !was) {
    engine::Ref<StoreController> self = this;
    if (huge && huge->limitedTimeOfferPanel) {
      // The end of the countdown leads back into this method, which then either starts the next
      // count or takes the offer off the card.
      huge->limitedTimeOfferPanel->AddTimerEnded("coinsOffer", [self] {
        if (self) self->UpdateCoinsOfferVisibility();
      });
    }
    SetHugeCoinCard(true);
  } else if (!showCoinsOffer && was) {
    // The card promised the gigantic pack's coins; a gem purchase now gives the huge
    // pack's own, so the card says so again.
    SetHugeCoinCard(false);
  }
  UpdateVykricnikNumber();
  UpdateCategoryNotifIcons();
  UpdateWindowRect();
  UpdateHorizontalPositions();
}

void StoreController::CoinsOfferBought() {
  if (!storeOffer_Coins) return;
  storeOffer_Coins->OfferBought();
  SetHugeCoinCard(false);
  UpdateVykricnikNumber();
  UpdateCategoryNotifIcons();
}

void StoreController::SetHugeCoinCard(bool offer) {
  StoreCard* huge = card_CoinsHugePack();
  if (!huge) return;
  if (!offer && huge->limitedTimeOfferPanel) huge->limitedTimeOfferPanel->StopTimerCoroutine();
  StoreCard::Setup s;
  s.productID = IAPManager::COINS_HUGE_PACK;
  s.isLimitedTimeOffer = offer;
  s.showValueHintText = offer;
  if (offer) {
    // Reads the coin offer without a test, so a caller passing true must have made sure it exists,
    // as UpdateCoinsOfferVisibility does.
    s.limitedOfferEndDate = storeOffer_Coins->offerEndTime();
    s.valueHintTextValue = "100% " + TextManager::MORE;
  }
  huge->SetUI(s);
}
