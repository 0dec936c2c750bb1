/*
 * Runs a beam piece from rest through falling and shattering back to its pool. The first touch by
 * the car makes the piece fall and marks it activated; a later hard hit calls Destroy, which hides
 * the piece and throws its shards. Each shard reports back through AddDestroyedPart when it is
 * hidden, and the last report resets the piece. Switching an object off runs its OnDisable, which
 * leads back into the same code, so flags are cleared before objects are switched off.
 */
#include "world/obstacles/beam_piece.h"

#include "core/audio/sound_manager.h"
#include "core/ui/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "world/zombies/zombie_new.h"

namespace {

constexpr float kShardSeconds = 3;

void Still(engine::Rigidbody2D& body) {
  body.velocity({});
  body.angularVelocity(0);
  body.Sleep();
}

}  // namespace

void BrokenBeamShard::Awake() {
  if (!rb2D) rb2D = GetComponent<engine::Rigidbody2D>();
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::render::SpriteRenderer>();
}

// A shard thrown at speed 10 flies at 8.5 to 18. A speed too small to matter becomes exactly zero,
// and the shard then only spins.
void BrokenBeamShard::AddForce(engine::Vec2 relativeVelocity) {
  flying_ = true;
  if (rb2D) {
    auto& random = engine::Random::Global();
    engine::Vec2 v = relativeVelocity.magnitude() <= 0.00001f ? engine::Vec2{} : relativeVelocity;
    rb2D->velocity(v * random.Range(0.85f, 1.8f));
    rb2D->angularVelocity(random.Range(40.f, 70.f));
  }
  if (isActiveAndEnabled()) StartRoutine(Timer());
}

engine::Routine BrokenBeamShard::Timer() {
  // Marks the time in which leaving the screen may hide the shard; outside it OnBecameInvisible
  // does nothing.
  destroyCoroutineIsRunning = true;
  co_await engine::Seconds{kShardSeconds};
  destroyCoroutineIsRunning = false;
  HidePart();
}

void BrokenBeamShard::OnBecameInvisible() {
  if (destroyCoroutineIsRunning) HidePart();
}

// Whatever hides a flying shard early (the collector behind the car among
// them) still counts it, or its piece would wait for it for ever.
void BrokenBeamShard::OnDisable() {
  destroyCoroutineIsRunning = false;
  if (flying_) HidePart();
}

void BrokenBeamShard::HidePart() {
  destroyCoroutineIsRunning = false;
  if (!flying_) return;
  // Cleared before SetActive, because switching the shard off runs OnDisable, which calls HidePart
  // for a shard still flying and would count it twice.
  flying_ = false;
  gameObject().SetActive(false);
  // A piece going away as a whole is made whole by its own switch-off.
  if (beamCrate && beamCrate->gameObject().activeInHierarchy()) beamCrate->AddDestroyedPart();
}

void BrokenBeamShard::Forget() {
  flying_ = false;
  destroyCoroutineIsRunning = false;
}

void BrokenBeamCrate::Start() { Remember(); }

void BrokenBeamCrate::Remember() {
  // Taken once, before the first throw, while the shards are still in their authored places; a
  // later reading would record where they had flown. A missing shard still gets an entry, so
  // indexes match brokenBeamShards.
  if (remembered_) return;
  remembered_ = true;
  destroyedParts = 0;
  shardsCount = static_cast<int>(brokenBeamShards.size());
  shardPositions.clear();
  shardRotations.clear();
  for (auto& shard : brokenBeamShards) {
    shardPositions.push_back(shard ? shard->transform().localPosition() : engine::Vec2{});
    shardRotations.push_back(shard ? shard->transform().rotation() : 0.f);
  }
}

// The collector switches pieces off by their layer; a piece leaves for its
// pool whole, whoever switched it off.
void BrokenBeamCrate::OnDisable() {
  if (gameObject().isDestroying()) return;
  // A piece that was neither touched nor broken needs no repair.
  if (shattered_ || isActivated || destroyedParts > 0) MakeWhole();
}

void BrokenBeamCrate::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) Collided(collision.collider->gameObject(), collision.relativeVelocity);
}

void BrokenBeamCrate::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer == Layers::OBJCOLLECTOR) Collided(other.gameObject(), {});
}

void BrokenBeamCrate::Collided(engine::GameObject& other, engine::Vec2 relativeVelocity) {
  if (other.layer == Layers::OBJCOLLECTOR) {
    // Back in the pool: nothing more of this contact concerns it.
    ResetBeamPart();
    return;
  }
  // A shattered piece's collider is off, yet contacts of its last step may still arrive.
  if (isDestroyed || shattered_) return;
  if (isActivated) {
    // With a brakeForce of 10, a hit at 10 holds and one at 10.1 shatters; a wreck does it at any
    // speed. Shards get half the impact: a hit at 20 throws them with 10, which AddForce spreads
    // over 8.5 to 18.
    if (relativeVelocity.magnitude() > brakeForce || other.layer == Layers::WRECK) Destroy(relativeVelocity * 0.5f);
    return;
  }
  // Before the car has touched the piece, a living zombie can stand on it; a dead one shatters it
  // at any speed.
  if (other.layer == Layers::ZOMBIE) {
    auto* zombie = other.GetComponentInParent<ZombieNew>();
    if (zombie && zombie->IsDead()) Destroy(relativeVelocity * 0.5f);
    return;
  }
  if (other.layer == Layers::CAR) {
    // However hard, the car's first contact only drops the piece; shattering is left to the
    // contacts after it.
    Fall();
    isActivated = true;
  }
}

// Leaves isActivated alone, so a piece dropped by its beam still counts as untouched until the car
// meets it.
void BrokenBeamCrate::Fall() {
  PlayFallSound();
  if (rb2D) {
    rb2D->bodyType(engine::RigidbodyType2D::Dynamic);
    rb2D->WakeUp();
  }
}

void BrokenBeamCrate::Destroy(engine::Vec2 force) {
  // A piece may be hit before its Start has run. Without this, shardsCount would still be 0 and
  // the piece would reset at once.
  Remember();
  isDestroyed = true;
  shattered_ = true;
  if (spriteRenderer) spriteRenderer->enabled(false);
  if (boxColl2D) boxColl2D->enabled(false);
  isActivated = false;
  PlayBreakSound();
  for (auto& shard : brokenBeamShards) {
    if (!shard) continue;
    // Must come before AddForce, which starts the shard's timer only on an active object.
    shard->gameObject().SetActive(true);
    shard->AddForce(force);
  }
  // Covers only the throw itself; shattered_ stays set until MakeWhole and goes on blocking
  // contacts.
  isDestroyed = false;
  // A piece without shards has nothing to wait for.
  if (shardsCount == 0) ResetBeamPart();
}

void BrokenBeamCrate::ResetBeamPart() {
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  // Called even though the switch-off may have run it already: OnDisable passes over a piece that
  // only fell, and this returns its body to kinematic. A second run changes nothing.
  MakeWhole();
}

void BrokenBeamCrate::MakeWhole() {
  destroyedParts = 0;
  isActivated = false;
  isDestroyed = false;
  shattered_ = false;
  transform().rotation(0);
  for (size_t i = 0; i < brokenBeamShards.size(); ++i) {
    auto& shard = brokenBeamShards[i];
    if (!shard) continue;
    // Forget comes before the switch-off; otherwise the shard's OnDisable would count it towards a
    // piece that is already whole.
    shard->Forget();
    shard->gameObject().SetActive(false);
    if (shard->rb2D) Still(*shard->rb2D);
    // The saved lists are empty if Remember never ran; those shards were never thrown and keep
    // their places.
    if (i < shardRotations.size()) shard->transform().rotation(shardRotations[i]);
    if (i < shardPositions.size()) shard->transform().localPosition(shardPositions[i]);
  }
  if (rb2D) {
    rb2D->bodyType(engine::RigidbodyType2D::Kinematic);
    Still(*rb2D);
  }
  if (boxColl2D) boxColl2D->enabled(true);
  if (spriteRenderer) spriteRenderer->enabled(true);
}

void BrokenBeamCrate::AddDestroyedPart() {
  ++destroyedParts;
  // With four shards, the fourth to be hidden sends the piece back.
  if (destroyedParts >= shardsCount) ResetBeamPart();
}

void BrokenBeamCrate::PlayClip(size_t index, float lowest, float highest) {
  // A missing or short clip list means silence, not an error.
  if (!SoundManager::IsSoundEnabled() || !audioSource || index >= audiClips.size() || !audiClips[index]) return;
  audioSource->PlayOneShot(audiClips[index], engine::Random::Global().Range(lowest, highest));
}

void BrokenBeamCrate::PlayFallSound() { PlayClip(0, 0.5f, 0.7f); }

void BrokenBeamCrate::PlayBreakSound() { PlayClip(1, 0.3f, 0.4f); }
