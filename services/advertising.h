#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/future.h"
#include "services/status.h"

namespace services {

/// What the SDK tells about the ad an event is for.
struct AdInfo {
  std::string adUnitId;
  std::string placement;
  std::string network;
  /// Estimated revenue of the impression, in dollars.
  double revenue = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string name;
  int amount = 0;
};

/// The one rewarded-ad object. Its events arrive on the main thread; every
/// subscriber gets every event. A shown ad sends rewarded then closed when
/// watched to the end, closed alone when the player closed it early, or display
/// failed.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual const std::string& adUnitId() const = 0;
  /// Asks for an ad; answered by onAdLoaded or onAdLoadFailed.
  virtual void LoadAd() = 0;
  virtual bool IsAdReady() const = 0;
  /// Shows the loaded ad; without one, onAdDisplayFailed follows.
  virtual void ShowAd(const std::string& placement) = 0;

  engine::Event<const AdInfo&> onAdLoaded;
  engine::Event<const AdError&> onAdLoadFailed;
  engine::Event<const AdInfo&, const AdError&> onAdDisplayFailed;
  engine::Event<const AdInfo&, const AdReward&> onAdRewarded;
  engine::Event<const AdInfo&> onAdClosed;
};

/// The advertising mediation SDK.
class Advertising {
 public:
  virtual ~Advertising() = default;
  /// Starts the SDK with the app key of the build's settings (see AdvertisingSettings).
  virtual engine::Future<Status> Start(const std::string& appKey) = 0;
  virtual bool started() const = 0;
  /// While set, the game's time scale is held at 0 as long as an ad shows.
  virtual void SetPauseGame(bool pause) = 0;
  /// The one rewarded-ad object, made by the first call with `adUnitId`; later
  /// calls return the same object whatever id they pass.
  virtual RewardedAd& GetRewardedAd(const std::string& adUnitId) = 0;

  /// An impression report for every ad that showed.
  engine::Event<const AdInfo&> onImpression;
  /// True when an ad starts showing, false when it is gone.
  engine::Event<bool> onAdShowing;
};

/// The build's advertising settings, kept out of the code: assets/store/ads.json
/// ("appKey", "rewardedAdUnitId"), overridden by services.json ("advertising").
struct AdvertisingSettings {
  std::string appKey;
  std::string rewardedAdUnitId;
  static AdvertisingSettings Load();
};

}  // namespace services
