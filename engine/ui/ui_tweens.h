#pragma once

// Tweens of UI elements. Colours and alphas of images, texts and canvas groups
// use tween::Color and tween::FadeAlpha (tweens.h); these move and size rect
// transforms. The element is the tween's target.

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

Tweener<Vec2>& MoveAnchored(ui::RectTransform& rt, Vec2 end, float duration);
Tweener<float>& MoveAnchoredX(ui::RectTransform& rt, float end, float duration);
Tweener<float>& MoveAnchoredY(ui::RectTransform& rt, float end, float duration);
Tweener<Vec2>& SizeDelta(ui::RectTransform& rt, Vec2 end, float duration);
/// Swings the anchored position out by `punch` and back (see PunchPosition).
Tweener<Vec2>& PunchAnchored(ui::RectTransform& rt, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Hops the anchored position to `end`.
Tweener<Vec2>& JumpAnchored(ui::RectTransform& rt, Vec2 end, float jumpPower, int numJumps, float duration);
Tweener<float>& Fill(ui::Image& image, float end, float duration);

}  // namespace engine::tween
