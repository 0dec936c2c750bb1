/*
 * Keeps a tint beside the element's own colour: a fade sets it at once or runs it through a tween,
 * and DrawColor multiplies the two with the walk's alpha. Attaching stores the graphic in its
 * RectTransform's parts, where layout reads it.
 */
#include "engine/ui/graphic.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {

void Graphic::Attach(RectTransform& rt) { rt.parts.graphic = this; }

void Graphic::Detach(RectTransform& rt) {
  // Another graphic may have taken the slot since; it must stay.
  if (rt.parts.graphic == this) rt.parts.graphic = nullptr;
}

void Graphic::OnDisable() {
  UIBehaviour::OnDisable();
  fade_.Kill();
}

void Graphic::CrossFadeColor(Color target, float duration, bool /*ignoreTimeScale*/, bool useAlpha) {
  if (!useAlpha) target.a = tint_.a;
  fade_.Kill();
  // A disabled graphic jumps to the target, as OnDisable ends running fades.
  if (duration <= 0 || !isActiveAndEnabled()) {
    tint_ = target;
    return;
  }
  fade_ = tween::To([this] { return tint_; }, [this](const Color& c) { tint_ = c; }, target, duration)
              .SetEase(tween::Ease::Linear)
              .SetTarget(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(tint_.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

bool Graphic::IsRaycastHit(Vec2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
  Color c = color * tint_;
  c.a *= ctx.alpha;
  return c;
}

}  // namespace engine::ui
