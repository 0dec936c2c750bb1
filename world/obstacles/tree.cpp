/*
 * Takes a tree from frozen to fallen. Awake locks the trunk, and the first collision with a car,
 * tree or container passes its contact height and the hitter's x to Fell, which unlocks the trunk,
 * picks the kind of fall, sets off sound, quest and leaves, and starts the delayed ClearTheCar.
 * Triggers take a separate path that only unlocks the trunk or destroys the whole tree.
 */
#include "world/obstacles/tree.h"

#include <cmath>

#include "core/audio/sound_manager.h"
#include "core/ui/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "progression/quests/quest_manager.h"
#include "stage/car/car_controller.h"
#include "world/zombies/zombie_new.h"

void Tree::Awake() {
  if (trunk) trunk->constraints(engine::FreezeAll);
}

void Tree::OnDisable() {
  if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void Tree::Unfreeze() {
  if (trunk) trunk->constraints(engine::None);
}

void Tree::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider) return;
  engine::GameObject& o = collision.collider->gameObject();
  if (o.layer == Layers::ZOMBIE) {
    // a dead zombie's limbs pass through rather than fell the tree
    auto* zombie = o.GetComponentInParent<ZombieNew>();
    if (zombie && zombie->IsDead() && collision.otherCollider)
      engine::Physics2D::IgnoreCollision(*collision.collider, *collision.otherCollider);
    return;
  }
  if (o.layer != Layers::CAR && o.layer != Layers::TREE && o.layer != Layers::CONTAINER) return;
  if (beenTouched) return;
  beenTouched = true;
  // Without a contact point the hitter's own height decides the kind of fall.
  float y = collision.contactCount > 0 ? collision.GetContact(0).point.y : o.transform().position().y;
  Fell(y, o.transform().position().x);
}

void Tree::Fell(float contactY, float hitFromX) {
  Unfreeze();
  if (trunk) {
    // Positive spin is counterclockwise. A car at x 0 hitting a trunk at x 20 gives -45, clockwise
    // and so away from the car. A trunk already spinning at least that fast keeps its speed.
    const float away = hitFromX < trunk->position().x ? -kTipSpin : kTipSpin;
    if (std::abs(trunk->angularVelocity()) < kTipSpin) trunk->angularVelocity(away);
  }
  bool low = contactY < breakPoint;
  fall_ = low ? Fall::Back : Fall::Front;
  if (low && joint) joint->enabled(false);
  if (audioSource) {
    audioSource->volume(SoundManager::soundVolume);
    audioSource->clip = low ? clip_fall_back : clip_fall_front;
    if (audioSource->clip) audioSource->Play();
  }
  if (QuestManager* quests = QuestManager::I.get())
    quests->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Trees});
  for (auto& leaf : leaves)
    if (leaf) leaf->simulated(true);
  StartRoutine(ClearTheCar());
}

engine::Routine Tree::ClearTheCar() {
  // The car is looked up only after the wait, as it may have gone by then. Only pairs of trunk and
  // car colliders are ignored, so the trunk still lands on the road.
  co_await engine::Seconds{kClearTheCarAfter};
  if (CarController* car = CarController::I.get()) {
    for (engine::Collider2D* bark : gameObject().GetComponents<engine::Collider2D>())
      for (auto& part : car->carColliders)
        if (part) engine::Physics2D::IgnoreCollision(*bark, *part);
  }
}

void Tree::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (o.layer == Layers::OBJCOLLECTOR) {
    if (engine::Transform* parent = transform().parent()) engine::Destroy(parent->gameObject());
    return;
  }
  // This leaves beenTouched alone, so a later collision can still fell the tree and count for the
  // quest.
  if (o.layer == Layers::CAR || o.layer == Layers::CONTAINER || o.layer == Layers::TREE) Unfreeze();
}
