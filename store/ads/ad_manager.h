#pragma once

#include <string>

#include "engine/core/event.h"
#include "services/advertising.h"
#include "store/ads/rewarded_ad_requester.h"

/// Holds the one rewarded-ad object of the process, shared by every place that
/// shows rewarded videos, and runs its shows one at a time.
///
/// A show belongs to the requester that asked for it and pays it once: when both
/// the rewarded and the closed event have come, in either order (a rewarded that
/// follows the close within kLateRewardSeconds still counts). A video closed early
/// or one that fails to show pays nothing; a repeated event, a late one, and any
/// event while no show runs pay nothing, and no requester ever hears of another's
/// show. The game's sound and the survivors' timer pause for a show and come back
/// when it closes, fails to show, or has stayed silent for showTimeLimitSeconds
/// (real time; the show still pays if both events come after that).
class AdManager {
 public:
  AdManager() = delete;

  static inline const std::string kPlacement = "DefaultRewardedVideo";
  /// Frame ends between the request and the video, with the sound already paused.
  static constexpr int kFramesBeforeShow = 5;
  /// How long after the close a rewarded still counts, in real seconds.
  static constexpr double kLateRewardSeconds = 1;
  /// Real seconds a show may stay unanswered before the game gets its sound back.
  static constexpr double kShowTimeLimitSeconds = 90;
  static inline double showTimeLimitSeconds = kShowTimeLimitSeconds;

  /// The result screen's double-for-ad reward in coins.
  static constexpr int kStartAdReward = 150;
  static inline int adReward = kStartAdReward;
  /// The menu requester (Shop or Topbar) whose show is asked for or running:
  /// each writes itself here just before ShowRewardedAd(false). Cleared when that
  /// show ends or the requester is destroyed.
  static inline AdRequester currentActiveMenuAdController = AdRequester::None;

  /// A show is about to take the screen (the survivors' timer pauses).
  static inline engine::Event<> OnGamePausedForAd;
  /// The show gave the game back: closed, failed to show, or past its time limit
  /// (the survivors' timer resumes).
  static inline engine::Event<> OnGameResumedAfterAd;

  /// The SDK's rewarded-ad object, made on first use with the build's unit id.
  static services::RewardedAd& RewardedAd();
  /// A video is loaded.
  static bool IsAdReady();
  /// Asks for a video for the stage's result screen (level) or for the menu
  /// requester in currentActiveMenuAdController. With no video loaded it only asks
  /// for a load; while another show runs it does nothing. True when a show started.
  static bool ShowRewardedAd(bool level);
  /// Counts one watched video ("adViews"); each requester calls it after paying.
  static void SentAdEvents();
  /// The SDK's impression reports; the game keeps none of them.
  static void ImpressionSuccessEvent(const services::AdInfo& info);

  /// The live requester of a kind, or null.
  static RewardedAdRequester* Requester(AdRequester kind);
  static void Register(RewardedAdRequester& requester);
  static void Unregister(RewardedAdRequester& requester);

  /// A show is asked for or running and has not given the game back yet.
  static bool ShowRunning();
  /// The requester of the show under way (None when there is none).
  static AdRequester CurrentShowOwner();
  /// Ends any show (it pays nothing more) and forgets every requester: a restart in tests.
  static void Reset();
};
