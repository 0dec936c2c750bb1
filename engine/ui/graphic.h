#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

class Canvas;
class UiDrawContext;

/// Base of everything a canvas draws (images, texts). The drawn colour is
/// `color` times the transition tint (which buttons cross-fade) times the alpha
/// of the canvas groups above; alpha above 1 is kept and clamped when drawn.
class Graphic : public UIBehaviour {
 public:
  Color color = Color::white();
  /// Takes pointer events (also when fully transparent).
  bool raycastTarget = true;

  void SetAlpha(float a) { color.a = a; }
  float alpha() const { return color.a; }

  /// The tint that colour transitions fade (white when none).
  Color tint() const { return tint_; }
  /// Fades the tint to `target` in `duration` real seconds (at once for 0).
  /// Without useAlpha the tint's alpha stays. Tweens run on real time, so
  /// ignoreTimeScale is accepted for callers that name it.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);

  /// Draws in the canvas's walk.
  virtual void Draw(UiDrawContext& ctx) = 0;
  /// Whether a screen point (y up) hits it; the canvas has checked masks and groups.
  virtual bool IsRaycastHit(Vec2 screenPoint) const;
  /// The size it would like for layout (its picture's or text's), or negative for none.
  virtual float PreferredSize(Axis /*axis*/) const { return -1; }

  /// The colour to draw with, in the walk's state.
  Color DrawColor(const UiDrawContext& ctx) const;

  void OnDisable() override;

 protected:
  void Attach(RectTransform& rt) override;
  void Detach(RectTransform& rt) override;

 private:
  Color tint_ = Color::white();
  tween::TweenHandle fade_;
};

}  // namespace engine::ui
