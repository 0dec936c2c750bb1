/*
 * Two coin tosses pick a looping pose, and a delayed call later hands the body to physics. An
 * object without a skeleton, zombie component or body switches itself off instead.
 */
#include "world/survivors/survivors_zombie.h"

#include "core/startup/delayed_call.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody2d.h"
#include "world/zombies/zombie_new.h"

// On the left b is ignored and a picks the variant. Elsewhere b == 0 climbs whatever a is: (false,
// 1, 0) gives "lezie", (false, 1, 1) gives "trasie_2".
std::string SurvivorsZombie::PoseFor(bool isOnLeft, int a, int b) {
  if (isOnLeft) return a == 0 ? "trasie_nalavo" : "trasie_nalavo_2";
  if (b == 1) return a == 0 ? "trasie" : "trasie_2";
  return "lezie";
}

void SurvivorsZombie::Start() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::anim::SkeletonAnimation>();
  auto* zombie = GetComponent<ZombieNew>();
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!skeletonAnimation || !zombie || !body) {
    gameObject().SetActive(false);
    return;
  }
  skeletonAnimation->enabled(true);
  const int a = engine::Random::Global().Range(0, 2);
  const int b = engine::Random::Global().Range(0, 2);
  const std::string pose = PoseFor(isOnLeft, a, b);
  if (pose == "lezie") {
    const engine::Vec2 at = transform().position();
    transform().position({at.x - 0.5f, at.y + 1.3f});
  }
  skeletonAnimation->state().SetAnimation(0, zombie->GetAnimation(pose), true);
  // It hangs on the tower until the scene has settled, then it is a body like any other.
  engine::Ref<engine::Rigidbody2D> rb = body;
  // The body may be gone when the call comes, so the lambda keeps a Ref and tests it.
  DelayedCall::Call(*this, 1, [rb] {
    if (rb) rb->bodyType(engine::RigidbodyType2D::Dynamic);
  });
}
