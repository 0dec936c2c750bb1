// The shop's badges: the number on the menu's shop button, which counts what is
// on when something is new since the last closing (or still on 12 hours later),
// the tab badges, the bookkeeping at closing and the hourly recount.
#include <fmt/format.h>

#include "core/save/player_prefs_bridge.h"
#include "core/ui/scene_helpers.h"
#include "core/util/date_text.h"
#include "engine/core/game_object.h"
#include "store/shop/shop_clock.h"
#include "store/shop/shop_notifications.h"
#include "store/shop/store_controller.h"

using namespace std::chrono;

namespace {

const std::string kClosedKey = "shopClosedLastTime";
const std::string kNextRefreshKey = "NextNotiIconRefresh";

void ShowBadge(const engine::Ref<NotifIcon>& icon, int count, const std::string& text) {
  if (icon) icon->Toggle(count > 0, text);
}

}  // namespace

std::array<bool, 6> StoreController::NotificationFlags() const {
  std::array<bool, 6> flags{};
  flags[0] = CoinsOfferRunning();
  for (int n = 1; n <= 4; ++n) {
    const SpecialOfferStoreCard* card = card_SpecialOffer(n);
    flags[n] = card && card->Running();
  }
  for (const auto& ad : card_Ads) {
    if (ad && ad->notifIcon && ad->notifIcon->activeSelf()) flags[5] = true;
  }
  return flags;
}

int StoreController::GetNotificationCount() const {
  // Nothing counts before the start-up has made the offers.
  const SpecialOfferStoreCard* first = card_SpecialOffer(1);
  if (!first || !first->specialOffer) return 0;
  auto flags = NotificationFlags();
  auto [sequence, on] = ShopNotifications::ConstructSequence(flags);
  std::string stored = ShopNotifications::CachedSequence();
  bool longAgo = ShopClock::Now() - shopClosedLastTime() > hours(12);
  bool show = (ShopNotifications::HasAnyNotifsLeft(stored, sequence) && longAgo) ||
              ShopNotifications::HasNewNotif(stored, sequence);
  return show ? on : 0;
}

void StoreController::UpdateVykricnikNumber() {
  int count = GetNotificationCount();
  if (menuShopBtnNotifIcon) menuShopBtnNotifIcon->Toggle(count != 0, std::to_string(count));
  if (menuShopBtnImage) {
    menuShopBtnImage->sprite = count != 0 ? shopBtnFrameSprite_Notification : shopBtnFrameSprite_Regular;
  }
}

void StoreController::UpdateCategoryNotifIcons() {
  UpdateOffersIcons();
  // From the offers' and the ad cards' own state, so the window needn't be on to tell.
  int offers = 0;
  for (int n = 1; n <= 4; ++n) {
    const SpecialOfferStoreCard* card = card_SpecialOffer(n);
    if (card && card->Running() && !card->specialOffer->HasSeen()) ++offers;
  }
  int ads = 0;
  for (const auto& ad : card_Ads) {
    if (ad && ad->gameObject().activeSelf() && ad->notifIcon && ad->notifIcon->activeSelf()) ++ads;
  }
  ShowBadge(categoryNotifIcons[0], offers, std::to_string(offers));
  ShowBadge(categoryNotifIcons[1], ads, std::to_string(ads));
  ShowBadge(categoryNotifIcons[2], 0, "");
  ShowBadge(categoryNotifIcons[3], CoinsOfferRunning() ? 1 : 0, "1");
}

void StoreController::RememberClosing() {
  auto [sequence, on] = ShopNotifications::ConstructSequence(NotificationFlags());
  if (sequence != ShopNotifications::CachedSequence()) ShopNotifications::CachedSequence(sequence);
  shopClosedLastTime(ShopClock::Now());
  UpdateVykricnikNumber();
}

ShopClock::TimePoint StoreController::shopClosedLastTime() const {
  return ShopClock::ReadDate(kClosedKey).value_or(ShopClock::Now() - hours(24));
}

void StoreController::shopClosedLastTime(ShopClock::TimePoint wall) const { ShopClock::WriteDate(kClosedKey, wall); }

std::string StoreController::NextNotiIconRefresh() const {
  if (!PlayerPrefsBridge::HasKey(kNextRefreshKey)) return DateText::FormatShort(ShopClock::Now());
  return PlayerPrefsBridge::GetString(kNextRefreshKey);
}

void StoreController::SetNextNotiIconRefreshToHourFromNow() const {
  ShopClock::WriteDate(kNextRefreshKey, ShopClock::Now() + hours(1));
}

engine::Routine StoreController::NotiIconRefreshTimerNumerator() {
  // Due by the wall clock (kept in the save, so a start after an hour away
  // recounts at once); checked every 10 s of game time.
  for (;;) {
    auto due = DateText::ParseShort(NextNotiIconRefresh()).value_or(ShopClock::Now());
    if (ShopClock::Now() >= due) {
      SetNextNotiIconRefreshToHourFromNow();
      UpdateVykricnikNumber();
    }
    co_await engine::Seconds(10);
  }
}
