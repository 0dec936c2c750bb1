#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"

/// The stage's listener of the shared rewarded video: the result screen's
/// doubler. The reward is granted once per stage, five frame ends after the
/// later of the "rewarded" and "closed" reports; a video that fails or is closed
/// without its reward grants nothing, and the audio it paused plays again.
class LevelAdController : public engine::Component {
 public:
  static inline engine::Ref<LevelAdController> I;
  /// Frames between the video's last report and the grant.
  static constexpr int kGrantFrames = 5;

  bool success = false, closed = false;
  /// The reward has not been granted in this stage yet.
  bool valid = true;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnAdButtonClick();
  void OnRewarded();
  void OnClosed();
  void OnDisplayFailed();

  /// The ad offer: shown when a video is ready and the tutorial is done.
  static void SetAdUI();
  static void SetAdBtnInteractable(bool enabled);
  static void SetAdButtonText(const std::string& text);
  /// The result screen's ad offer is active in the hierarchy.
  static bool IsAdActive();
  static bool AdReady();
  /// Plays the audio a video paused (no-op when none did).
  static void ResumeAudio();
  /// "ad_result_event" names this stage: the one the record holds, moved back
  /// a section after a finished section that unlocked the next.
  static std::pair<int, int> PlayedStage(int level, int section, bool levelUp, bool gameFinished);

 private:
  void ScheduleRewardCheck();
  void RewardCheck();
  void SendResultEvent();
  static inline std::optional<float> pausedVolume_;
  bool listening_ = false;
};
