#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"

/// Press feedback of a button: it darkens and shrinks smoothly to 0.9 of its
/// size while held, snaps to 0.9 on release and grows back, also while the game
/// is paused.
class ButtonTween : public engine::Component {
 public:
  float scaleSpeed = 20;
  float scaleTarget = 0.9f;
  engine::Ref<engine::ui::Button> btn;
  bool clicked = false;
  bool needToScale = false;
  /// The scale recorded at creation.
  engine::Vec2 ogSize{1, 1};

  void Awake() override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void Update() override;

  /// Back to the recorded scale at once.
  void SetOGScale();
  /// A transparent child that makes the touch area 11 % bigger on every side.
  void SpawnInputExtender();
};
