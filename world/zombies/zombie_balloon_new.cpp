/*
 * Runs a balloon that hangs as a child of its zombie, from contact to pop or fly-away. Both
 * physics callbacks feed one layer check, and a match leads to the pop, which shuts down the
 * balloon's physics and drawing, plays its effects and then tells the zombie. Flying away is the
 * other ending: the balloon leaves its zombie's hierarchy, rises under reversed gravity and
 * switches itself off by timer.
 */
#include "world/zombies/zombie_balloon_new.h"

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
#include "world/zombies/zombie_kinds.h"

void ZombieBalloonNew::Awake() {
  // References that are already set are kept; only the empty ones are looked up, and the
  // controller is sought on the direct parent.
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!controller && transform().parent())
    controller = transform().parent()->gameObject().GetComponent<FlyingZombieNew>();
  if (!meshRenderer) meshRenderer = GetComponent<engine::anim::SkeletonRenderer>();
  if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::anim::SkeletonAnimation>();
  if (!skeletonCollider) skeletonCollider = GetComponent<engine::CircleCollider2D>();
  if (!skeletonRb) skeletonRb = GetComponent<engine::Rigidbody2D>();
  if (skeletonAnimation) skeletonAnimation->enabled(false);
}

void ZombieBalloonNew::Touched(engine::Collider2D* other) {
  // A pop disables this collider, so contacts delivered later stop here.
  if (!other || !skeletonCollider || !skeletonCollider->enabled()) return;
  int layer = other->gameObject().layer;
  if (layer == Layers::CAR || layer == Layers::TREE || layer == Layers::ROAD) DestroyBalloon();
}

void ZombieBalloonNew::OnCollisionEnter2D(const engine::Collision2D& collision) { Touched(collision.collider); }
void ZombieBalloonNew::OnTriggerEnter2D(engine::Collider2D& other) { Touched(&other); }

void ZombieBalloonNew::DestroyBalloon() {
  // Several contacts can arrive in one step; a balloon pops once.
  if (popped_) return;
  // Set before anything else runs, so a call coming back through the quest manager or the
  // controller returns at once.
  popped_ = true;
  if (QuestManager::I) QuestManager::I->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Balloons});
  if (skeletonCollider) skeletonCollider->enabled(false);
  if (skeletonRb) skeletonRb->simulated(false);
  if (meshRenderer) meshRenderer->enabled(false);
  if (balloonPS) balloonPS->Play();
  PlaySound();
  StopAnimation();
  if (controller) controller->ReportBalloonDestroyed();
}

void ZombieBalloonNew::PlaySound() {
  // The empty-list test also keeps the index below from being drawn out of an empty range.
  if (!SoundManager::IsSoundEnabled() || !audioSource || audioClips.empty()) return;
  auto& random = engine::Random::Global();
  const auto& clip = audioClips[static_cast<size_t>(random.Range(0, static_cast<int>(audioClips.size())))];
  audioSource->PlayOneShot(clip, random.Range(0.9f, 1.2f));
}

void ZombieBalloonNew::FlyAway() {
  // It rises on its own: its zombie may fade out before it is out of sight.
  engine::Transform* zombie = transform().parent();
  // Becoming a sibling of the zombie keeps the balloon active when the zombie's own object is
  // switched off.
  if (zombie) transform().SetParent(zombie->parent(), true);
  if (skeletonRb) {
    skeletonRb->simulated(true);
    skeletonRb->bodyType(engine::RigidbodyType2D::Dynamic);
    // The negative scale turns gravity upward, at 1.7 times its normal strength.
    skeletonRb->gravityScale(-1.7f);
    skeletonRb->WakeUp();
  }
  // The routine is started only on an active object; an inactive one gets no timer.
  if (gameObject().activeInHierarchy()) StartRoutine(DeactivateIn(3));
}

engine::Routine ZombieBalloonNew::DeactivateIn(float seconds) {
  co_await engine::Seconds{seconds};
  gameObject().SetActive(false);
}

void ZombieBalloonNew::StartAnimation() {
  if (skeletonAnimation) skeletonAnimation->enabled(true);
}

void ZombieBalloonNew::StopAnimation() {
  if (skeletonAnimation) skeletonAnimation->enabled(false);
}
