/*
 * Builds tweens that move and size rect transforms or fill an image, each from a getter, a setter,
 * an end value and a duration. Targeted ties the tween to its element. The lambdas hold the
 * element by reference, so it must outlive their last call. The punch and the jump start as a
 * MoveAnchored tween and only set another path on it.
 */
#include "engine/ui/ui_tweens.h"

namespace engine::tween {
namespace {

template <class T>
Tweener<T>& Targeted(Tweener<T>& tw, const Object& target) {
  tw.SetTarget(target);
  return tw;
}

}  // namespace

Tweener<Vec2>& MoveAnchored(ui::RectTransform& rt, Vec2 end, float duration) {
  return Targeted(To([&rt] { return rt.anchoredPosition(); }, [&rt](Vec2 p) { rt.anchoredPosition(p); }, end, duration),
                  rt);
}

Tweener<float>& MoveAnchoredX(ui::RectTransform& rt, float end, float duration) {
  return Targeted(To([&rt] { return rt.anchoredPosition().x; },
                     [&rt](float x) {
                       // The other axis is read again at each write, so an X and a Y tween can run
                       // on one element without undoing each other.
                       rt.anchoredPosition({x, rt.anchoredPosition().y});
                     },
                     end, duration),
                  rt);
}

Tweener<float>& MoveAnchoredY(ui::RectTransform& rt, float end, float duration) {
  return Targeted(To([&rt] { return rt.anchoredPosition().y; },
                     [&rt](float y) {
                       rt.anchoredPosition({rt.anchoredPosition().x, y});
                     },
                     end, duration),
                  rt);
}

Tweener<Vec2>& SizeDelta(ui::RectTransform& rt, Vec2 end, float duration) {
  return Targeted(To([&rt] { return rt.sizeDelta; }, [&rt](Vec2 s) { rt.sizeDelta = s; }, end, duration), rt);
}

Tweener<Vec2>& PunchAnchored(ui::RectTransform& rt, Vec2 punch, float duration, int vibrato, float elasticity) {
  // The end is the position at the moment of the call, which is where the swing comes back to.
  auto& tw = MoveAnchored(rt, rt.anchoredPosition(), duration);
  tw.SetPath(detail::PunchPath(punch, vibrato, duration, elasticity));
  return tw;
}

Tweener<Vec2>& JumpAnchored(ui::RectTransform& rt, Vec2 end, float jumpPower, int numJumps, float duration) {
  auto& tw = MoveAnchored(rt, end, duration);
  tw.SetPath(detail::JumpPath(jumpPower, numJumps));
  return tw;
}

Tweener<float>& Fill(ui::Image& image, float end, float duration) {
  return Targeted(To([&image] { return image.fillAmount; }, [&image](float f) { image.fillAmount = f; }, end, duration),
                  image);
}

}  // namespace engine::tween
