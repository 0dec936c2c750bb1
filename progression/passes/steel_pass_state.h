#pragma once

#include "engine/core/event.h"

/// The steel pass as the save holds it, with no screen: each car's tier and
/// whether the premium pass is owned. A completed pass purchase writes here
/// (wherever it completes); the pass window and the map panels read it and hear
/// the two events to refresh.
class SteelPassState {
 public:
  /// The tier of one car's pass (stored as "{car}_PassTier").
  enum class PassTier : int { NOT_PURCHASED = 0, NORMAL = 1, PREMIUM = 2 };
  /// A normal pass covers the current level's car and this many after it.
  static constexpr int kNormalPassExtraCars = 4;

  SteelPassState() = delete;

  static PassTier GetPassTier(int carID);
  static void SetPassTier(int carID, PassTier tier);
  /// "IsSteelPassPurchased".
  static bool IsPremiumSteelPassPurchased();
  static void IsPremiumSteelPassPurchased(bool owned);

  /// A bought normal pass: NORMAL for the cars of levels `levelID` .. `levelID` + 4 that exist.
  static void GrantNormalPass(int levelID, int carCount);
  /// The bought premium pass: owned, and PREMIUM for every car.
  static void GrantPremiumPass(int carCount);

  /// Raised after a grant wrote the tiers.
  static inline engine::Event<> OnNormalPurchased;
  static inline engine::Event<> OnPremiumPurchased;
};
