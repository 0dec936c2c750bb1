/*
 * Runs the shop's reward cards as a loop: Init loads the slots, texts and countdowns follow the
 * ready times, and a claim pays, flies the reward and shifts the cards. Slot data and card objects
 * move separately: AdCards::Claim works on slots_ at once, while the shop's card order changes
 * only in Rotated, after the animation. adAnimPlaying covers the gap between the two and holds
 * back redraws and further claims. Each countdown copies its end time when it starts, so timers
 * are restarted whenever slots_ has changed.
 */
#include "store/ads/shop_ad_cards.h"

#include <fmt/format.h>

#include <memory>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "core/ui/menu_shell.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tweens.h"
#include "store/ads/menu_ad_controller.h"
#include "store/shop/store_card.h"
#include "store/shop/store_controller.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(ShopAdCards::I);

namespace tw = engine::tween;
using engine::Vec3;
using engine::ui::RectTransform;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The sign of an amount is dropped: {0, -5, 0} gives sprite 1 with the amount 5. A reward with no
// part set gives an empty text.
std::string ValueText(Vec3 r) {
  // Later parts replace earlier ones; a drawn reward has only one.
  std::string text;
  auto line = [](int sprite, int amount) {
    return fmt::format("<size=60><voffset=-5><sprite={}></size></voffset> {}", sprite, CoinAnimator::FormatN0(amount));
  };
  if (r.x != 0) text = line(0, AdCards::CoinsOf(r));
  if (r.y != 0) text = line(1, static_cast<int>(std::abs(r.y)));
  if (r.z != 0) text = line(2, static_cast<int>(std::abs(r.z)));
  return text;
}

// "NEXT IN #" with the wait in whole hours and minutes, "07h 59m".
std::string CountdownText(ShopClock::Duration left) {
  // Seconds are cut off before the split: 479 minutes and 59 seconds count as 479, then 479 / 60 =
  // 7 and 479 % 60 = 59, so "07h 59m". Less than a minute left reads "00h 00m".
  auto mins = std::chrono::duration_cast<std::chrono::minutes>(left).count();
  // A no-break space: a long "NEXT IN" wraps before the time, never inside it.
  std::string time = fmt::format("{:02}h\u00A0{:02}m", mins / 60, mins % 60);
  std::string text = TextManager::NEXT_IN_;
  auto hash = text.find('#');
  // A translation without the # still shows the wait, appended after a space.
  return hash == std::string::npos ? text + " " + time : text.replace(hash, 1, time);
}

RectTransform* Rect(StoreCard* card) { return card ? card->GetComponent<RectTransform>() : nullptr; }

}  // namespace

// Neither hook captures an instance. The start-up hook looks for the component on the shop it is
// given and the tap hook goes through I, so each works on whatever object exists when it is
// called.
void ShopAdCards::Install() {
  StoreController::initAdCards = [](StoreController& shop) {
    if (auto* cards = shop.GetComponent<ShopAdCards>()) cards->Init();
  };
  StoreController::onAdCardClicked = [](StoreCard& card) {
    ShopAdCards* cards = I.get();
    // Only the bottom card claims; the others are only shown.
    if (!cards || &card != cards->Card(AdCards::kClaimSlot)) return;
    // The tap goes through the controller and not straight to AdFinished, because AdFinished
    // itself checks neither the ready time nor whether a video is owed.
    if (MenuAdController::I) MenuAdController::I->OnAdButtonClick();
  };
}

void ShopAdCards::Awake() {
  if (!I) I = this;
  // A redraw alone wouldn't do here: ShowSlot leaves the price text of a waiting card to its
  // countdown, so the timers have to restart to write it in the new language.
  MenuTextController::OnLanguageChange.Subscribe(*this, [this] { Refresh(); });
}

void ShopAdCards::OnEnable() { Refresh(); }

void ShopAdCards::Refresh() {
  // The countdowns stop with the component; back on, they start again from the stored times
  // (while the cards move, their end does that).
  if (!initialised_ || adAnimPlaying) return;
  StopTimers();
  StartTimers();
  UpdateAdCards();
}

void ShopAdCards::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

StoreController* ShopAdCards::Shop() const { return gameObject().GetComponent<StoreController>(); }

// A slot is a position in the shop's list, not a fixed card: after Rotated the same number returns
// another card. Without a shop, or out of range, the result is null.
StoreCard* ShopAdCards::Card(int slot) const {
  StoreController* shop = Shop();
  if (!shop || slot < 0 || slot >= static_cast<int>(shop->adCards.size())) return nullptr;
  return shop->adCards[slot].get();
}

void ShopAdCards::Init() {
  StoreController* shop = Shop();
  // The rest of the class indexes cards and slots by the same number, so the counts must agree. If
  // the first Init fails here, initialised_ stays false, and claims, redraws and refreshes do
  // nothing.
  if (!shop || shop->adCards.size() != AdCards::kSlots) {
    Log::Error("Shop: the video cards are missing; they stay as they are");
    return;
  }
  // The running countdowns hold end times from the old slots_, so they stop before it is replaced.
  StopTimers();
  slots_ = AdCards::StartUp();
  for (int i = 0; i < AdCards::kSlots; ++i) {
    if (StoreCard* c = Card(i)) c->SetUI();
  }
  if (!initialised_) {
    // The slots' places, read once: after a claim the cards stand in other slots.
    if (RectTransform* parent = Rect(Card(0)) ? Rect(Card(0))->parentRect() : nullptr) {
      auto* group = parent->gameObject().GetComponent<engine::ui::LayoutGroup>();
      // Forces the layout now, so that the y values read below are the laid-out ones even if the
      // group hasn't run yet.
      if (group && group->enabled()) engine::ui::ForceRebuildLayout(*parent);
    }
    for (int i = 0; i < AdCards::kSlots; ++i) {
      if (RectTransform* rt = Rect(Card(i))) adCardsPositionsY[i] = rt->anchoredPosition().y;
    }
  }
  initialised_ = true;
  UpdateAdCards();
  StartTimers();
}

// Every slot first gets the locked look, and only a ready one is changed from there. A waiting
// slot returns early with its price text untouched, since AdTimer writes it; a ready upper slot
// stays faded and only announces the next reward. The claim slot alone becomes interactable.
void ShopAdCards::ShowSlot(int slot, bool ready) {
  StoreCard* c = Card(slot);
  if (!c) return;
  const Vec3 r = slots_.rewards[slot];
  const bool bonus = AdCards::IsFreeBonus(r);
  Show(c->adCard_Fade, true);
  Show(c->notifIcon, false);
  if (c->glow) c->glow->gameObject().SetActive(false);
  if (c->cg) c->cg->interactable = false;
  if (c->valueText) c->valueText->text(ValueText(r));
  if (c->productImage) {
    // The order fuel, gems, coins matches ValueText, where the last non-zero part wins, so picture
    // and amount agree.
    c->productImage->sprite = bonus ? freeBonusSprite : r.z != 0 ? fuelSprite : r.y != 0 ? gemsSprite : coinsSprite;
  }
  if (auto* view = c->GetComponent<AdCardView>()) Show(view->playBadge, !bonus);
  if (!ready) return;
  if (slot != AdCards::kClaimSlot) {
    if (c->priceText) c->priceText->text(TextManager::NEXT_REWARD);
    return;
  }
  Show(c->adCard_Fade, false);
  if (c->priceText) c->priceText->text(bonus ? TextManager::claim : TextManager::WATCH_AD);
  Show(c->notifIcon, true);
  if (c->glow) c->glow->gameObject().SetActive(true);
  if (c->cg) c->cg->interactable = true;
}

void ShopAdCards::UpdateAdCards() {
  // The cards show their new slots once they have moved there.
  if (adAnimPlaying || !initialised_) return;
  const auto now = ShopClock::Now();
  // A ready time equal to now counts as ready, just as in ClaimSlotReady, so a lit claim card
  // isn't refused for its time.
  for (int i = 0; i < AdCards::kSlots; ++i) ShowSlot(i, slots_.readyTimes[i] <= now);
  if (StoreController* shop = Shop()) shop->UpdateCategoryNotifIcons();
}

engine::Routine ShopAdCards::AdTimer(int slot) {
  // Copied once: a later change to slots_ doesn't reach a running countdown, which is why Rotated
  // and Init stop and start the timers.
  const ShopClock::TimePoint end = slots_.readyTimes[slot];
  while (true) {
    const auto left = end - ShopClock::Now();
    if (left <= ShopClock::Duration::zero()) {
      UpdateAdCards();
      co_return;
    }
    StoreCard* c = Card(slot);
    if (c && c->priceText) c->priceText->text(CountdownText(left));
    // The text shows whole minutes, so a ten-second step is fine enough. With 25 seconds left the
    // routine wakes at about 15 and 5, then finds the time passed, redraws the cards and ends.
    co_await engine::Seconds{10};
  }
}

void ShopAdCards::StartTimers() {
  const auto now = ShopClock::Now();
  for (int i = 0; i < AdCards::kSlots; ++i) {
    // A card is ready from its time on, so only a later time needs a countdown.
    if (slots_.readyTimes[i] > now) timers_[i] = StartRoutine(AdTimer(i));
  }
}

void ShopAdCards::StopTimers() {
  for (auto& t : timers_) {
    if (t) StopRoutine(t);
    t = {};
  }
}

bool ShopAdCards::ClaimSlotReady() const {
  // Before Init has succeeded slots_ holds no loaded times, so nothing is claimable.
  return initialised_ && slots_.readyTimes[AdCards::kClaimSlot] <= ShopClock::Now();
}

bool ShopAdCards::ClaimSlotIsFreeBonus() const { return AdCards::IsFreeBonus(slots_.rewards[AdCards::kClaimSlot]); }

void ShopAdCards::AdFinished() {
  StoreCard* claimed = Card(AdCards::kClaimSlot);
  // Leaves before anything is paid; past this line the claim goes through whether or not an
  // animation can be shown.
  if (adAnimPlaying || !initialised_ || !claimed) return;
  // Set before Claim: from here until Rotated, slots_ is ahead of the cards on screen, and
  // UpdateAdCards would draw the new rewards on the old positions.
  adAnimPlaying = true;
  AdCards::Payout p = AdCards::Claim(slots_);
  Log::Message(fmt::format("Shop: a video card paid {} coins, {} gems, {} fuel", p.coins, p.gems, p.fuel));
  if (StoreController* shop = Shop()) shop->UpdateFuelRefillAvailable();
  FlyPayout(p, *claimed);
}

void ShopAdCards::FlyPayout(const AdCards::Payout& p, StoreCard& from) {
  StoreController* shop = Shop();
  MenuShell* menu = MenuShell::I.get();
  // With this dialog open no flight starts; the top bar is updated and the cards rotate at once.
  const bool dialogOpen = CoinAnimator::notEnoughDialogOpen && CoinAnimator::notEnoughDialogOpen();
  engine::Vec2 start{};
  float startSize = 60;
  if (from.valueText) {
    start = CoinAnimator::GetFirstCharPosition(*from.valueText);
    startSize = from.valueText->fontSize;
  }
  // Each flight ends in the callback; the cards move on once the last has landed.
  auto flights = std::make_shared<int>(0);
  // The shop or the menu may be destroyed while a reward is in the air, so the callback checks a
  // Ref to this object and looks the menu up again instead of capturing raw pointers.
  engine::Ref<ShopAdCards> self = this;
  auto landed = [self, flights] {
    // With two flights, the first landing takes the count from 2 to 1 and returns; the second
    // reaches 0 and moves the cards on.
    if (--*flights > 0) return;
    if (MenuShell::I) {
      MenuShell::I->UpdateTopBarValues();
      MenuShell::I->RefreshFuelDisplays();
    }
    if (self) self->Rotate();
  };
  auto fly = [&](engine::Ref<CoinAnimator>& animator, engine::ui::Text* target, float endSize, int added, int final,
                 bool fuel) {
    if (added == 0 || !animator || !target || dialogOpen) return;
    // Only flights that really start are counted, so a skipped one leaves nothing to wait for.
    ++*flights;
    animator->AnimateFromPositionToPosition(start, CoinAnimator::GetFirstCharPosition(*target), *target, startSize,
                                            endSize, added, final, landed, fuel);
  };
  if (shop && menu) {
    // Claim has already paid, so the balances passed as final figures include the reward.
    fly(shop->coinAnimator, menu->coinsText(), 71.2f, p.coins, BalanceManager::coins, false);
    fly(shop->gemAnimator, menu->gemsText(), 74.2f, p.gems, BalanceManager::gems, false);
    int fuelNow = GameDataManager::I ? GameDataManager::I->CurrentFuel() : 0;
    fly(shop->fuelAnimator, menu->fuelText(), 74.2f, p.fuel, fuelNow, true);
  }
  // With no flight there is no landing to finish the claim, so the same closing steps run here.
  if (*flights > 0) return;
  if (menu) {
    menu->UpdateTopBarValues();
    menu->RefreshFuelDisplays();
  }
  Rotate();
}

void ShopAdCards::Rotate() {
  StoreCard *c0 = Card(0), *c1 = Card(1), *c2 = Card(2);
  RectTransform *r0 = Rect(c0), *r1 = Rect(c1), *r2 = Rect(c2);
  if (!r0 || !r1 || !r2) {
    // Without all three rects there is nothing to animate, but the order must still advance and
    // adAnimPlaying must be cleared.
    Rotated();
    return;
  }
  if (RectTransform* parent = r0->parentRect()) {
    // An active group would set the cards' positions itself and work against the tweens. It stays
    // off afterwards, so the slots' y values come from adCardsPositionsY.
    if (auto* group = parent->gameObject().GetComponent<engine::ui::LayoutGroup>()) group->enabled(false);
  }
  tw::MoveAnchoredY(*r0, adCardsPositionsY[1], 1).SetEase(tw::Ease::OutBack);
  tw::MoveAnchoredY(*r1, adCardsPositionsY[2], 1).SetEase(tw::Ease::OutBack);
  engine::Ref<ShopAdCards> self = this;
  engine::Ref<RectTransform> claimed = r2;
  // Shared by the shrink's completion and the delayed call: whichever comes first does the work
  // and the other returns, otherwise the cards would be reordered twice.
  auto done = std::make_shared<bool>(false);
  auto shrunk = [self, claimed, done] {
    if (*done) return;
    *done = true;
    if (!self) return;
    if (claimed) {
      // The claimed card jumps to the top slot while it is shrunk and grows back there, so it
      // isn't seen crossing the other two.
      claimed->anchoredPosition({claimed->anchoredPosition().x, self->adCardsPositionsY[0]});
      tw::Scale(claimed->transform(), 1, 0.4f).SetEase(tw::Ease::OutBack);
    }
    self->Rotated();
  };
  tw::Scale(r2->transform(), 0, 0.5f).SetEase(tw::Ease::OutExpo).OnComplete(shrunk);
  // A shrink cut short runs no completion; the cards move on all the same.
  tw::DelayedCall(0.6f, shrunk);
}

void ShopAdCards::Rotated() {
  if (StoreController* shop = Shop(); shop && shop->adCards.size() == AdCards::kSlots) {
    auto& cards = shop->adCards;
    // Cards A, B, C become C, A, B: the claimed bottom card goes to the top and the others move
    // down one slot. The braced list copies all three before the assignment overwrites them.
    cards = {cards[2], cards[0], cards[1]};
  }
  StopTimers();
  // Must be cleared before UpdateAdCards, which returns without drawing while it is set.
  adAnimPlaying = false;
  StartTimers();
  UpdateAdCards();
}
