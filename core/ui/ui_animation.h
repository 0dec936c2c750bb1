#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

/// How every window opens and closes: its panel slides in with a slight
/// overshoot over a dimmer that fades in, and slides out with a pull-back while
/// the dimmer fades away. A panel's moves carry the panel as target and its
/// instance id as id, so "is it still moving" is one IsTweening query.
class UIAnimation {
 public:
  using Callback = std::function<void()>;

  UIAnimation() = delete;

  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kMoveSeconds = 0.4f;
  static constexpr float kDimmerAlpha = 0.65f;

  /// Shows the image at once at the start alpha, then after the delay fades it to the end alpha.
  static void FadeInImage(engine::ui::Image& image, engine::Color color, float delay = 0, float endAlpha = kDimmerAlpha,
                          Callback callback = nullptr, float startAlpha = 0,
                          engine::tween::Ease ease = engine::tween::Ease::Unset);
  /// After the delay fades the image out (the colour's own alpha is not used), then
  /// switches it off and calls back.
  static void FadeOutImage(engine::ui::Image& image, engine::Color color, float delay = 0, Callback callback = nullptr);
  /// After the delay switches the panel on and slides it to the target.
  static void MoveInRectTransform(engine::ui::RectTransform& panel, engine::Vec2 targetPosition = {0, 0},
                                  float delay = 0, Callback callback = nullptr);
  /// After the delay slides the panel to the target, calls back, then switches it off.
  static void MoveOutRectTransform(engine::Vec2 targetPosition, engine::ui::RectTransform& panel, float delay = 0,
                                   Callback callback = nullptr);

  /// The id of a panel's moves.
  static int InstanceId(const engine::Object& o) { return static_cast<int>(o.handleSlot()); }
  /// The panel has a move or any other tween running (also during a delay).
  static bool IsMoving(const engine::ui::RectTransform& panel);
};

/// Stops every running tween at once.
class WTween {
 public:
  WTween() = delete;
  /// Kills every tween without completing it: no completion callback runs.
  static void KillAll();
};
