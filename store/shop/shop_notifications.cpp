/*
 * Turns the shop's flags into a text of ones and zeros and compares two such texts position by
 * position. Both questions share one scan, which looks for a position that is on now and had a
 * given value before: off means new, on means still there. The comparison relies on both texts
 * using the same flag order.
 */
#include "store/shop/shop_notifications.h"

#include "core/save/player_prefs_bridge.h"

namespace {

// Position by position over the old sequence; a shorter new one counts as off where it ends.
bool AnyPosition(std::string_view oldSequence, std::string_view newSequence, char oldFlag) {
  for (size_t i = 0; i < oldSequence.size() && i < newSequence.size(); ++i) {
    if (oldSequence[i] == oldFlag && newSequence[i] == '1') return true;
  }
  return false;
}

}  // namespace

std::string ShopNotifications::CachedSequence() { return PlayerPrefsBridge::GetString(kKey, kDefault); }

void ShopNotifications::CachedSequence(const std::string& sequence) { PlayerPrefsBridge::SetString(kKey, sequence); }

std::pair<std::string, int> ShopNotifications::ConstructSequence(std::span<const bool> flags) {
  std::pair<std::string, int> out;
  for (bool on : flags) {
    out.first += on ? '1' : '0';
    out.second += on ? 1 : 0;
  }
  return out;
}

// From "010000" to "011000" the third position went from off to on, so this is true. From "011000"
// to "000000" nothing is on now, so it is false.
bool ShopNotifications::HasNewNotif(std::string_view oldSequence, std::string_view newSequence) {
  return AnyPosition(oldSequence, newSequence, '0');
}

bool ShopNotifications::HasAnyNotifsLeft(std::string_view oldSequence, std::string_view newSequence) {
  return AnyPosition(oldSequence, newSequence, '1');
}
