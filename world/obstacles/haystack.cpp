/*
 * Counts the car colliders in contact and turns the first touch, then each 0.9 s of staying, into
 * a knock that takes one from hp. Enter and exit share carContacts_ and touchTimer_, so one
 * routine serves them all.
 */
#include "world/obstacles/haystack.h"

#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace tw = engine::tween;

namespace {

bool IsCar(const engine::Collision2D& c) { return c.collider && c.collider->gameObject().layer == Layers::CAR; }

}  // namespace

void Haystack::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!IsCar(collision) || ++carContacts_ > 1) return;
  OnCarHit();
  if (!touchTimer_) touchTimer_ = StartRoutine(KnockWhileTouching());
}

void Haystack::OnCollisionExit2D(const engine::Collision2D& collision) {
  // A zero count is ignored, since OnDisable may have cleared it before this exit arrives.
  if (!IsCar(collision) || carContacts_ == 0 || --carContacts_ > 0) return;
  if (touchTimer_) StopRoutine(touchTimer_);
  touchTimer_ = {};
}

void Haystack::OnDisable() {
  if (touchTimer_) StopRoutine(touchTimer_);
  touchTimer_ = {};
  carContacts_ = 0;
}

engine::Routine Haystack::KnockWhileTouching() {
  // From hp 4, the touch leaves 3 and the waits leave 2, 1 and 0, so it collapses 2.7 s after
  // contact.
  while (hp > 0) {
    co_await engine::Seconds{kKnockEvery};
    OnCarHit();
  }
  touchTimer_ = {};
}

void Haystack::OnCarHit() {
  if (--hp < 0) return;
  if (haystack) {
    engine::Transform& t = haystack->transform();
    // Scaling from the current size makes knocks compound: 1, 0.93, about 0.865.
    tw::Scale(t, 0.93f * t.localScale().x, 0.4f).SetEase(tw::Ease::OutBack);
    if (hp == 0) tw::FadeAlpha(*haystack, 0, 0.2f);
  }
  if (hp > 0) return;
  if (haystackCollider) haystackCollider->enabled(false);
  if (particles) particles->SetActive(true);
}
