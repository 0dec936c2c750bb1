/*
 * Runs a blast from trigger to hiding: effects start, the bodies in range are gathered, each is
 * pushed or notified by its kind, and the object is hidden after its particles have had their
 * time. Blasts share a static depth counter and queue, so one set off during another waits its
 * turn instead of nesting. The body list is complete before the first body is affected, since
 * popping a balloon can trigger another explosion. An explosion goes off once until blown_ is
 * cleared.
 */
#include "world/obstacles/explosion.h"

#include <algorithm>
#include <span>

#include "core/audio/sound_manager.h"
#include "core/ui/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "stage/car/car_controller.h"
#include "stage/run/camera_shake.h"
#include "world/obstacles/mine.h"
#include "world/zombies/legacy_balloon.h"
#include "world/zombies/zombie_bone.h"
#include "world/zombies/zombie_hand.h"
#include "world/zombies/zombie_new.h"

[[maybe_unused]] const int kStaticsKept = Explosion::KeepStatics();

namespace {
// Room for a busy blast: a car, a few ragdolls and a crate group. The buffer
// doubles when a blast fills it, so no collider in range is ever dropped.
constexpr size_t kFirstBuffer = 64;
}  // namespace

// A member, because the counter and the queue are private to the class.
int Explosion::KeepStatics() { return engine::StaticResets::Keep(blasting_, chained_); }

Explosion::Explosion() {
  // Resized, not reserved: the overlap query writes into existing elements through a span.
  colliders_.resize(kFirstBuffer);
  bodies_.reserve(kFirstBuffer);
}

void Explosion::InitExplosion(const std::function<void()>& callback) {
  doExplosion = false;
  Explode();
  // Runs even if Explode did nothing or only queued the blast, so the callback must not assume
  // that the bodies have already been pushed.
  if (callback) callback();
}

void Explosion::Explode() {
  // A barrel blows once per placement, however many blasts and balloons reach it.
  if (blown_) return;
  // Set before queueing, so an explosion reached again while it waits is not queued twice.
  blown_ = true;
  // A blast that sets off another (through a balloon) finishes first; the
  // chained one runs right after, never inside its loop.
  if (blasting_ > 0) {
    chained_.emplace_back(this);
    return;
  }
  ++blasting_;
  Blow();
  // Indexed, with the size read again each time, because Blow may append to the queue. If A
  // reaches B and B reaches C, C is added while B runs and is handled next. The counter stays at 1
  // throughout, which sends C to the queue.
  for (size_t i = 0; i < chained_.size(); ++i) {
    // The queue holds references, so an explosion destroyed while waiting is skipped.
    if (Explosion* next = chained_[i].get()) next->Blow();
  }
  chained_.clear();
  --blasting_;
}

void Explosion::Blow() {
  if (doCameraShake && CameraShake::Instance) CameraShake::Instance->ShakeCamera();
  if (gameObject().activeInHierarchy()) StartRoutine(PlayParticlesOnNextFrame());
  if (spriteRenderer) spriteRenderer->enabled(false);
  PlayExplosionSound();
  CollectBodies();
  for (auto [collider, body] : bodies_) Affect(*collider, *body);
  if (gameObject().activeInHierarchy()) StartRoutine(Hide());
}

void Explosion::CollectBodies() {
  const engine::Vec2 at = transform().position();
  int found = 0;
  for (;;) {
    found = engine::Physics2D::OverlapCircle(at, radius, layerMask, std::span(colliders_));
    // A full buffer may mean that some colliders were left out, so even exactly 64 hits in 64
    // slots lead to a second query with 128.
    if (static_cast<size_t>(found) < colliders_.size()) break;
    colliders_.resize(colliders_.size() * 2);
  }
  bodies_.clear();
  engine::Rigidbody2D* car = CarController::I ? CarController::I->_rigidbody2D.get() : nullptr;
  for (int i = 0; i < found; ++i) {
    engine::Collider2D* c = colliders_[static_cast<size_t>(i)];
    auto* body = c ? c->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!body) continue;
    // A body with several colliders would otherwise be pushed once for each; the first collider
    // found stands for it.
    if (std::any_of(bodies_.begin(), bodies_.end(), [body](const auto& b) { return b.second == body; })) continue;
    bodies_.emplace_back(c, body);
    // Moves the new last entry to the front and keeps the order of the rest: a, b, car becomes
    // car, a, b.
    if (body == car) std::rotate(bodies_.begin(), bodies_.end() - 1, bodies_.end());
  }
}

void Explosion::Affect(engine::Collider2D& collider, engine::Rigidbody2D& body) {
  engine::GameObject& owner = body.gameObject();
  const engine::Vec2 at = transform().position();
  if (owner.layer == Layers::CAR) {
    if (CarController::I && CarController::I->_rigidbody2D.get() == &body) {
      // With a force of 800, an ArmorCoef of 0.5 gives 400, while 1 gives 800 and is cut to 700.
      float f = std::clamp(force * CarController::I->ArmorCoef, 0.f, kCarForceLimit);
      AddExplosionForce(body, f, radius, upliftModifer);
    }
    // Other bodies on the car layer get no push of their own.
    return;
  }
  engine::GameObject& object = collider.gameObject();
  if (object.layer == Layers::ZOMBIE || object.layer == Layers::ZOMBIEATTACK) {
    if (auto* zombie = object.GetComponent<ZombieNew>()) {
      // Zombies are told where the blast was and get no force from here; one not yet initialised
      // is passed over.
      if (zombie->IsInited()) zombie->ReportExplosionWaveCollision(at);
    } else if (auto* bone = object.GetComponent<ZombieBone>()) {
      bone->ReportExplosionWaveCollision(at);
    } else if (auto* hand = object.GetComponent<ZombieHand>()) {
      hand->ReportExplosionWaveCollision(at);
    }
    return;
  }
  if (auto* balloon = owner.GetComponent<BarrelBalloon>()) {
    balloon->Explode();
  } else if (auto* zombieBalloon = owner.GetComponent<ZombieBalloon>()) {
    zombieBalloon->DestroyBalloon();
  } else {
    AddExplosionForce(body, force, radius, upliftModifer);
  }
}

void Explosion::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, float explosionRadius,
                                  float upliftModifier) {
  const engine::Vec2 at = transform().position();
  engine::Vec2 d = body.position() - at;
  float length = d.magnitude();
  // A body right at the centre has no direction, and dividing by its length would give invalid
  // numbers.
  engine::Vec2 n = length <= 0.00001f ? engine::Vec2{} : d / length;
  // The push does not weaken with distance; radius only decides who is reached.
  engine::Vec2 p = n * explosionForce;
  const int layer = body.gameObject().layer;
  if (upliftModifer != 0 && at.y > body.position().y - 1) {
    // With a force of 800, a modifier of 0.55 and a radius of 11, the lift is 800 * (1 - 0.05) =
    // 760.
    p = p + engine::Vec2{0, 1} * explosionForce * (1 - upliftModifier / explosionRadius);
    if (layer == Layers::CAR) body.AddForce(p * body.mass() * 0.1f);
    body.AddForce(layer == Layers::CONTAINER ? p * 0.5f : p);
  }
  // A mine throws the car with its own push; its blast adds no spin to it.
  if (gameObject().GetComponentInParent<Mine>() && layer == Layers::CAR) return;
  body.AddForce(p);
  // Replaces the current spin instead of adding to it. At the default modifier, a push of 90 or
  // more already gives the full 90 degrees per second.
  body.angularVelocity(std::min(p.magnitude() * rotateForceModifier, _rotateForceLimit));
}

void Explosion::PlayExplosionSound() {
  if (!SoundManager::IsSoundEnabled() || !explosionAudioSource) return;
  explosionAudioSource->volume(SoundManager::soundVolume);
  explosionAudioSource->pitch(engine::Random::Global().Range(0.8f, 1.3f));
  explosionAudioSource->Play();
}

engine::Routine Explosion::PlayParticlesOnNextFrame() {
  co_await engine::NextFrame{};
  if (explosionParticles) explosionParticles->Play();
}

engine::Routine Explosion::Hide() {
  // Without particles the object still stays for one second before it is hidden.
  co_await engine::Seconds{explosionParticles ? explosionParticles->duration : 1.f};
  Hidden();
}

void Explosion::Hidden() { gameObject().SetActive(false); }
