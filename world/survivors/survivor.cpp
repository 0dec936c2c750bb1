/*
 * Takes one figure from standing on the tower to vanishing into the car. JumpOut switches on the
 * body's physics and a routine pushes it toward the car step by step, until contact with the car
 * sets rescued. That flag ends the push, is what the group waits for, and comes with a short fade
 * that ends by deactivating the object.
 */
#include "world/survivors/survivor.h"

#include <algorithm>

#include "core/startup/delayed_call.h"
#include "core/ui/layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "progression/collection/collection_manager.h"
#include "stage/car/car_controller.h"
#include "world/survivors/survivor_looks.h"
#include "world/survivors/survivors_group.h"

void Survivor::Awake() {
  survivorsGroup = gameObject().GetComponentInParent<SurvivorsGroup>();
  if (look.empty()) {
    if (auto* anim = GetComponent<engine::anim::SkeletonAnimation>()) look = anim->AnimationName;
  }
}

// Keeps the name even when the rig has no such animation, because SetDirection and AddCollectible
// go by it; the figure then goes on showing its old animation.
void Survivor::SetLook(const std::string& newLook) {
  look = newLook;
  auto* anim = GetComponent<engine::anim::SkeletonAnimation>();
  if (!anim || !anim->skeletonData || !anim->skeletonData->FindAnimation(newLook)) return;
  anim->AnimationName = newLook;
  anim->state().SetAnimation(0, newLook, true);
}

void Survivor::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer == Layers::CAR) TouchedCar();
}

void Survivor::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider || collision.collider->gameObject().layer != Layers::CAR) return;
  // Read before TouchedCar sets the flag, so a contact after the rescue leaves the collider alone.
  const bool first = !rescued;
  TouchedCar();
  if (first && collision.otherCollider) collision.otherCollider->enabled(false);
}

void Survivor::TouchedCar() {
  if (rescued) return;
  rescued = true;
  DelayedCall::Call(*this, 0.05f, [this] {
    FadeOut(0.1f);
    // The car dips as they land in it; the push is bound to the car, which may go first.
    if (CarController* car = CarController::I.get()) {
      // Due about 0.15 s after the contact: 0.05 s for the outer delay and 0.1 s here, just as the
      // 0.1 s fade ends.
      DelayedCall::Call(*car, 0.1f, [car] {
        if (car->_rigidbody2D) car->_rigidbody2D->AddForce({0, -90}, engine::ForceMode2D::Impulse);
      });
    }
  });
}

void Survivor::SetDirection(engine::Vec2 dir) {
  auto yaw = SurvivorLooks::FacingYaw(look, dir);
  if (!yaw) return;
  // The figure is mirrored, not rotated: a yaw of 180 gives an x scale of -1, a yaw of 0 gives 1.
  transform().localScale({*yaw > 90 ? -1.f : 1.f, 1});
}

void Survivor::JumpOut() {
  jumped = true;
  StartRoutine(Jump());
}

engine::Routine Survivor::Jump() {
  co_await engine::NextFrame{};
  auto* rb = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!rb) {
    // A figure without a body can't fly into the car: it climbs in out of sight.
    rescued = true;
    FadeOut(0.4f);
    co_return;
  }
  rb->simulated(true);
  rb->freezeRotation(true);
  rb->mass(100);
  rb->gravityScale(3);
  co_await PushRB();
}

engine::Routine Survivor::PushRB() {
  float strength = 7;
  while (!rescued) {
    co_await engine::FixedStep{};
    auto* rb = gameObject().GetComponent<engine::Rigidbody2D>();
    // Looked up again after each wait, since the body or the car may have gone in the meantime.
    if (!rb || !CarController::I) co_return;
    // The extra push eases from 7 toward 1: with a deltaTime of 0.02 the factor is 0.04, and 7
    // becomes 6.76.
    strength += (1 - strength) * std::clamp(2 * engine::time().deltaTime, 0.f, 1.f);
    const float carX = CarController::I->transform().position().x;
    rb->AddForce({(carX - transform().position().x) * 30 + strength * 160, -95});
  }
}

void Survivor::FadeOut(float duration) {
  if (auto* anim = GetComponent<engine::anim::SkeletonAnimation>()) anim->enabled(false);
  if (auto* drawn = GetComponent<engine::anim::SkeletonRenderer>()) {
    // A fade still running from an earlier call would fight the new one over the alpha.
    engine::tween::Kill(*drawn);
    engine::tween::FadeAlpha(*drawn, 0, duration).SetLink(*this);
  }
  DelayedCall::Call(*this, duration, [this] { gameObject().SetActive(false); });
}

void Survivor::AddCollectible() const {
  CollectionManager::SetCollectibleAmountPlusOne(CollectionCardData::CollectionCardType::Survivor, -1, look);
}
