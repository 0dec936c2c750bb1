/*
 * Checks the stored tiers and the two grants against a started save, without a menu or panels.
 */
#include "progression/passes/steel_pass_state.h"

#include <gtest/gtest.h>

#include "core/save/player_prefs_bridge.h"
#include "core/save/testing/started_save.h"
#include "engine/testing/log_capture.h"

namespace {

using Tier = SteelPassState::PassTier;

// The steps share one save and build on each other, so their order matters.
TEST(SteelPassState, ANormalPassCoversFiveCarsFromTheLevelsOwnAndThePremiumAll) {
  engine::testing::HeadlessWorld world;
  save_testing::StartSaveManager(world);
  SteelPassState::GrantNormalPass(14, 16);
  for (int car = 0; car < 16; ++car) {
    EXPECT_EQ(SteelPassState::GetPassTier(car), car >= 13 ? Tier::NORMAL : Tier::NOT_PURCHASED) << car;
  }
  // Level 1 covers cars 0 to 4, so car 4 is the last one inside and car 5 the first outside.
  SteelPassState::GrantNormalPass(1, 16);
  EXPECT_EQ(SteelPassState::GetPassTier(4), Tier::NORMAL);
  EXPECT_EQ(SteelPassState::GetPassTier(5), Tier::NOT_PURCHASED);
  engine::testing::LogCapture log;
  // Written past SetPassTier, whose enum has no 9, to imitate a damaged save.
  PlayerPrefsBridge::SetInt("3_PassTier", 9);
  EXPECT_EQ(SteelPassState::GetPassTier(3), Tier::NOT_PURCHASED) << "a stored tier out of range";
  EXPECT_TRUE(log.Contains("stored tier 9 is no tier"));
  SteelPassState::GrantPremiumPass(16);
  EXPECT_TRUE(SteelPassState::IsPremiumSteelPassPurchased());
  for (int car = 0; car < 16; ++car) EXPECT_EQ(SteelPassState::GetPassTier(car), Tier::PREMIUM);
  // Cars 0 to 4 are in range again, but the grant only fills cars that have no tier.
  SteelPassState::GrantNormalPass(1, 16);
  EXPECT_EQ(SteelPassState::GetPassTier(2), Tier::PREMIUM) << "a later normal pass keeps the higher tier";
}

}  // namespace
