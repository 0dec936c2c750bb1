#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

/// The shop's attention flags as one stored text: '1' for a flag that is on,
/// '0' for one that is off, in a fixed order. What the shop stored when it was
/// last closed is what the player has acknowledged.
class ShopNotifications {
 public:
  ShopNotifications() = delete;

  static inline const std::string kKey = "NotifSequence_0000";
  static inline const std::string kDefault = "000000";

  static std::string CachedSequence();
  static void CachedSequence(const std::string& sequence);

  /// The sequence of the flags and how many are on.
  static std::pair<std::string, int> ConstructSequence(std::span<const bool> flags);
  /// Some flag is on now that was off in the old sequence.
  static bool HasNewNotif(std::string_view oldSequence, std::string_view newSequence);
  /// Some flag is on in both.
  static bool HasAnyNotifsLeft(std::string_view oldSequence, std::string_view newSequence);
};
