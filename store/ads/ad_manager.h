#pragma once

#include "services/advertising.h"

/// Holds the one rewarded-ad object of the process, shared by every place that
/// shows rewarded videos.
class AdManager {
 public:
  AdManager() = delete;

  /// The result screen's double-for-ad reward in coins.
  static inline int adReward = 150;

  /// The SDK's rewarded-ad object, made on first use with the build's unit id.
  static services::RewardedAd& RewardedAd();
  /// A video is loaded.
  static bool IsAdReady();
  /// The SDK's impression reports; the game keeps none of them.
  static void ImpressionSuccessEvent(const services::AdInfo& info);
};
