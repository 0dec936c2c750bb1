#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"

// Effects that run while their object is enabled: on disable each kills the
// tweens it tagged with itself and puts back what it moved.

/// A chest that bounces and wobbles.
class Anim_Chest : public engine::Component {
 public:
  float jumpDdistance = 10;
  float duration = 1;
  float shakeStrength = 3;
  float shakeDuration = 2;
  float originalAnchoredY = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

/// A bounce up and back, for ever.
class ScaleTweener : public engine::Component {
 public:
  float jumpDdistance = 10;
  float duration = 1;
  float originalAnchoredY = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

/// A scale that breathes between 1 and finalScale.
class RealScaleTweener : public engine::Component {
 public:
  float finalScale = 0.9f;
  float duration = 0.9f;

  void OnEnable() override;
  void OnDisable() override;
};

/// A light on a building that glows between two colours for ever.
class Anim_GateBuildingLight : public engine::Component {
 public:
  engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
  float _delay = 0;
  float _duration = 1;
  engine::tween::Ease _ease = engine::tween::Ease::Unset;
  engine::Color _startColor = engine::Color::white();
  engine::Color _endColor = engine::Color::white();

  void Awake() override;
};

/// Plays the object's default clip on its first frame.
class StartAnimation : public engine::Component {
 public:
  /// The clip of the object's animator to play (scene data).
  std::string defaultClip;
  void Start() override;
};

/// A flip-book of objects: each shows once its own duration has passed.
class SpriteAnimation : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> sprites;
  /// One per object; a missing one counts as 0.
  std::vector<float> durations;
  int spriteIndex = 0;
  float timer = 0;

  void Update() override;
};

/// A settings slider's knob that wobbles while it is dragged.
class SettingsSliderSpinner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float speed = 0;
  bool spin = false;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void Update() override;
};

/// Draws a polyline segment by segment.
class LineAnimator : public engine::Component {
 public:
  /// Makes one line object under the parent.
  std::function<engine::render::LineRenderer&(engine::GameObject& parent)> lineTemplate;
  engine::Ref<engine::GameObject> lineRendererParent;

  void AnimateLineSegment(const std::vector<engine::Vec2>& points, float delay,
                          std::function<void()> onComplete = nullptr);
  void SetLine(const std::vector<engine::Vec2>& points);
  void ClearLines();
};
