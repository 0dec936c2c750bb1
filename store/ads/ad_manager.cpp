#include "store/ads/ad_manager.h"

#include <string>

#include "engine/core/static_resets.h"
#include "services/services.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(AdManager::adReward);

services::RewardedAd& AdManager::RewardedAd() {
  // The SDK keeps the first object it made; asking again gives the same one.
  static const std::string unitId = services::AdvertisingSettings::Load().rewardedAdUnitId;
  return services::Services::advertising().GetRewardedAd(unitId);
}

bool AdManager::IsAdReady() { return RewardedAd().IsAdReady(); }

void AdManager::ImpressionSuccessEvent(const services::AdInfo&) {}
