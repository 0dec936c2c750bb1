#pragma once

#include "engine/core/object.h"
#include "store/ads/rewarded_ad_requester.h"

/// The shop's video cards as a requester of rewarded videos: a tap on the claim
/// slot's card asks for a video (or pays today's free bonus at once), and a video
/// watched to the end pays that card.
class MenuAdController : public RewardedAdRequester {
 public:
  static inline engine::Ref<MenuAdController> I;

  AdRequester requesterKind() const override { return AdRequester::Shop; }
  void Awake() override;
  void OnDestroy() override;

  /// The claim slot's card was tapped.
  void OnAdButtonClick();
  void OnAdReward() override;
  /// "garage_ad" with the coins before the reward, then one more watched video.
  void SendShopAdAnalytics();
};
