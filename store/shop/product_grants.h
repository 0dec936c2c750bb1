#pragma once

#include <optional>
#include <string>

#include "store/boxes/box_reward_generator.h"

/// What one completed purchase pays, worked out from the stored state alone
/// (the value table, the unlocked levels, the offers' stored reward indexes, the
/// amount the result screen stored), so it pays the same in the menu, in a stage
/// or at the next start, with no screen.
struct ProductGrant {
  std::string productId;
  /// False when the id has nothing to pay (logged); such a purchase is not confirmed.
  bool valid = false;
  std::string error;

  int coins = 0, gems = 0, fuel = 0;
  bool coinDoubler = false;
  bool premiumPass = false, normalPass = false;
  /// The welcome offer ends for good.
  bool welcomeOffer = false;
  /// A timed offer recorded as bought ("storeOfferSpecial_N").
  std::string offerName;
  /// The special offer's reward entry that was paid.
  int rewardIndex = -1;
  /// A mega box's drawn contents (credited here; its screen only shows them).
  std::optional<BoxReward> box;
};

class ProductGrants {
 public:
  ProductGrants() = delete;

  /// Where the result screen stores the coins its ten-times purchase pays, before starting it.
  static inline const std::string kResultMultiplierRewardKey = "resultMultiplierReward";
  /// A granted mega box waiting for its screen: "mega_box;coins;fuel;gems".
  static inline const std::string kBoxToShowKey = "boxRewardToShow";

  static ProductGrant Compute(const std::string& productId);
  /// Credits it and writes every key it changes; nothing of the screens.
  static void Apply(const ProductGrant& grant);

  /// The stored name of a special offer or the mega box, "" for other ids.
  static std::string OfferName(const std::string& productId);
  /// The mega box waiting to be shown, if any (the box screen clears it).
  static std::optional<BoxReward> BoxToShow();
  static void ClearBoxToShow();
};
