/*
 * Decides when a standing barrel, a barrel under a balloon and the balloon itself go off, and what
 * each sets off in the others. A standing barrel explodes on a hard enough hit. A hanging one is
 * armed by being seen and then explodes at a touch, taking its balloon with it. The balloon popped
 * by the car only drops its barrel, while a blast reaching the balloon explodes both. The flags
 * doExplosion, blown_ and destroyed keep spent objects from reacting again, so they are tested
 * before anything else.
 */
#include <string>

#include "core/audio/sound_manager.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "progression/quests/quest_manager.h"
#include "world/obstacles/explosion.h"
#include "world/obstacles/levitate_on_y.h"
#include "world/obstacles/object_pooler.h"

namespace {

constexpr engine::LayerMask kBarrelMask =
    Layers::Mask({Layers::CAR, Layers::OBSTACLE, Layers::ZOMBIE, Layers::CONTAINER, Layers::WRECK});

// Adds one step of progress; without a quest manager the event is simply not counted.
void CountQuest(QuestManager::QuestTypes type) {
  if (QuestManager::I) QuestManager::I->PotentionallyProgressedInQuest(1, {type});
}

}  // namespace

// ---- Barrel ----

void Barrel::OnEnable() {
  // Turns back on what Hit switched off and arms the barrel again, so one that returns from its
  // pool starts fresh.
  layerMask = kBarrelMask;
  if (boxCollider2D) boxCollider2D->enabled(true);
  if (rigidBody) rigidBody->simulated(true);
  if (spriteRenderer) spriteRenderer->enabled(true);
  doExplosion = true;
  blown_ = false;
}

void Barrel::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) Hit(collision.collider->gameObject(), collision.relativeVelocity);
}

void Barrel::Hit(engine::GameObject& other, engine::Vec2 relativeVelocity) {
  if (!doExplosion) return;
  // The speed must exceed explosionImpuls, so a hit at exactly that speed does nothing. An object
  // on the CIRCULAR layer sets the barrel off at any speed.
  if (relativeVelocity.magnitude() <= explosionImpuls && other.layer != Layers::CIRCULAR) return;
  // Collider and body are out of the simulation before the explosion starts, so the barrel no
  // longer takes part in contacts as a solid object.
  if (boxCollider2D) boxCollider2D->enabled(false);
  if (rigidBody) {
    rigidBody->Sleep();
    rigidBody->simulated(false);
  }
  InitExplosion();
  CountQuest(QuestManager::QuestTypes::Barrels);
  if (type == BarrelID::BarrelType::Fire && fireParticles) fireParticles->Stop();
}

// Back to its pool once its particles have played.
void Barrel::Hidden() { gameObject().SetActive(false); }

// ---- FlyingBarrel ----

void FlyingBarrel::Start() {
  layerMask = kBarrelMask;
  // Until it has been seen it is a picture: nothing sets it off but a blast.
  if (boxCollider2D && !doExplosion) boxCollider2D->enabled(false);
  // Level 11 swaps in the first dirty sprite. The list is tested for being empty because front()
  // on an empty vector is undefined.
  if (GameDataManager::I && GameDataManager::I->LevelID() == 11 && LevelObjectPooler::I && spriteRenderer &&
      !LevelObjectPooler::I->dirtyBarrelSprites.empty())
    spriteRenderer->sprite = LevelObjectPooler::I->dirtyBarrelSprites.front();
}

void FlyingBarrel::OnBecameVisible() {
  // Coming back into view must not arm a barrel that has already blown.
  if (blown_) return;
  if (boxCollider2D) boxCollider2D->enabled(true);
  doExplosion = true;
}

void FlyingBarrel::OnCollisionEnter2D(const engine::Collision2D&) { Touched(); }

// Any contact is enough here, with no speed threshold. If the balloon is still whole,
// DestroyBalloon counts it as well, so one touch can progress both the barrel and the balloon
// quest. The barrel does not fall, since DestroyBalloon leaves its body alone.
void FlyingBarrel::Touched() {
  if (!doExplosion) return;
  CountQuest(QuestManager::QuestTypes::Barrels);
  if (boxCollider2D) boxCollider2D->enabled(false);
  TurnOffRigidBody();
  if (barrelBalloon) barrelBalloon->DestroyBalloon();
  InitExplosion();
}

void FlyingBarrel::TurnOnRigidBody() {
  // A body that is already dynamic has been released before; returning here keeps the barrel from
  // being moved up another level in the hierarchy.
  if (!rigidBody || rigidBody->bodyType() == engine::RigidbodyType2D::Dynamic) return;
  // It falls on its own, no longer carried by its balloon's bob.
  if (engine::Transform* holder = transform().parent()) transform().SetParent(holder->parent(), true);
  rigidBody->bodyType(engine::RigidbodyType2D::Dynamic);
  rigidBody->simulated(true);
  rigidBody->gravityScale(2);
  rigidBody->WakeUp();
}

void FlyingBarrel::TurnOffRigidBody() {
  if (rigidBody) rigidBody->simulated(false);
}

// ---- BarrelBalloon ----

void BarrelBalloon::OnBecameVisible() {
  // A popped balloon still gets visibility calls while its particles play; without this test its
  // collider and animation would come back on.
  if (destroyed) return;
  StartAnimation();
  if (capsuleCollider2D) capsuleCollider2D->enabled(true);
  if (levitateOnY) levitateOnY->StartMoving();
}

// Mirror of OnBecameVisible: off screen, a whole balloon neither animates, bobs nor collides.
void BarrelBalloon::OnBecameInvisible() {
  if (destroyed) return;
  StopAnimation();
  if (capsuleCollider2D) capsuleCollider2D->enabled(false);
  if (levitateOnY) levitateOnY->StopMoving();
}

void BarrelBalloon::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) OnTriggerEnter2D(*collision.collider);
}

// Solid and trigger contacts both end up here, and only the car's layer pops the balloon. The
// barrel is released afterwards and falls unexploded; Explode is the path that blows it up.
void BarrelBalloon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (destroyed || other.gameObject().layer != Layers::CAR) return;
  DestroyBalloon();
  if (flyingBarrel) flyingBarrel->TurnOnRigidBody();
}

void BarrelBalloon::DestroyBalloon() {
  if (destroyed) return;
  // Set before any effect, so a second call from the barrel, the car or a blast can't count the
  // quest or play the pop twice.
  destroyed = true;
  CountQuest(QuestManager::QuestTypes::Balloons);
  PlaySound();
  if (levitateOnY) levitateOnY->StopMoving();
  if (meshRenderer) meshRenderer->enabled(false);
  if (balloonPS) balloonPS->Play();
  StopAnimation();
  if (capsuleCollider2D) capsuleCollider2D->enabled(false);
  // The routine is started only on an active object; one that is already inactive has nothing left
  // to hide.
  if (gameObject().activeInHierarchy()) StartRoutine(DeactivateAfterPop());
}

// Keeps the object active for the length of the pop particles, or one second without them, because
// switching it off at once would cut them short.
engine::Routine BarrelBalloon::DeactivateAfterPop() {
  co_await engine::Seconds{balloonPS ? balloonPS->duration : 1.f};
  gameObject().SetActive(false);
}

// The blast's way in: the barrel's body is taken out of the simulation and it explodes where it
// hangs, without falling first.
void BarrelBalloon::Explode() {
  if (destroyed) return;
  DestroyBalloon();
  if (!flyingBarrel) return;
  flyingBarrel->TurnOffRigidBody();
  flyingBarrel->InitExplosion();
}

void BarrelBalloon::PlaySound() {
  // An empty clip list has to leave here, as there would be no index to draw.
  if (!SoundManager::IsSoundEnabled() || !audioSource || audioClips.empty()) return;
  auto& random = engine::Random::Global();
  const auto& clip = audioClips[static_cast<size_t>(random.Range(0, static_cast<int>(audioClips.size())))];
  audioSource->PlayOneShot(clip, random.Range(0.9f, 1.2f));
}

void BarrelBalloon::StartAnimation() {
  if (skeletonAnimation) skeletonAnimation->enabled(true);
}

void BarrelBalloon::StopAnimation() {
  if (skeletonAnimation) skeletonAnimation->enabled(false);
}
