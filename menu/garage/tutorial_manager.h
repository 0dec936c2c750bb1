#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

/// The garage's first visit after the tutorial stage: a picture closing the
/// stage with a continue button, then the Fuel card, its buy button and Play
/// in turn jump inside a cut-out of the dimmer. Each step's jump stops the
/// last one's (the jumps have the manager as their target).
class TutorialManager : public engine::Component {
 public:
  static inline engine::Ref<TutorialManager> I;
  /// Seconds before the continue button appears.
  static constexpr float kContinueDelay = 2;

  void Awake() override;
  void OnDestroy() override;

  /// The menu has opened in the garage with the tutorial pending.
  void StartTutorial();
  void Step_StartJumpingUpgradeCard();
  void Step_StartJumpingUpgradeBuyButton();
  void Step_StartJumpingPlayButton();
  /// The continue button: the closing picture fades away behind the top fader.
  void TutorialLevelImgOut(float delay);

 private:
  void Jump(engine::ui::RectTransform& target);
  /// A restart after the tutorial purchase: only Play is left to press.
  void ResumeAtPlay();
};
