#pragma once

#include "engine/core/component.h"

/// Who asked for a rewarded video. The stage's result screen and the two menu
/// buttons share the one ad object, one show at a time.
enum class AdRequester : int { None = 0, Level = 1, Shop = 2, Topbar = 3 };

const char* AdRequesterName(AdRequester kind);

/// A place that pays for rewarded videos: the shop's video cards, the top bar's
/// video button, the result screen's doubler. It asks AdManager for a show and
/// hears back only about its own shows: OnAdReward once when the video was
/// watched to the end (rewarded and closed both came), OnAdClose when the show is
/// over, paid or not. It registers itself while it lives.
class RewardedAdRequester : public engine::Component {
 public:
  /// The video's reward was reported, and its closing; both are cleared when one
  /// of this requester's shows is asked for.
  bool success = false;
  bool closed = false;

  virtual AdRequester requesterKind() const = 0;

  void Awake() override;
  void OnDestroy() override;

  /// Pays the reward; called once per show, after both events.
  virtual void OnAdReward() = 0;
  /// The show is over: closed, failed to show, or given up.
  virtual void OnAdClose() {}
};
