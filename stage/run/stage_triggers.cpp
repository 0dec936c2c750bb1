/*
 * Handles what happens when stage objects meet the triggers that travel with the camera.
 * TriggerFollower moves its body to a point outside one edge of the view on each physics step, and
 * the contacts this causes reach the collector or spawner component beside it. Those two pick
 * their reaction by the other object's layer and prefer a receiver component to acting on the
 * object themselves. The tutorial trigger stands apart: it latches once and raises a static event.
 */
#include "stage/run/stage_triggers.h"

#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

// The constant itself is not read; its initialiser is there to make the Keep call run without any
// function having to ask for it.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(TurboTutorialTrigger::Triggered);

void ObjectCollector::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  switch (object.layer) {
    case Layers::ZOMBIE:
    case Layers::ZOMBIEATTACK:
      if (auto* part = object.GetComponent<CollectorReceiver>()) {
        part->ReportCollectorCollision(object.name());
      } else {
        // Without a receiver there is nobody to decide, so the whole object is switched off.
        object.SetActive(false);
      }
      return;
    case Layers::OBSTACLE:
    case Layers::CRATEPART:
    case Layers::BROKENBEAMCRATE:
      object.SetActive(false);
      return;
    case Layers::GEYSER:
      for (auto* ps : object.GetComponents<engine::render::ParticleSystem>()) ps->Stop();
      if (auto* geyser = object.GetComponent<CollectorReceiver>()) geyser->ReportCollectorCollision(object.name());
      return;
    case Layers::TREE:  // the tree hears the collector itself and takes its root away
      return;
    default:
      engine::LogInfo("AAA");
  }
}

void ObjectSpawner::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  if (object.layer != Layers::ZOMBIE) return;
  if (auto* zombie = object.GetComponent<SpawnerReceiver>()) zombie->ReportSpawnerCollision();
}

void TurboTutorialTrigger::OnTriggerEnter2D(engine::Collider2D&) {
  if (triggered) return;
  // Latched before the event goes out, so a subscriber that causes another entry can't raise it
  // twice.
  triggered = true;
  Triggered.Invoke();
}

void TriggerFollower::Awake() {
  body_ = GetComponent<engine::Rigidbody2D>();
  if (!body_) return;
  body_->gravityScale(0);
  body_->neverSleep(true);
  body_->freezeRotation(true);
}

void TriggerFollower::Start() {
  if (body_) body_->position(Target());
}

void TriggerFollower::FixedUpdate() {
  if (!body_) return;
  body_->position(Target());
  // Clears any speed left by contacts, which would carry the body away from the position just set.
  body_->velocity({0, 0});
}

engine::Vec2 TriggerFollower::Target() const {
  if (!view) return transform().position();
  engine::Vec2 centre = view->transform().position();
  // orthographicSize is half the view's height: at size 5 and aspect 1.6 the half width is 8, so
  // side 1 and margin 2 give centre.x + 10, and side −1 gives centre.x − 10.
  float halfWidth = view->aspect() * view->orthographicSize;
  return {centre.x + side * (halfWidth + margin), centre.y};
}
