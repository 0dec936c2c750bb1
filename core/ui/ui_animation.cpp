/*
 * Fades images and moves panels in and out with tweens, switching their objects on at the way in
 * and off at the way out. Callbacks run when the tween ends and hold Refs, since the object may be
 * gone by then. Moves carry the panel's instance id, by which IsMoving finds them.
 */
#include "core/ui/ui_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace tw = engine::tween;
using engine::ui::Image;
using engine::ui::RectTransform;

void UIAnimation::FadeInImage(Image& image, engine::Color color, float delay, float endAlpha, Callback callback,
                              float startAlpha, tw::Ease ease) {
  // The start alpha is set before the object is switched on, so it does not appear with its old
  // colour while the delay runs.
  image.color = color.WithAlpha(startAlpha);
  image.gameObject().SetActive(true);
  auto& t = tw::Color(image, color.WithAlpha(endAlpha), kFadeSeconds).SetDelay(delay);
  if (ease != tw::Ease::Unset) t.SetEase(ease);
  if (callback) t.OnComplete(std::move(callback));
}

void UIAnimation::FadeOutImage(Image& image, engine::Color color, float delay, Callback callback) {
  engine::Ref<Image> img = image;
  tw::Color(image, color.WithAlpha(0), kFadeSeconds).SetDelay(delay).OnComplete([img, callback] {
    // Here the image is hidden before the callback runs, so a callback may switch it on again.
    if (img) img->gameObject().SetActive(false);
    if (callback) callback();
  });
}

void UIAnimation::MoveInRectTransform(RectTransform& panel, engine::Vec2 targetPosition, float delay,
                                      Callback callback) {
  engine::Ref<RectTransform> rt = panel;
  auto& t = tw::MoveAnchored(panel, targetPosition, kMoveSeconds)
                .SetDelay(delay)
                .SetEase(tw::Ease::OutBack)
                .SetId(InstanceId(panel))
                .OnStart([rt] {
                  // The panel is switched on as the move starts, not when it is ordered.
                  if (rt) rt->gameObject().SetActive(true);
                });
  if (callback) t.OnComplete(std::move(callback));
}

void UIAnimation::MoveOutRectTransform(engine::Vec2 targetPosition, RectTransform& panel, float delay,
                                       Callback callback) {
  engine::Ref<RectTransform> rt = panel;
  tw::MoveAnchored(panel, targetPosition, kMoveSeconds)
      .SetDelay(delay)
      .SetEase(tw::Ease::InBack)
      .SetId(InstanceId(panel))
      .OnComplete([rt, callback] {
        // The reverse of FadeOutImage: the callback still finds the panel active, and the panel is
        // switched off afterwards whatever the callback did.
        if (callback) callback();
        if (rt) rt->gameObject().SetActive(false);
      });
}

bool UIAnimation::IsMoving(const RectTransform& panel) {
  // Asks by id and by target, so a tween on the panel that was given no id also counts.
  return tw::IsTweening(InstanceId(panel)) || tw::IsTweening(panel);
}

void WTween::KillAll() {
  // Reaches beyond UIAnimation: the top bar's slides and the effect fades run through the same
  // engine::tween.
  tw::KillAll(false);
  engine::LogInfo("Killed all tweens :( ");
}
