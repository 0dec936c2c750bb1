/*
 * Keeps the steel pass in the player prefs, as one integer tier per car and a flag for owning
 * premium. Nothing is cached here, so a read gives what was last stored, whichever screen stored
 * it. The grants write tiers without raising an event; whoever completes the purchase raises it
 * afterwards.
 */
#include "progression/passes/steel_pass_state.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/util/log.h"
#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(SteelPassState::OnNormalPurchased, SteelPassState::OnPremiumPurchased);

namespace {

std::string TierKey(int carID) { return fmt::format("{}_PassTier", carID); }

}  // namespace

SteelPassState::PassTier SteelPassState::GetPassTier(int carID) {
  // A car without a stored tier reads as 0, which is NOT_PURCHASED.
  int v = PlayerPrefsBridge::GetInt(TierKey(carID), 0);
  if (v >= 0 && v <= 2) return static_cast<PassTier>(v);
  Log::Error(fmt::format("[SteelPass] Car {}'s stored tier {} is no tier; it reads as not purchased", carID, v));
  return PassTier::NOT_PURCHASED;
}

void SteelPassState::SetPassTier(int carID, PassTier tier) {
  PlayerPrefsBridge::SetInt(TierKey(carID), static_cast<int>(tier));
}

bool SteelPassState::IsPremiumSteelPassPurchased() { return PlayerPrefsX::GetBool("IsSteelPassPurchased"); }
void SteelPassState::IsPremiumSteelPassPurchased(bool owned) { PlayerPrefsX::SetBool("IsSteelPassPurchased", owned); }

void SteelPassState::GrantNormalPass(int levelID, int carCount) {
  // Levels count from 1 and cars from 0, hence the - 1. With 16 cars, level 14 covers 13 to
  // min(18, 16) - 1 = 15, and level 1 covers 0 to 4.
  for (int car = std::max(0, levelID - 1); car < std::min(levelID + kNormalPassExtraCars, carCount); ++car) {
    // A premium car stays premium.
    if (GetPassTier(car) == PassTier::NOT_PURCHASED) SetPassTier(car, PassTier::NORMAL);
  }
}

void SteelPassState::GrantPremiumPass(int carCount) {
  IsPremiumSteelPassPurchased(true);
  for (int car = 0; car < carCount; ++car) SetPassTier(car, PassTier::PREMIUM);
  // The one-time spreading of the premium tier is done with it.
  PlayerPrefsX::SetBool("steelPassSetPassTiers", true);
}
