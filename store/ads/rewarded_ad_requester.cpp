/*
 * Ties registration with AdManager to Awake and OnDestroy, so overrides must call these.
 */
#include "store/ads/rewarded_ad_requester.h"

#include "store/ads/ad_manager.h"

void RewardedAdRequester::Awake() { AdManager::Register(*this); }

void RewardedAdRequester::OnDestroy() { AdManager::Unregister(*this); }
