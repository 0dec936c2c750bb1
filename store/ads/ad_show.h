#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "store/ads/rewarded_ad_requester.h"

/// One rewarded video from the request to its end, on an object of its own that
/// survives scene loads, so a requester that goes away can't leave the game's
/// sound paused. It listens to the ad object only while it lives; AdManager makes
/// it, and it removes itself once it has paid, failed, or waited out a late reward.
class AdShow : public engine::Component {
 public:
  AdRequester owner = AdRequester::None;

  /// Pauses the sound and the survivors' timer, then shows the video after a few frame ends.
  void Begin();
  /// Ends the show at once; it pays nothing more.
  void End(const char* why);

  /// The game has its sound back (closed, failed, or past the time limit).
  bool gameGivenBack() const { return gameBack_; }
  bool ended() const { return ended_; }

 private:
  engine::Routine Run();
  engine::Routine WaitForLateReward();
  void Listen();
  void OnRewarded();
  void OnClosed();
  void OnFailed(const std::string& message);
  void TryPay();
  void GiveGameBack();
  RewardedAdRequester* Owner() const;
  std::string Tag() const;

  bool rewarded_ = false, closed_ = false, paid_ = false, ended_ = false, gameBack_ = false, answered_ = false;
  double closedAt_ = 0;
  std::optional<float> timeScaleBefore_;
};
