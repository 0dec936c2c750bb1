#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

/// Base of the self-starting effect routines (shine, pulses, hops, spin): the
/// routine starts when the object is enabled and stops when it is disabled
/// (running tweens are left alone).
class TweenedBehaviour : public engine::Component {
 public:
  float duration = 0.4f;
  float delay = 2;
  float addRandomDelay = 1;
  bool startOnAwake = true;
  bool loop = true;

  void OnEnable() override;
  void StartAnimation(bool loopAnimation = false);
  /// The effect; the base only waits a frame.
  virtual engine::Routine Animation(bool loopAnimation);

 protected:
  /// 0 to addRandomDelay, both included.
  float RandomDelay() const;
};

/// A shine that sweeps across its parent panel.
class Shine : public TweenedBehaviour {
 public:
  engine::Ref<engine::ui::RectTransform> posStart, posEnd;
  engine::tween::Ease ease = engine::tween::Ease::Unset;
  float goBeyond = 0;
  engine::Ref<engine::ui::RectTransform> parentRectTransform;
  engine::Ref<engine::ui::RectTransform> rectTransform;

  void Awake() override;
  engine::Routine Animation(bool loopAnimation) override;
};

/// What every alpha pulse is set up with: the two alphas, their eases and the
/// rest at the top of each pulse.
class AlphaPulseBehaviour : public TweenedBehaviour {
 public:
  float timeAtTheEnd = 0;
  float alphaStart = 0;
  engine::tween::Ease easeToStart = engine::tween::Ease::Unset;
  float alphaEnd = 0.5f;
  engine::tween::Ease easeToEnd = engine::tween::Ease::Unset;
};

/// An image whose alpha pulses between two values (real time).
class PulsingAlpha : public AlphaPulseBehaviour {
 public:
  /// Before every pulse.
  std::function<void()> onLoopStart;
  engine::Ref<engine::ui::Image> image;

  void Awake() override;
  engine::Routine Animation(bool loopAnimation) override;
};

/// A canvas group whose alpha pulses (game time: it rests in a pause).
class PulsingAlphaCG : public AlphaPulseBehaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> cg;

  void Awake() override;
  engine::Routine Animation(bool loopAnimation) override;
};

/// A gradient image whose alpha pulses up to full (game time).
class PulsingGradient : public AlphaPulseBehaviour {
 public:
  PulsingGradient() { alphaEnd = 1; }
  engine::Ref<engine::ui::Image> image;

  void Awake() override;
  engine::Routine Animation(bool loopAnimation) override;
};

/// A glowing face whose alpha pulses with its own eases (real time).
class PumpkinFace : public AlphaPulseBehaviour {
 public:
  engine::Ref<engine::ui::Image> image;

  void Awake() override;
  engine::Routine Animation(bool loopAnimation) override;
};

/// A hop in place now and then (real time).
class Anim_ShakeToSides : public TweenedBehaviour {
 public:
  float strength = 2;
  engine::tween::Ease ease = engine::tween::Ease::Unset;
  engine::Ref<engine::ui::RectTransform> rectTransform;

  void Awake() override;
  engine::Routine Animation(bool loopAnimation) override;
};

/// Turns for ever while its alpha breathes.
class Anim_SpinAndFade : public TweenedBehaviour {
 public:
  float durationPerRotate = 5;
  float fadeDuration = 5;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::RectTransform> rectTransform;

  void Awake() override;
  engine::Routine Animation(bool loopAnimation) override;
};
