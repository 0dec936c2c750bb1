#include "world/zombies/legacy_balloon.h"

#include "core/audio/sound_manager.h"
#include "core/ui/layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "progression/quests/quest_manager.h"
#include "world/zombies/legacy_zombie.h"

void ZombieBalloon::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) OnTriggerEnter2D(*collision.collider);
}

// Only what pops it spends it (the car, a tree, the road): a crate or a zombie
// brushing it first must not leave it unpoppable for the car.
void ZombieBalloon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (entered) return;
  int layer = other.gameObject().layer;
  if (layer != Layers::CAR && layer != Layers::TREE && layer != Layers::ROAD) return;
  entered = true;
  DestroyBalloon();
}

void ZombieBalloon::DestroyBalloon() {
  if (popped_) return;
  popped_ = true;
  if (QuestManager::I) QuestManager::I->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Balloons});
  if (_rigidbody) _rigidbody->simulated(false);
  if (meshRenderer) meshRenderer->enabled(false);
  if (balloonPS) balloonPS->Play();
  if (SoundManager::IsSoundEnabled() && audioSource && !audioClips.empty()) {
    auto& random = engine::Random::Global();
    const auto& clip = audioClips[static_cast<size_t>(random.Range(0, static_cast<int>(audioClips.size())))];
    audioSource->PlayOneShot(clip, random.Range(0.9f, 1.2f));
  }
  StopAnimation();
  if (circleCollider) circleCollider->enabled(false);
  if (zombie) zombie->HitZombie();
}

void ZombieBalloon::FlyAway() {
  if (popped_) return;
  // It rises on its own, no longer carried by its zombie.
  if (engine::Transform* holder = transform().parent()) transform().SetParent(holder->parent(), true);
  if (_rigidbody) {
    _rigidbody->simulated(true);
    _rigidbody->bodyType(engine::RigidbodyType2D::Dynamic);
    _rigidbody->gravityScale(-1.7f);
    _rigidbody->WakeUp();
  }
  if (gameObject().activeInHierarchy()) StartRoutine(DeactivateIn(3));
}

engine::Routine ZombieBalloon::DeactivateIn(float seconds) {
  co_await engine::Seconds{seconds};
  gameObject().SetActive(false);
}

void ZombieBalloon::StartAnimation() {
  if (skeletonAnimation) skeletonAnimation->enabled(true);
}

void ZombieBalloon::StopAnimation() {
  if (skeletonAnimation) skeletonAnimation->enabled(false);
}

// Spent by the car alone: anything else passing first would keep the zombie hanging for good.
void HangingZombieTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (entered || other.gameObject().layer != Layers::CAR) return;
  entered = true;
  if (hangingZombie) hangingZombie->Drop();
}
