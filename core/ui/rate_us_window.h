#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

/// The menu's review prompt: asks whether the player likes the game; the rate
/// button records that it was pressed and starts the platform's review flow.
class RateUsWindow : public engine::Component {
 public:
  /// The menu's prompt; set at creation while no live one is held.
  static inline engine::Ref<RateUsWindow> I;

  /// The sliding panel; "open" for others means active and not moving.
  engine::Ref<engine::ui::RectTransform> window;
  /// The canvas, whose height places the closed window.
  engine::Ref<engine::ui::RectTransform> windowCanvasRT;
  engine::Ref<engine::ui::Image> faderImage;
  engine::Ref<engine::ui::Text> rateUsHeaderText, rateUsLikeItText, rateUsGiveUs5Text, rateUsButtonText;

  void Awake() override;
  void OnEnable() override;

  void ShowRateUs(float delay = 0);
  void HideRateUs(float delay = 0);
  void OnRateUsButtonClick();
  void SetText();
  /// Active and not moving.
  bool IsOpen() const;
  /// Whether the map opens the prompt after its marker stopped at checkpoint index c.
  static bool ShouldShowAfterCheckpoint(int checkpointIndex);

 private:
  engine::Routine ReviewFlow();
  bool listening_ = false;
};
