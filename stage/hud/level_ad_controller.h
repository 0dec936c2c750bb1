#pragma once

#include <string>
#include <utility>

#include "engine/core/object.h"
#include "store/ads/rewarded_ad_requester.h"

/// The result screen's doubler as a requester of the shared rewarded video. The
/// show itself (its sound pause, its events in either order, paying once) is
/// AdManager's; this pays the stage's one grant five frame ends after the show
/// has both rewarded and closed, and gives the garage button back when the
/// video is over, paid or not.
class LevelAdController : public RewardedAdRequester {
 public:
  static inline engine::Ref<LevelAdController> I;
  /// Frames between the video's last report and the grant.
  static constexpr int kGrantFrames = 5;

  /// The reward has not been granted in this stage yet.
  bool valid = true;

  AdRequester requesterKind() const override { return AdRequester::Level; }
  void Awake() override;
  void OnDestroy() override;

  void OnAdButtonClick();
  void OnAdReward() override;
  void OnAdClose() override;

  /// The ad offer: shown when a video is ready and the tutorial is done.
  static void SetAdUI();
  static void SetAdBtnInteractable(bool enabled);
  static void SetAdButtonText(const std::string& text);
  /// The result screen's ad offer is active in the hierarchy.
  static bool IsAdActive();
  static bool AdReady();
  /// Gives back the sound a video of this screen paused (no-op when none did).
  static void ResumeAudio();
  /// "ad_result_event" names this stage: the one the record holds, moved back
  /// a section after a finished section that unlocked the next.
  static std::pair<int, int> PlayedStage(int level, int section, bool levelUp, bool gameFinished);

 private:
  void RewardCheck();
  void SendResultEvent();
};
