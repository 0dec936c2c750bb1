/*
 * Restarts a set of endless yoyo tweens on the mist's scale, position and alpha whenever it comes
 * into view, with random sizes and some random durations so that banks fall out of step.
 */
#include "world/obstacles/mist.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace tw = engine::tween;

void MistAnimated::OnBecameVisible() {
  if (!mist) return;
  engine::Transform& t = mist->transform();
  // Saved once only: a later appearance could find the mist in mid-tween and take that as its
  // base.
  if (!posed_) {
    posed_ = true;
    scale_ = t.localScale();
    position_ = t.localPosition();
  }
  // The last appearance's tweens end here and the pose goes back to where it began.
  tw::Kill(mist->gameObject());
  tw::Kill(*mist);
  t.localScale(scale_);
  t.localPosition(position_);
  auto& random = engine::Random::Global();
  const auto yoyo = tw::LoopType::Yoyo;
  tw::Scale(t, scale_ * random.Range(1.f, 1.1f), 5).SetEase(tw::Ease::InOutQuad).SetLoops(-1, yoyo);
  // Blendable moves add up where plain ones would overwrite each other; together they shift the
  // mist by at most 2.3 + 0.7 = 3 units.
  tw::BlendableLocalMoveBy(t, {random.Range(1.3f, 2.3f), 0}, 7)
      .SetDelay(1)
      .SetEase(tw::Ease::InOutCubic)
      .SetLoops(-1, yoyo);
  tw::BlendableLocalMoveBy(t, {random.Range(0.4f, 0.7f), 0}, random.Range(3.f, 4.5f))
      .SetEase(tw::Ease::InOutCubic)
      .SetLoops(-1, yoyo);
  mist->color.a = 1;
  tw::FadeAlpha(*mist, random.Range(0.1f, 0.4f), random.Range(3.f, 4.f)).SetEase(tw::Ease::Linear).SetLoops(-1, yoyo);
}
