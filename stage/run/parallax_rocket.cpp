/*
 * Starts backdrop animations a random 0.1 to 1.5 seconds after their object comes into view. Both
 * handlers pass a delayed call a reference that is tested again when the wait ends, so an object
 * destroyed meanwhile is skipped.
 */
#include "stage/run/parallax_rocket.h"

#include "core/startup/delayed_call.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/clip_animator.h"

namespace {

float RandomWait() { return engine::Random::Global().Range(0.1f, 1.5f); }

// Bound to the rocket's object: a pad that is gone by then starts nothing.
void LaunchLater(engine::GameObject& rocket, const std::string& clip) {
  engine::Ref<engine::GameObject> ref = &rocket;
  DelayedCall::Call(rocket, RandomWait(), [ref, clip] {
    if (!ref) return;
    if (auto* anim = ref->GetComponent<engine::render::ClipAnimator>()) anim->Play(clip);
  });
}

}  // namespace

void ParallaxRocket::OnBecameVisible() {
  // 0 and 1 pick a rocket; any other result hides both.
  int r = engine::Random::Global().Range(0, 3);
  if (_rocket1) _rocket1->SetActive(r == 0);
  if (_rocket2) _rocket2->SetActive(r == 1);
  if (r == 0 && _rocket1) LaunchLater(*_rocket1, launchClip);
  if (r == 1 && _rocket2) LaunchLater(*_rocket2, launchClip);
}

void ParallaxMeteorite::OnBecameVisible() {
  if (!_anim) return;
  // Copies are captured so that the callback does not need this component.
  engine::Ref<engine::render::ClipAnimator> anim = _anim;
  std::string clip = fallClip;
  DelayedCall::Call(*this, RandomWait(), [anim, clip] {
    if (anim) anim->Play(clip);
  });
}
