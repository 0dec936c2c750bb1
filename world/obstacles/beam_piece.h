#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
struct Collision2D;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

class BrokenBeamCrate;

/// One shard of a beam piece: hidden while the piece is whole, thrown out when
/// it shatters, and counted back once it has flown for three seconds or left
/// the screen, whichever comes first.
class BrokenBeamShard : public engine::Component {
 public:
  engine::Ref<BrokenBeamCrate> beamCrate;
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Rigidbody2D> rb2D;
  bool destroyCoroutineIsRunning = false;

  void Awake() override;
  void OnDisable() override;
  void OnBecameInvisible() override;

  /// Flies the way of `relativeVelocity`, 0.85 to 1.8 times as fast, spinning; its timer starts.
  void AddForce(engine::Vec2 relativeVelocity);
  /// Counts it with its piece and hides it.
  void HidePart();
  void DestroyPart() { HidePart(); }

  /// Thrown and not yet counted with its piece.
  bool flying() const { return flying_; }
  /// Its piece is made whole again: nothing of this throw is counted any more.
  void Forget();

 private:
  engine::Routine Timer();
  bool flying_ = false;
};

/// One piece of a beam, bridge or roof, handed out by the stage's beam pools.
/// It rests kinematic until the car touches it, then falls; once touched it
/// shatters on a hard enough impact or on a wreck, untouched only under a dead
/// zombie. It goes back to its pool whole once its shards are all hidden, or at
/// once when the collector behind the car meets it.
class BrokenBeamCrate : public engine::Component {
 public:
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Rigidbody2D> rb2D;
  engine::Ref<engine::BoxCollider2D> boxColl2D;
  std::vector<engine::Ref<BrokenBeamShard>> brokenBeamShards;
  /// Relative speed an impact must exceed to shatter it once touched; its beam sets it.
  float brakeForce = 15;
  engine::Ref<engine::AudioSource> audioSource;
  /// 0: the fall, 1: the break.
  std::vector<engine::AudioClipRef> audiClips;
  int destroyedParts = 0;
  bool isActivated = false;
  /// Set through a break, so nothing it sets off is judged on the way.
  bool isDestroyed = false;
  std::vector<engine::Vec2> shardPositions;
  std::vector<float> shardRotations;
  int shardsCount = 0;

  void Start() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// A contact with `other` at `relativeVelocity` (zero for triggers).
  void Collided(engine::GameObject& other, engine::Vec2 relativeVelocity);
  void Fall();
  /// Hides the piece and throws its shards with `force`.
  void Destroy(engine::Vec2 force);
  /// Whole, resting and inactive again, back in its pool.
  void ResetBeamPart();
  void AddDestroyedPart();
  void PlayFallSound();
  void PlayBreakSound();

  /// Shattered and waiting for its shards.
  bool shattered() const { return shattered_; }

 private:
  void Remember();
  void MakeWhole();
  void PlayClip(size_t index, float lowest, float highest);
  bool remembered_ = false;
  bool shattered_ = false;
};
