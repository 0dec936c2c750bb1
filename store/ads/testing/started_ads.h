#pragma once

#include "engine/testing/headless_world.h"
#include "services/services.h"
#include "store/ads/ad_manager.h"

namespace ads_testing {

/// The advertising SDK started (holding the game still while a video shows, as
/// the splash asks it to) and a first video loaded. True when a video is ready.
inline bool StartAdsWithAVideo(engine::testing::HeadlessWorld& world) {
  auto& ads = services::Services::advertising();
  ads.SetPauseGame(true);
  auto started = ads.Start(services::AdvertisingSettings::Load().appKey);
  world.RunUntil([&] { return started.IsDone(); }, 10);
  AdManager::RewardedAd().LoadAd();
  world.RunUntil([] { return AdManager::IsAdReady(); }, 10);
  return AdManager::IsAdReady();
}

}  // namespace ads_testing
